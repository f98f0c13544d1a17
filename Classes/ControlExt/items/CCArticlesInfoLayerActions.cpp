// What the buttons of the item popup do.
#include "ControlExt/items/CCArticlesInfoLayer.h"

#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/forge/DialogSceneWeapon.h"
#include "dialogs/forge/DialogSynthetic.h"
#include "dialogs/friends/DialogSendGift.h"
#include "dialogs/items/DialogChoseCount.h"
#include "dialogs/items/DialogZhuanZhi.h"
#include "dialogs/role/DialogRole.h"
#include "dialogs/settings/DialogChangeName.h"
#include "dialogs/trade/CCTradePutLayer.h"
#include "gamebase/Articles.h"
#include "gamebase/GameComm.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/items/VXGameArtcilesJewelry.h"
#include "logic/items/VXGameMakeArticlesMgr.h"
#include "logic/items/VXGamePlayerBag.h"
#include "logic/items/VXGamePlayerEquip.h"
#include "logic/pets/VXGamePlayerPet.h"

namespace {

constexpr TextId kLevelTooLow{193};
constexpr TextId kNoPet{445};
constexpr TextId kTooFewToSynthesise{746};

// Values that `article::classOf` is compared with, to choose where an item is used or how it is
// synthesised.
enum ArticleClass {
    kGoods = 10,
    kLuckyStone = 11,
    kGem = 12,
    kPetExperience = 18,
    kPetSkillBook = 19,
    kGift = 20,
    kPetSoul = 23,
    kClassChange = 27,
    kPetStarStone = 35,
};
// Subclasses within `kGoods`; the same numbers mean something else in other classes.
enum GoodsKind { kForgingGoods = 0, kPetStarGoods = 12, kPetRefiningGoods = 15, kRenamingGoods = 21 };
// The forging goods below this number strengthen; the others add stars.
constexpr int kFirstStarGoods = 6;

// What the count chooser is asked for.
enum class CountPurpose { Use = 0, Sell = 2, PutOnMarket = 4, ReleasePet = 5 };

// A tab of another screen, the guide tab that unlocks it, and the tip while that is closed.
struct Feature {
    // A tab of the forge for those passed to `openForge`, and of the pet screen for those passed
    // to `openPetFeature`.
    int tab;
    int guideTab;
    TextId closedTip;
};
constexpr Feature kStrengthening{0, 2002, {954}};
constexpr Feature kStarring{1, 2003, {955}};
// Shares its guide tab with `kStarring`, so both open at the same time, but it has a tip of its
// own.
constexpr Feature kInlaying{2, 2003, {956}};
constexpr Feature kSmelting{3, 2008, {957}};
constexpr Feature kPetSkills{6, 2006, {958}};
constexpr Feature kPetStars{7, 2005, {959}};
constexpr Feature kPetRefining{8, 2007, {960}};
// A bare number and not a `Feature`, because feeding is not tied to a guide tab.
constexpr int kPetFeedingTab = 5;

// Shows the tip when it is closed.
bool checkOpen(const Feature& feature)
{
    const bool open = VXGameGuideMgr::getInstance()->isOpenTabId(feature.guideTab);
    if (!open)
        ui::tip(feature.closedTip);
    return open;
}

void openForge(int level, const Feature& feature, int slot = 0)
{
    // Asked before the dialogs are removed, so that a closed feature shows its tip and leaves the
    // screen as it was.
    if (!checkOpen(feature))
        return;
    GameComm::removeAllDialogScene();
    DialogSceneWeapon::open(level, feature.tab, slot);
}

void jumpToPetTab(int tab)
{
    // The jump works inside an open role screen; without one nothing happens.
    if (auto* role = DialogRole::find())
        role->JumpTabToPetInterface(tab);
}

void openPetFeature(const Feature& feature)
{
    // The pet is checked first, and a failure stops there, so the player sees one tip and not two.
    if (CCArticlesInfoLayer::isCanUsePetArticles() && checkOpen(feature))
        jumpToPetTab(feature.tab);
}

// Opens the count dialog for the whole stack in the cell. The numbers of `CountPurpose` have to
// match those of `DIALOG_TYPE`, since they are cast straight across.
void chooseCount(int level, const GameBagCell& cell, CountPurpose purpose)
{
    const int count = cell.getArticlesCount();
    auto* dialog = DialogChoseCount::open(nullptr, level, cell.getArticlesId(), count,
                                          static_cast<DialogChoseCount::DIALOG_TYPE>(purpose));
    if (!dialog)
        return;
    if (purpose == CountPurpose::Sell) {
        int gold = 0;
        int coin = 0;
        // Just the coin price is passed on; the gold price is read because `getPrice` fills both.
        // For an unknown article the price stays 0.
        if (const auto* definition = findTemplate(cell.getArticlesId()))
            definition->getPrice(gold, coin);
        dialog->setUnitPriceAndType(coin, article::kCoin);
    }
    // The dialog is told the index of the cell, and so which stack its choice applies to.
    dialog->setUseData(cell.getIndex(), 0);
    // Selling and using start with the whole stack chosen. For the market and for releasing a pet
    // the dialog keeps its own starting count, so that a whole stack is not preselected.
    if (purpose == CountPurpose::Sell || purpose == CountPurpose::Use)
        dialog->changeCount(count);
}

// False for goods that are used from the bag.
bool useGoodsElsewhere(int level, int articleId)
{
    switch (article::subClassOf(articleId)) {
    case kForgingGoods:
        // The last six digits are the number within the kind: 5 leads to strengthening, 6 to
        // starring.
        openForge(level, articleId % 1'000'000 < kFirstStarGoods ? kStrengthening : kStarring);
        return true;
    case kPetStarGoods:
        openPetFeature(kPetStars);
        return true;
    case kPetRefiningGoods:
        openPetFeature(kPetRefining);
        return true;
    case kRenamingGoods:
        DialogChangeName::open(3, DialogChangeName::kRole);
        return true;
    default:
        return false;
    }
}

} // namespace

