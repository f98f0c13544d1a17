/*
 * Shows a small popup of posts and asks for the tapped one to be given to a member. initItem
 * stores the member's two ids and builds one row for each post, and ClickCallBack turns the row's
 * index into a post number. A touch that ends outside the popup closes it with no request.
 */
#include "dialogs/gang/DialogAppoint.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "proto/msg_gang.pb.h"

#include <functional>

namespace {

constexpr TextId kPostNames{371};
constexpr engine::Color kInk{240, 237, 215};

// The rows take every touch that begins on the popup, so they also tell it where such a touch ended.
class AppointRows : public engine::Menu {
public:
    std::function<void(engine::Vec2 world)> onEnded;

    void ccTouchEnded(const engine::Touch& touch) override
    {
        engine::Menu::ccTouchEnded(touch);
        if (onEnded)
            onEnded(touch.location);
    }
};

} // namespace

DialogAppoint::DialogAppoint(int level) : Modal(ui::Level{level}) {}

DialogAppoint* DialogAppoint::create(int level, int userId, int playerId)
{
    auto* popup = engine::make<DialogAppoint>(level);
    return popup->initItem(userId, playerId) ? popup : nullptr;
}

DialogAppoint* DialogAppoint::open(ui::Parent host, int level, int userId, int playerId, engine::Vec2 at)
{
    return ui::add(host, create(level, userId, playerId), {.at = at, .z = 2});
}

bool DialogAppoint::initItem(int userId, int playerId)
{
    userId_ = userId;
    playerId_ = playerId;
    // The test for touches outside compares against size(), so the size is set before any touch
    // can arrive.
    setSize(kSize);
    closeOnTouchEndedOutside(*this);
    ui::panel(this, "commFrame/bg_info.png", {.size = kSize, .at = ui::kCentered});
    auto* menu = ui::menu<AppointRows>(this, {.size = kSize});
    // The touch comes in world coordinates and is converted to the popup's own before the
    // comparison.
    menu->onEnded = [this](engine::Vec2 world) {
        if (!engine::Rect{{}, size()}.contains(toLocal(world)))
            close();
    };
    // Five rows share the height of 221, so each is 44.2 high; row 0 is centred at 198.9 and row 4
    // at 22.1.
    const float rowHeight = kSize.height / kPosts;
    for (int i = 0; i < kPosts; ++i) {
        auto* row =
            ui::button(menu, {.size = ui::Size{kSize.width, rowHeight},
                              .tag = i,
                              .at = {kSize.width / 2, kSize.height - rowHeight / 2 - rowHeight * static_cast<float>(i)},
                              .sound = ui::Sound::None,
                              .onTap = [this, i] { ClickCallBack(i); }});
        ui::label(row, text(kPostNames + i), {.size = 22, .color = kInk, .at = ui::kCentered});
        ui::sprite(row, "commFrame/line4.png", {.stretch = {kSize.width, 0}, .at = {kSize.width / 2, 0}});
    }
    return true;
}

void DialogAppoint::ClickCallBack(int row)
{
    ui::play(ui::Sound::Click);
    auto& gang = roleData<VXGamePlayerGang>();
    // If the member has left the gang meanwhile, the popup just closes. Otherwise row 0 asks for
    // post 2 and row 4 for post 6.
    if (gang.getGangMember(userId_, playerId_))
        gang.sendMsgOptGane(vx::req_opt_gang::OPT_APPOINT, userId_, playerId_, row + kFirstPost);
    close();
}
