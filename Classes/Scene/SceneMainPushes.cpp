// What the main scene does about the pushes and changes of the model that have no screen of their own.

#include "Scene/SceneMain.h"

#include "ControlExt/CCObjectNum.h"
#include "ControlExt/CCTimeCountDown.h"
#include "ControlExt/Decorations.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/effects/CCMarryEffect.h"
#include "Scene/hud/CCTaskZhuizhong.h"
#include "Scene/hud/HeadItem.h"
#include "Scene/hud/HudCommon.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "dialogs/marriage/DialogProposal.h"
#include "dialogs/pets/CCPetGainLayer.h"
#include "engine/Actions.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/Screens.h"
#include "logic/marriage/VXGamePlayerMarriage.h"
#include "logic/pets/VXGamePlayerPet.h"
#include "proto/msg_battle.pb.h"
#include "proto/msg_bzfb.pb.h"
#include "proto/msg_dt.pb.h"
#include "proto/msg_marry.pb.h"
#include "proto/msg_plunder.pb.h"
#include "proto/msg_prison.pb.h"
#include "proto/msg_vxcmd.pb.h"

using engine::Node;
using engine::Sprite;
namespace act = engine::act;

namespace {

// The texts of the results 1 to 3 follow these, and those of the plunder's 1 to 4.
constexpr TextId kPkResults{516};
constexpr TextId kPrisonResults{659};
constexpr TextId kPlunderResults{607};
// The plunder has one result more than the others, so its limit is passed to tipResult explicitly.
constexpr int kLastPlunderResult = 4;
constexpr TextId kFreeToGo{1062};
constexpr TextId kNotEnoughCoins{118};
constexpr TextId kPartnerAsksDivorce{22, TextTable::Game};

constexpr engine::Size kQuestionSize{320, 220};
constexpr int kNpcMenuTag = 10001;
constexpr int kTaskBannerTag = 78043;
constexpr int kPrisonPanelZ = 9;
constexpr int kDivorceQuestionZ = 10;
constexpr int kEffectZ = 100;

// Any other result names no text of its own.
void tipResult(TextId results, int result, int last = 3)
{
    // Result 2 of a duel shows text 518, which is 516 + 2. Result 4 is silent there, but for the
    // plunder it shows 611. Zero and negative results show nothing.
    if (result >= 1 && result <= last)
        ui::tip(results + result);
}

void onReqBuyBoxCount()
{
    send(ownRequest<vx::req_buy_box_count>());
}

void takeMarriageStep(const DialogCommon::Answer& answer, vx::MARRY_STATUS step)
{
    // The first two words must be the partner's user id and player id, in that order. onRspMarry
    // fills them so, and any other dialog answered through here has to do the same.
    roleData<VXGamePlayerMarriage>().reqMarry(answer.words[0], answer.words[1], step);
}

void showRightAnswers(Node& effect, const Node& verdict, int count)
{
    auto* caption = hud::sheetSprite("aswOk.png");
    // Sits above the verdict, half of each height away from its centre. With a verdict 100 high
    // and a caption 40 high, that is 80 to the right and 70 up.
    ui::add(effect, caption,
            {.at = {verdict.x() + 80, verdict.y() + verdict.height() / 2 + caption->height() / 2}, .scale = 1.5f});
    auto* number = CCObjectNum::create("main/aswNum.png", count);
    // A child of the caption, so it rises and disappears together with it.
    ui::add(caption, number, {.at = {caption->width() + 10, caption->height() / 2 + number->height() / 2}});
    caption->runAction(act::sequence({act::delay(0.3f), act::moveBy(0.9f, {0, 60}), act::hide()}));
}

void onDtAnswerEffectEnd(Node& effect)
{
    effect.removeFromParent();
}

} // namespace

