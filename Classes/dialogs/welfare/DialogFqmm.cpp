/*
 * Shows a login box in one of two layouts, chosen by the box id, and asks the server for it when
 * the button is tapped. Both layouts set frame_, add a button that ends in menuCallback and let
 * setArticles lay the box's contents over the frame. A request puts up the wait display, and the
 * answer takes it down and closes the dialog. When there is nothing to receive in the seven-day
 * layout, the button closes the dialog without a request.
 */
#include "dialogs/welfare/DialogFqmm.h"

#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/items/Rewards.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/SpriteFrame.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/items/ArticleKinds.h"
#include "particles/ParticleEmitter.h"
#include "proto/msg_receivebox.pb.h"

#include <fmt/format.h>

namespace act = engine::act;
using engine::MenuItem;
using engine::Size;
using engine::Vec2;

namespace {

constexpr char kSheet[] = "fqmm/fqmm_plist.plist";

// The modal layer, the button and the reward icons each get a number one lower than the one
// before, so a change to one has to keep that order.
constexpr int kTouchPriority = -11001;
constexpr int kButtonPriority = -11002;
constexpr int kIconPriority = -11003;
constexpr int kButtonTag = 0;
constexpr int kPopupLevel = 12;
constexpr int kPopupZ = 2;
constexpr int kEffectZ = 2000;
constexpr int kDays = 7;
// The number of numbered banner pictures; that it equals kDays is a coincidence, and the two are
// used independently.
constexpr int kBannerFrames = 7;
constexpr char kAnimateTimer[] = "loginbox.animate";

} // namespace

DialogFqmm::DialogFqmm(int boxId) : Modal(ui::Priority{kTouchPriority}), boxId_(boxId) {}

// Gives back the sheet that initSelf loaded.
DialogFqmm::~DialogFqmm()
{
    engine::frameCache().unloadSheet(kSheet);
}

DialogFqmm* DialogFqmm::create(int boxId)
{
    auto* dialog = engine::make<DialogFqmm>(boxId);
    return dialog->initSelf() ? dialog : nullptr;
}

DialogFqmm* DialogFqmm::open(ui::Parent mainScene, int boxId)
{
    return ui::add(mainScene, create(boxId), {.tag = kTag, .z = kZ});
}

// The window size and the sheet come first, as both layouts place their parts by window_ and the
// first-day one fetches frames by name.
bool DialogFqmm::initSelf()
{
    window_ = engine::winSize();
    engine::frameCache().loadSheet(kSheet);
    ui::colorLayer(this, ui::dim(125));
    if (boxId_ == kFirstDayBox)
        initFirstDay();
    else
        initSevenDay();
    registrations().handlers().on(this, &DialogFqmm::onReceiveBoxCallBack);
    return true;
}

void DialogFqmm::initFirstDay()
{
    frame_ = ui::sprite(this, "fqmm/bg.png", {.at = {window_.width / 2 + 122, window_.height / 2 + 27}});
    auto* banner = ui::sprite(frame_, "fqmm/banner.png");
    banner->setPosition({banner->width() / 2 + 120, frame_->height() * 0.7f});

    // Collects fqmm0001.png to fqmm0007.png in order. A frame that is not found is left out and
    // shortens the animation; with none at all the shine is not made, so front() is never called
    // on an empty list.
    std::vector<engine::SpriteFrame*> frames;
    for (int number = 1; number <= kBannerFrames; ++number)
        if (auto* frame = engine::frameCache().frame(fmt::format("fqmm000{}.png", number)))
            frames.push_back(frame);
    if (!frames.empty()) {
        auto* shine = engine::make<engine::Sprite>(frames.front());
        shine->setPosition(banner->position() + Vec2{1, -15});
        frame_->addChild(shine);
        shine->runAction(act::repeatForever(act::sequence({act::animate(frames, 0.2f), act::delay(0.5f)})));
    }

    ui::button(this, {.skin = ui::kBtn12,
                      .picture = "fqmm/receive.png",
                      .tag = kButtonTag,
                      .at = {window_.width / 2, 100},
                      .priority = kButtonPriority,
                      .sound = ui::Sound::Click,
                      .onTap = [this](MenuItem& sender) { menuCallback(sender); }});
    setArticles();
}