// Every button handler calls this first. They go on to call `close()` after an action that may
// already have removed this popup, so it has to stay alive until the frame ends.
const GameBagCell* CCArticlesInfoLayer::beginAction()
{
    // Some actions remove every dialog, this one too.
    engine::keepForFrame(this);
    ui::play(ui::Sound::Click);
    const auto* cell = roleData<VXGamePlayerBag>().getCell(cellIndex_);
    return cell && !cell->isEmpty() ? cell : nullptr;
}

void CCArticlesInfoLayer::onClickSell()
{
    // The dialog opens one level above the popup and has copied nothing from it but the level, the
    // cell being read before the popup closes.
    if (const auto* cell = beginAction())
        chooseCount(level() + 1, *cell, CountPurpose::Sell);
    close();
}

void CCArticlesInfoLayer::onClickDropPet()
{
    if (const auto* cell = beginAction())
        chooseCount(level() + 1, *cell, CountPurpose::ReleasePet);
    close();
}

void CCArticlesInfoLayer::onClickPutOn()
{
    if (const auto* cell = beginAction()) {
        // A single item leaves nothing to choose, so it goes straight to the open market page; if
        // there is none, nothing is put up.
        if (cell->getArticlesCount() == 1) {
            if (auto* putUp = CCTradePutLayer::ofOpenMarket())
                putUp->sureToPutArticles(1);
        } else
            chooseCount(level() + 1, *cell, CountPurpose::PutOnMarket);
    }
    close();
}

void CCArticlesInfoLayer::onClickSynthetic()
{
    const auto* cell = beginAction();
    // The count used below is that of the owned entry found by article id, not that of the tapped
    // cell.
    const auto* owned = cell ? roleData<VXGamePlayerArticlesList>().findMyArticlesById(cell->getArticlesId()) : nullptr;
    auto* crafting = VXGameMakeArticlesMgr::getInstance();
    const auto* rule = owned ? crafting->getSynthesisRuleByMaretial(owned->articlesId) : nullptr;
    if (!rule)
        return;

    // With a rule that needs 3, owning 2 gives the tip and owning 3 goes on.
    if (rule->getNeedCount() > owned->count)
        ui::tip(kTooFewToSynthesise);
    else if (article::classOf(owned->articlesId) == kPetSoul)
        crafting->reqSynthesis(rule->getTargetId(), 1);
    else
        DialogSynthetic::open(level() + 1, owned->articlesId, owned->count);
    close();
}