// The answer about the prison time is not among these: updatePrisonState listens for it only while
// a request is under way.
void SceneMain::registerPushes()
{
    handlers_.on(this, &SceneMain::onRspBattlePk);
    handlers_.on(this, &SceneMain::onRspBattleQieCuo);
    handlers_.on(this, &SceneMain::onRspBattlePlunder);
    handlers_.on(this, &SceneMain::onRspLeavePrisonConfirm);
    // Marriage news comes through the marriage model instead of the message handlers, and the
    // subscription is kept with the scene's others.
    subscriptions_ += roleData<VXGamePlayerMarriage>().appendMarryObservers(MakeDelegate(this, &SceneMain::onRspMarry));
    handlers_.on(this, &SceneMain::onRspFireWork);
    handlers_.on(this, &SceneMain::onRspCommond);
    handlers_.on(this, &SceneMain::onRspSubDtAnswer);
    handlers_.on(this, &SceneMain::onRspNeedBuyBoxCount);
}

// Duels, plunder and the prison

void SceneMain::onRspBattlePk(const vx::rsp_battle_pk& notice)
{
    tipResult(kPkResults, notice.ret());
}

void SceneMain::onRspBattleQieCuo(const vx::rsp_battle_friendlypk& notice)
{
    tipResult(kPkResults, notice.ret());
}

void SceneMain::onRspBattlePlunder(const vx::rsp_plunder& notice)
{
    tipResult(kPlunderResults, notice.result(), kLastPlunderResult);
}

void SceneMain::onRspLeavePrisonConfirm(const vx::rsp_leave_prison_confirm& notice)
{
    tipResult(kPrisonResults, notice.result());
}

void SceneMain::updatePrisonState()
{
    // Outside the prison the panel is only taken away and the server is not asked.
    if (hud::currentMapId() != hud::kPrisonMap)
        return hud_->removeChildByTag(kPrisonPanelTag);
    // Listening starts before the request goes out, so the answer can't arrive unheard.
    // onRspLeavePrison ends it again with the first answer.
    handlers_.on(this, &SceneMain::onRspLeavePrison);
    send(ownRequest<vx::req_leave_prison>());
}

void SceneMain::onRspLeavePrison(const vx::rsp_leave_prison& answer)
{
    handlers_.off<vx::rsp_leave_prison>();
    showPrisonPanel(answer.remaintime());
}

void SceneMain::onOverPrisionTimeCountDownFinish()
{
    // Builds the panel anew with no time left, which swaps the clock for the text that the player
    // is free to go.
    showPrisonPanel(0);
}

void SceneMain::showPrisonPanel(int secondsLeft)
{
    // The old panel goes in every case, so a repeated answer leaves one panel and an answer that
    // comes after leaving the prison leaves none.
    hud_->removeChildByTag(kPrisonPanelTag);
    if (hud::currentMapId() != hud::kPrisonMap)
        return;

    auto* panel = ui::node(hud_, {.size = hud_->size(), .tag = kPrisonPanelTag, .z = kPrisonPanelZ});
    auto* board = ui::sprite(panel, "gang/ttbg.png", {.at = {panel->width() / 2, 100}, .anchor = ui::kBottom});
    ui::sprite(board, "gang/tt8.png", {.at = ui::centered({0, -20})});
    auto* frame = ui::panel(board, "task/frame_award.png",
                            {.size = {228, 38},
                             .source = {0, 0, 147, 29},
                             .insets = {10, 10, 127, 9},
                             .at = {board->width() / 2, 0},
                             .anchor = ui::kBottom});
    // Zero and negative times both mean that the wait is over.
    if (secondsLeft < 1) {
        ui::label(frame, text(kFreeToGo), {.size = 24, .at = ui::kCentered});
        return;
    }
    auto* countDown = CCTimeCountDown::create(secondsLeft, 0, 1, CCTimeCountDown::kClock, 24, engine::kWhite);
    countDown->setDelegate(MakeDelegate(this, &SceneMain::onOverPrisionTimeCountDownFinish));
    ui::add(frame, countDown, {.at = ui::kCentered});
}

// Marriage