void DialogFqmm::initSevenDay()
{
    frame_ = ui::sprite(this, "fqmm/bg2.png", {.at = {window_.width, window_.height / 2}, .anchor = ui::kRight});
    // Kept in a member because doAnimate needs it again after the delay.
    days_ = ownRole().getLoginDayCount();

    for (int i = 0; i < kDays; ++i) {
        // Slots start at x 213 and stand 82 apart, the last at 705. With 3 login days the slots 0
        // to 2 get a tick; a count above 7 just ticks them all.
        auto* slot = ui::sprite(frame_, "fqmm/dayBg.png", {.at = {213 + 82 * i, 445}, .anchor = ui::kBottomLeft});
        ui::sprite(slot, fmt::format("fqmm/day{}.png", i + 1), {.at = ui::kCentered});
        if (i < days_)
            ui::sprite(slot, "fqmm/yes.png", {.at = ui::kCentered});
    }

    // The picture follows the same test that menuCallback makes on the tap, so the two have to be
    // changed together.
    const bool canReceive = ownRole().getLoginBoxOper() != 0;
    ui::button(this, {.skin = {"fqmm/btn_n.png", "fqmm/btn_s.png"},
                      .picture = canReceive ? "fqmm/receive.png" : "fqmm/IKnow.png",
                      .tag = kButtonTag,
                      .at = {window_.width / 2, frame_->y() - 293},
                      .priority = kButtonPriority,
                      .sound = ui::Sound::Click,
                      .onTap = [this](MenuItem& sender) { menuCallback(sender); }});
    setArticles();
    registrations().timers().after(kAnimateTimer, 1, [this] { doAnimate(); });
}

// Needs frame_, so each layout calls it after making its picture. The position follows from the
// index: 173, 252, 331 on the first day's frame and 305, 385, 465 on the other.
void DialogFqmm::setArticles()
{
    const bool firstDay = boxId_ == kFirstDayBox;
    auto* icons = ui::menu(frame_, {.size = frame_->size(), .priority = kIconPriority});
    const auto items = fixedBoxItems(boxId_);
    for (int i = 0; i < std::ssize(items); ++i) {
        const articleItem& item = items[i];
        // An entry that the catalogue lacks is left out, and its slot stays empty.
        if (!findTemplate(item.id))
            continue;
        const float x = firstDay ? 173 + 79 * i : 305 + 80 * i;
        ui::reward(
            *icons, item,
            {.showOne = true, .highlight = true, .at = {x, 183}, .anchor = ui::kMiddle, .onTap = [this](int articleId) {
                 if (auto* popup = CCArticlesInfoLayer::createArticleInfo(kPopupLevel, articleId,
                                                                          CCArticlesInfoLayer::kCatalogue, false, true))
                     ui::add(this, popup, {.at = {window_.width / 2 - 168, window_.height / 2}, .z = kPopupZ});
             }});
    }
}

void DialogFqmm::menuCallback(const MenuItem& sender)
{
    if (sender.tag() != kButtonTag)
        return;
    // The first day's box is always requested; a box of the series only while the role's box state
    // is not 0.
    if (boxId_ != kFirstDayBox && ownRole().getLoginBoxOper() == 0)
        return close();
    ui::showWait();
    auto request = ownRequest<vx::req_receivebox>();
    request.set_boxid(boxId_);
    send(request);
}

// Closes the dialog whether or not the answer carries a tip, after taking down the wait display
// that menuCallback put up.
void DialogFqmm::onReceiveBoxCallBack(const vx::rsp_receivebox& answer)
{
    ui::closeWait();
    if (answer.has_tip())
        ui::tip(answer.tip());
    close();
}

void DialogFqmm::doAnimate()
{
    // Aims at the slot of the latest login day. For 3 days x is 3 * 82 + 169 = 415, which is 38 to
    // the right of where slot 2 begins, at 377.
    const Vec2 at{static_cast<float>(days_) * 82 + 169, 479.5f};
    for (const char* effect : {"fqmm/one.plist", "fqmm/two.plist"})
        if (auto* particles = engine::ParticleEmitter::create(effect)) {
            particles->setPosition(at);
            frame_->addChild(particles, kEffectZ);
        }
}
