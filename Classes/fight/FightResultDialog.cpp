/*
 * Plays the end of a battle as a chain of callbacks: initItem copies the outcome and unfolds the
 * background, createTitle follows, then createLeftInfo and createRightInfo. Map, battle kind and
 * outcome choose the panels. The dialog can be closed only after allowClosing, so a step that
 * fails to call the next one leaves it standing. The choices rest on won_, kind_ and loots_, which
 * readOutcome must therefore fill first.
 */
#include "fight/FightResultDialog.h"

#include "ControlExt/ui/Basics.h"
#include "Scene/hud/HudCommon.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "gamebase/Rows.h"
#include "gamebase/gm_articles/GameArticles.h"
#include "logic/battle/VXGameFightMgr.h"
#include "proto/msg_fight.pb.h"

namespace act = engine::act;
using Battle = vx::rsp_fight_scene;

namespace {

// One outcome's pictures; wordShift moves the word sideways from the banner's middle.
struct Look {
    const char* background;
    const char* light;
    const char* banner;
    const char* word;
    const char* whiteWord;
    float wordShift;
};

constexpr Look kVictory{"fight/vbg.png",     "fight/vl.png",        "fight/res_v.png",
                        "fight/victory.png", "fight/victory_w.png", -45};
constexpr Look kDefeat{"fight/fbg.png", "fight/fl.png", "fight/res_f.png", "fight/fail.png", "fight/fail_w.png", -25};

constexpr float kSecondsShown = 3;

} // namespace

FightResultDialog* FightResultDialog::create(int level)
{
    auto* dialog = engine::make<FightResultDialog>(level);
    return dialog->initItem() ? dialog : nullptr;
}

FightResultDialog* FightResultDialog::open(ui::Parent host, int level)
{
    return ui::add(host, create(level), {.z = 1});
}

bool FightResultDialog::initItem()
{
    readOutcome();
    // A beaten player must not walk straight back into the same fight.
    if (!won_ && kind_ == Battle::NORMAL) {
        CCMyPlayer::getMyPlayer()->setSelectTask(-1);
        CCMyMap::shareMyMap()->setSelectNpc(-1);
    }

    background_ =
        ui::sprite(this, (won_ ? kVictory : kDefeat).background, {.tag = kBackgroundTag, .at = ui::kCentered});
    // Starts flat and unfolds in 0.1 seconds; the title's pictures are its children, so they wait
    // until it has full height.
    background_->setScaleY(0);
    background_->runAction(act::sequence({act::scaleTo(0.1f, 1), act::call([this] { createTitle(); })}));
    return true;
}

void FightResultDialog::readOutcome()
{
    VXGameFightMgr& battles = *VXGameFightMgr::getInstance();
    if (const VXGameFightScene* battle = battles.getFightScene())
        kind_ = battle->getSceneType();

    const VXGameFightFinish* finish = battles.getFightFinish();
    // Without a finish record the fight counts as lost and has no loot.
    won_ = finish && finish->getRet() == vx::rsp_fight_finish::WIN;
    for (int i = 0; finish && i < finish->getObjLootsCount(); ++i) {
        const VXGameFightObjLoots& loot = *finish->getFightObjLoots(i);
        loots_.push_back({loot.getArticles()->getArticlesID(), loot.getArticles()->getName(), loot.count});
    }
}

void FightResultDialog::createTitle()
{
    const Look& look = won_ ? kVictory : kDefeat;
    ui::sprite(background_, look.light, {.at = {310, 425}})->runAction(act::repeatForever(act::rotateBy(5, 360)));
    Node* banner = ui::sprite(background_, look.banner, {.at = {310, 445}});

    const ui::At wordPlace = ui::centered({look.wordShift, 0});
    // The left panel starts at the word's largest size, after 0.2 seconds, while the word shrinks
    // back.
    ui::sprite(banner, look.word, {.at = wordPlace})
        ->runAction(
            act::sequence({act::scaleTo(0.2f, 1.3f), act::call([this] { createLeftInfo(); }), act::scaleTo(0.2f, 1)}));
    // Keeps the same 0.2 + 0.2 second rhythm, so the white flash peaks with the word.
    ui::sprite(banner, look.whiteWord, {.color = engine::kWhite.withAlpha(0), .at = wordPlace})
        ->runAction(act::sequence({act::spawn({act::scaleTo(0.2f, 1.3f), act::fadeIn(0.2f)}),
                                   act::spawn({act::scaleTo(0.2f, 1), act::fadeOut(0.2f)})}));
}

const FightResultDialog::Loot* FightResultDialog::findLoot(int articleId) const
{
    return findRow(loots_, &Loot::id, articleId);
}

int FightResultDialog::countOf(int articleId) const
{
    const Loot* loot = findLoot(articleId);
    return loot ? loot->count : 0;
}

bool FightResultDialog::isAgainstPlayer() const
{
    // Compares enum numbers, so a kind numbered between these two counts as well.
    return kind_ >= Battle::PK && kind_ <= Battle::PLUNDER_PASSIVE;
}

bool FightResultDialog::isPlunder() const
{
    return kind_ == Battle::PLUNDER || kind_ == Battle::PLUNDER_PASSIVE || kind_ == Battle::PLUNDER_POLICE;
}

// Each left panel goes on to the right one itself.
void FightResultDialog::createLeftInfo()
{
    // Outside the gang war map a win has no left panel. A lost PK has one on the ice map, where
    // isAgainstPlayer decides, but not on ordinary maps, where isPlunder does.
    const bool onIce = hud::isOnMapOf(hud::kIceMap);
    if (hud::isOnMapOf(hud::kGangWarMap))
        won_ ? initLeft_Vector_GangWar() : initLeft_Fail_GangWar();
    else if (!won_ && onIce && isAgainstPlayer())
        initLeft_Fail_Ice_Plunder();
    else if (!won_ && !onIce && isPlunder())
        initLeft_Fail_Normal_Plunder();
    else
        createRightInfo();
}

void FightResultDialog::createRightInfo()
{
    if (won_ ? createVictoryPanel() : initRight_Fail_Normal())
        allowClosing(kSecondsShown);
}

bool FightResultDialog::createVictoryPanel()
{
    // The map goes before the kind: a plunder won on the ice map gets the ice panel.
    if (hud::isOnMapOf(hud::kGangWarMap))
        return initRight_Vector_GangWar();
    if (hud::isOnMapOf(hud::kIceMap))
        return isAgainstPlayer() ? initRight_Vector_Ice_Plunder() : initRight_Vector_Ice_Normal();
    // Asked before isAgainstPlayer, because PLUNDER_PASSIVE passes both tests.
    if (isPlunder())
        return initRight_Vector_Normal_Plunder();
    return isAgainstPlayer() ? initRight_Vector_Normal_PK() : initRight_Vector_Normal();
}

void FightResultDialog::allowClosing(float secondsUntilItCloses)
{
    closable_ = true;
    runAction(act::sequence({act::delay(secondsUntilItCloses), act::call([this] { CloseDialog(); })}));
}

void FightResultDialog::CloseDialog()
{
    // Clearing the flag here lets just one of tap and timer through, so the scene is not popped
    // twice.
    if (!std::exchange(closable_, false))
        return;
    stopAllActions();
    // Something else may have ended the fight in this very frame.
    engine::Director& director = engine::director();
    // The count test keeps the last scene on the stack.
    if (director.topScene() == director.runningScene() && director.sceneCount() > 1)
        director.popScene();
}
