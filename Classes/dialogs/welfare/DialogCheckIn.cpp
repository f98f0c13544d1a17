/*
 * Carries check-ins between a Lua-driven dialog and `VXGameCheckInMgr`. A check-in starts in
 * `sendCheckInMessage`, which keeps the day and both points before it sends the request. The
 * answer comes back through the observer registered in `initItem`; it has the script redraw and
 * then plays the coins at the kept point. The status, score and cycle getters ask the manager at
 * each call, so they need no update after an answer.
 */
#include "dialogs/welfare/DialogCheckIn.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "logic/rewards/VXGameCheckInMgr.h"
#include "particles/ParticleEmitter.h"
#include "script/VXCallLua.h"

#include <fmt/format.h>

namespace act = engine::act;

namespace {

constexpr char kScript[] = "conf/DialogCheckin.lua";
constexpr char kButtonPicture[] = "commBtn/btn3_n.png";
constexpr int kCoinFrames = 8;
constexpr engine::Size kCoinFrameSize{460, 280};
constexpr int kCoinZ = 100;

VXGameCheckInMgr& calendar()
{
    return *VXGameCheckInMgr::getInstance();
}

} // namespace

DialogCheckIn* DialogCheckIn::open(int level)
{
    return static_cast<DialogCheckIn*>(DialogByLua::open(level, kScript, kCheckIn, Placing::Centred));
}

bool DialogCheckIn::initItem(std::string_view scriptPath)
{
    registrations() += calendar().regObserver(MakeDelegate(this, &DialogCheckIn::onRspCheckIn));
    setSize(engine::director().designSize());
    // Set before the base class takes the script, so a script that asks for the clicked day while
    // it lays itself out gets today, not 0.
    clickedDay_ = calendar().getTodayIndex();
    return DialogByLua::initItem(scriptPath);
}

void DialogCheckIn::sendCheckInMessage(int dayId, engine::Vec2 from, engine::Vec2 to)
{
    // Kept before the request goes out, since the answer brings no position and the coins start
    // from `coinPoint_`.
    lastOffset_ = from;
    coinPoint_ = to;
    clickedDay_ = dayId;
    calendar().reqCheckIn(dayId);
    ui::showWait();
}

int DialogCheckIn::getCheckInCycle() const
{
    return calendar().getCheckInDayCount();
}

int DialogCheckIn::getTodayId() const
{
    return calendar().getTodayIndex();
}

int DialogCheckIn::getStatusByDayId(int dayId) const
{
    return calendar().getStatusByDayId(dayId);
}

int DialogCheckIn::getCurScore() const
{
    return calendar().getCurScore();
}

bool DialogCheckIn::onRspCheckIn(const VXGameCheckInMgr* manager)
{
    if (!manager)
        return false;
    VXCallLua::sharedHD()->callLuaFunction(kScript, "reInitLayer");
    runEffectCoin();
    return true;
}

engine::Sprite* DialogCheckIn::runEffectCoin()
{
    std::vector<engine::SpriteFrame*> frames;
    for (int number = 1; number <= kCoinFrames; ++number)
        frames.push_back(engine::SpriteFrame::create(fmt::format("checkin/jbbc{:04}.png", number),
                                                     engine::Rect{0, 0, kCoinFrameSize.width, kCoinFrameSize.height}));

    const auto button = ui::pictureSize(kButtonPicture);
    // `coinPoint_` is taken as the button's lower left corner: half the button's width and its
    // full height put the foot of the coins at the middle of its top edge.
    auto* coin = ui::sprite(this, "checkin/jbbc0001.png",
                            {.at = coinPoint_ + engine::Vec2{button.width / 2, button.height},
                             .anchor = engine::Vec2{0.5f, 0},
                             .z = kCoinZ});
    // The coin removes itself at the end and the sparks, being its child, go with it, so the
    // returned pointer must not be used after that.
    coin->runAction(act::sequence({act::animate(frames, 0.1f), act::fadeOut(0.5f),
                                   act::call([] { engine::log("removeCoinEffect"); }), act::removeSelf()}));
    if (auto* sparks = engine::ParticleEmitter::create("Particles/checkin_gd.plist")) {
        sparks->setPosition({kCoinFrameSize.width / 2, kCoinFrameSize.height / 2});
        coin->addChild(sparks);
    }
    return coin;
}