void SceneMain::onRspFireWork(const vx::rsp_firework& notice)
{
    // Both partners are read below by index, so at least two must be in the message. An effect
    // with no time left isn't started.
    if (notice.remaintime() <= 0 || notice.marrier_size() < 2)
        return;
    const auto partner = [&](int i) {
        return CCMarryEffect::Partner{notice.marrier(i).phyle(), notice.marrier(i).sexy()};
    };
    const CCMarryEffect::Timing timing{notice.remaintime(), notice.duration(), notice.showinterval()};
    ui::add(hud_, CCMarryEffect::create(partner(0), partner(1), timing, notice.tip()), {.tag = kMarryEffectTag});
}

// Only makes the effect visible again and never creates one. Without a running effect nothing
// happens.
void SceneMain::setMarryEffectVisible()
{
    if (auto* effect = hud_->childByTag(kMarryEffectTag))
        effect->setVisible(true);
}

void SceneMain::onRspMarry(const vx::rsp_marry& notice)
{
    // Failed results and notices marked active are passed over. Of the rest, only a proposal and a
    // request for divorce open a dialog.
    if (notice.result() != vx::rsp_marry::RES_OK || notice.active())
        return;
    if (notice.sta() == vx::MARRY_STATUS_PROPOSE) {
        DialogProposal::open(this, 9, 1, notice.marryuserid(), notice.marryplayerid(), notice.grade());
    } else if (notice.sta() == vx::MARRY_STATUS_ASK_DIVORCE) {
        DialogCommon::open({.text = text(kPartnerAsksDivorce),
                            .size = kQuestionSize,
                            .words = {notice.marryuserid(), notice.marryplayerid(), 0, -1},
                            .parent = this,
                            .z = kDivorceQuestionZ,
                            .delegate = MakeDelegate(this, &SceneMain::onCallBackForRspDivorce)});
    }
}

void SceneMain::onCallBackForRspDivorce(const DialogCommon::Answer& answer)
{
    // Every answer is sent on: anything but OK counts as a refusal. In the two handlers that
    // follow, anything but OK sends nothing.
    takeMarriageStep(answer, answer.isOk() ? vx::MARRY_STATUS_AGREE_DIVORCE : vx::MARRY_STATUS_REFUSE_DIVORCE);
}

void SceneMain::onCallBackForSingleDivorce(const DialogCommon::Answer& answer)
{
    if (answer.isOk())
        takeMarriageStep(answer, vx::MARRY_STATUS_DIVORCE_ALONE);
}

void SceneMain::onCallBackForBothDivorce(const DialogCommon::Answer& answer)
{
    if (answer.isOk())
        takeMarriageStep(answer, vx::MARRY_STATUS_ASK_DIVORCE);
}

void SceneMain::onCallBackForFindMate(const DialogCommon::Answer& answer)
{
    if (!answer.isOk())
        return;
    auto& marriage = roleData<VXGamePlayerMarriage>();
    // Having exactly the price is enough: 500 coins pay for an advertisement of 500.
    if (ownRole().getAttr(attr::kCoin) < marriage.getMarryAdPrice())
        ui::tip(kNotEnoughCoins);
    else
        marriage.reqUpMarryRing(vx::OPT_SOME_ADVERTISE);
}

// What NPCs bring about

void SceneMain::onRspCommond(const vx::rsp_vxcmd& answer)
{
    // A true result only takes the menu out of the NPC dialog and leaves the dialog open; a false
    // one closes the dialog. The tip is shown either way, even with no dialog open.
    if (auto* npcDialog = childByTag(kNpcDialogTag)) {
        if (answer.result())
            npcDialog->removeChildByTag(kNpcMenuTag);
        else
            npcDialog->removeFromParent();
    }
    ui::tip(answer.tip());
}