void CCArticlesInfoLayer::onClickWearEquip()
{
    if (const auto* cell = beginAction()) {
        // The level is looked up by the sequence id of the piece, while the request to wear it
        // names the bag cell.
        if (isAchieveLevel(cell->getArticlesSeqId()))
            roleData<VXGamePlayerEquip>().wearEquip(cell->getIndex());
        else
            ui::tip(kLevelTooLow);
    }
    close();
}

void CCArticlesInfoLayer::onClickTakeOff()
{
    beginAction();
    // Acts on the slot, so the result of `beginAction` is not needed. The slot is known when the
    // popup was built from data; otherwise it is still -1.
    roleData<VXGamePlayerEquip>().takeOffEquip(equipSlot_);
    close();
}

void CCArticlesInfoLayer::onClickStrong()
{
    beginAction();
    GameComm::removeAllDialogScene();
    // Slots below the first ornament slot hold equipment, which is strengthened; ornaments are
    // smelted instead. The slot is passed on to the forge. All dialogs are already gone here, even
    // if the feature turns out to be closed.
    openForge(level(), equipSlot_ < VXGamePlayerEquip::kFirstOrnamentSlot ? kStrengthening : kSmelting, equipSlot_);
    close();
}

void CCArticlesInfoLayer::onClickUse()
{
    // `isUseInOtherScene` does more than ask: it also opens the other screen. It must therefore
    // run once, and after the cell is known to hold something.
    if (const auto* cell = beginAction(); cell && !isUseInOtherScene(cell->getArticlesId())) {
        if (cell->getArticlesCount() == 1)
            roleData<VXGamePlayerBag>().useArticles(cell->getIndex(), 1);
        else
            chooseCount(level() + 1, *cell, CountPurpose::Use);
    }
    close();
}

// True means that the item must not be used from the bag, so it is also returned when a missing
// pet or a closed feature stopped the jump.
bool CCArticlesInfoLayer::isUseInOtherScene(int articleId)
{
    const int nextLevel = level() + 1;
    switch (article::classOf(articleId)) {
    case kGoods:
        return useGoodsElsewhere(nextLevel, articleId);
    case kLuckyStone:
        openForge(nextLevel, kStarring);
        return true;
    case kGem:
        openForge(nextLevel, kInlaying);
        return true;
    case kPetExperience:
        // Feeding needs a pet but, unlike the other pet features, no unlocked tab.
        if (isCanUsePetArticles())
            jumpToPetTab(kPetFeedingTab);
        return true;
    case kPetSkillBook:
        openPetFeature(kPetSkills);
        return true;
    case kPetStarStone:
        openPetFeature(kPetStars);
        return true;
    case kGift:
        GameComm::removeAllDialogScene();
        DialogSendGift::open(nextLevel, nullptr, 0, 0);
        return true;
    case kClassChange:
        DialogZhuanZhi::open(articleId, nextLevel);
        return true;
    default:
        return false;
    }
}

bool CCArticlesInfoLayer::isCanUsePetArticles()
{
    const bool hasPet = roleData<VXGamePlayerPet>().getPetCnt() > 0;
    if (!hasPet)
        ui::tip(kNoPet);
    return hasPet;
}

bool CCArticlesInfoLayer::isAchieveLevel(int seqId)
{
    const int articleId = roleData<VXGamePlayerArticlesList>().getArticleIdBySeqId(seqId);
    // The required level comes from the ornament's template, and is 0 where no such template is
    // found. At level 30 an ornament that needs 35 is refused, and an item without that template
    // passes.
    const auto* ornament = findTemplate<VXGameArtcilesJewelry>(articleId);
    return ownRole().getAttr(attr::kLevel) >= (ornament ? ornament->getNeedPlayerLv() : 0);
}