void SceneMain::onRspSubDtAnswer(const vx::rsp_subdtanswer& answer)
{
    const bool right = answer.isright() == vx::rsp_subdtanswer::DTANSWER_RIGHT;
    const bool wrong = answer.isright() == vx::rsp_subdtanswer::DTANSWER_WRONG;
    // Answers of other players are ignored, and so is a verdict that is neither right nor wrong.
    if (!GameComm::isMineAccount(answer.userid(), answer.playerid()) || !(right || wrong))
        return;

    // A tiny node in the middle of the screen carries all the parts, so that removing it clears
    // verdict, caption and number at once.
    auto* effect = ui::node(hud_, {.size = engine::Size{1, 1}, .at = hud_->center(), .z = kEffectZ});
    auto* verdict = effect->add(hud::sheetSprite(right ? "aswRight.png" : "aswWrong.png"));
    verdict->runAction(act::sequence({act::scaleTo(0.45f, 1.2f), act::hide()}));
    if (answer.rightnum() > 0)
        showRightAnswers(*effect, *verdict, answer.rightnum());
    // The 1.2 seconds match the caption's 0.3 of waiting and 0.9 of rising. If that animation is
    // made longer, this delay must grow with it or the caption is cut off.
    effect->runAction(act::sequence({act::delay(1.2f), act::call(&onDtAnswerEffectEnd)}));
}

void SceneMain::onRspNeedBuyBoxCount(const vx::rsp_need_buy_box_count& notice)
{
    // The offer to buy more is made only on the treasure map and only to the player it is meant
    // for.
    if (hud::isOnMapOf(hud::kTreasureMap) && GameComm::isMineAccount(notice.userid(), notice.playerid()))
        ui::ask({.text = notice.tip(), .size = kQuestionSize, .level = 3, .onOk = &onReqBuyBoxCount});
}

// Pets, VIP and tasks

void SceneMain::onRspOptPet()
{
    const int promised = CCMyPlayer::getMyPlayer()->getNewPetId();
    const auto& pets = roleData<VXGamePlayerPet>();
    // With no promised pet the loop doesn't start. Otherwise the layer opens only once that pet is
    // in the player's list, and at most once per call.
    for (int index = 0; promised > 0 && index < pets.getPetCnt(); ++index) {
        if (pets.getPetData(index)->petid == promised) {
            CCPetGainLayer::open(2, promised);
            return;
        }
    }
}

void SceneMain::onRspMyVip()
{
    headItem_->refreshData();
}

void SceneMain::onTaskRsp()
{
    auto* map = CCMyMap::shareMyMap();
    map->checkWithTrigger();
    if (auto* tracker = getTaskTracker())
        tracker->initAllItems();
    map->updataMonster();
    map->updataNpc();
    // Triggers, tracker, monsters and NPCs are brought up to date even during a fight; only the
    // tracing of the marked task is left out then.
    if (screens::scenes().running() != screens::SceneKind::Fight)
        traceMarkedTask();
}

void SceneMain::createTaskEffect(int kind)
{
    // Clears a banner that is still playing, so two never overlap. A kind other than 0 or 1
    // therefore does no more than remove the current one.
    TaskEffectEnd();
    if (kind != 0 && kind != 1)
        return;
    auto* banner = CCCombinationSprite::create("task/tip_bg.png", kind == 0 ? "task/rec.png" : "task/rsp.png");
    if (!banner)
        return;
    ui::add(
        hud_, banner,
        {.tag = kTaskBannerTag, .at = {hud_->width() / 2, hud_->height() - banner->height() / 2 - 20}, .z = kEffectZ});
    // Starts with no width and unfolds to 0.8. Together with the waits the banner lasts 0.2 + 0.2
    // + 0.5 = 0.9 seconds before it removes itself.
    banner->setScaleX(0);
    banner->runAction(act::sequence(
        {act::delay(0.2f), act::scaleTo(0.2f, 0.8f), act::delay(0.5f), act::call([this] { TaskEffectEnd(); })}));
}

// Also runs before each new banner, so it has to cope with none being there.
void SceneMain::TaskEffectEnd()
{
    hud_->removeChildByTag(kTaskBannerTag);
}
