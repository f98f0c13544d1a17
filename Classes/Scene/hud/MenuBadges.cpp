// The red dots and glows of the main menu's buttons, which are counted afresh from the model.

#include "Scene/hud/CCSystoleMenu.h"

#include "Scene/hud/MenuActions.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "logic/achieve/VXGamePlayerAchieve.h"
#include "logic/activity/VXGameActivityMgr.h"
#include "logic/activity/VXGameActivityNewMgr.h"
#include "logic/activity/VXGameFestivalActMgr.h"
#include "logic/battle/VXGameSkillMgr.h"
#include "logic/gang/VXGameGangConfMgr.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "logic/items/VXGamePlayerEquip.h"
#include "logic/mail/VXGamePlayerEmail.h"
#include "logic/pets/VXGameAreaMgr.h"
#include "logic/pets/VXGamePlayerPet.h"
#include "logic/rewards/VXGameCheckInMgr.h"
#include "logic/rewards/VXGameCycleChargeMgr.h"
#include "logic/rewards/VXGameMixChargeMgr.h"
#include "logic/rewards/VXGameOnLineMgr.h"
#include "logic/rewards/VXGamePlayerVipMgr.h"
#include "logic/tasks/VXGamePlayerDailyTask.h"
#include "logic/tasks/VXGamePlayerTask.h"

using engine::Node;

namespace {

constexpr int kCycleDays = 7;
constexpr int kGangDayLevels = 4;
constexpr int kPetsAlone = 3;
constexpr int kPetsInTeam = 2;
// Stands where the other dots pass their count, because hasCycleAward answers yes or no and has no
// number to show.
constexpr int kPlainDot = -1;

int countMails()
{
    return roleData<VXGamePlayerEmail>().hasSomethingToDo();
}

// Adds one for a pet, not one for each upgrade open to it, since the || gives a single true. Of
// three pets, one ready for both a star and cultivation and one ready for a star alone add 2
// together.
int countRoleUpgrades()
{
    const auto& pets = roleData<VXGamePlayerPet>();
    int count = VXGameSkillMgr::getInstance()->canUpSkill();
    for (int index = 0; index < pets.getPetCnt(); ++index)
        count += pets.petCanUpStar(index) || pets.petCanCultivate(index);
    return count;
}

int countFormationWork()
{
    const auto& formations = *VXGameAreaMgr::getInstance();
    // Needs a free place and also a pet that is not placed yet. With 2 of 3 places taken and 2
    // pets owned, 2 > 2 fails and nothing is added; a third pet makes it 1.
    const auto hasRoom = [&](int kind, int capacity) {
        const int placed = formations.getMyUsingPetCnt(kind);
        return placed < capacity && roleData<VXGamePlayerPet>().getPetCnt() > placed;
    };
    return hasRoom(VXGameAreaMgr::kSolo, kPetsAlone) +
           formations.checkMaterialsCnt(VXGameAreaMgr::kSolo, false, false) +
           hasRoom(VXGameAreaMgr::kTeam, kPetsInTeam);
}

int countForgeWork()
{
    int count = GameComm::canStrongEquip() + GameComm::canUpStarEquip();
    // Embedding is tested for the slots below the first ornament slot, so ornaments add nothing
    // here.
    for (int slot = 0; slot < VXGamePlayerEquip::kFirstOrnamentSlot; ++slot)
        count += GameComm::canEmbeddedEquip(slot);
    return count;
}

int countGangWork()
{
    const auto& gang = roleData<VXGamePlayerGang>();
    // Without a gang there is nothing to count, and the loop over the day levels relies on this
    // test when it reads getMyGang()->dayActValue.
    if (!gang.getMyGang())
        return 0;

    int count = 0;
    for (const auto& offered : gang.getGangTasks()) {
        // A gang task that the player does not hold counts as one to take, and a held one counts
        // until it is over. A held task of another thread type adds nothing.
        const auto* held = roleData<VXGamePlayerTask>().getTaskItem(offered.taskId);
        count += !held || (held->getThreadType() == VXGamePlayerTaskItem::kGang &&
                           held->getStatus() != VXGamePlayerTaskItem::kOver);
    }
    // Award ids start at 1 but the configured levels at index 0, so id 1 reads index 0 and id 4
    // reads index 3. A level without an award record counts as not taken.
    for (int id = 1; id <= kGangDayLevels; ++id) {
        const auto* level = VXGameGangConfMgr::getInstance()->getGangDayActinfByIndex(id - 1);
        const auto* award = gang.getActAwardByActId(id);
        const bool taken = award && award->status == VXGamePlayerObjMyGangDayActInf::kTaken;
        count += level && !taken && gang.getMyGang()->dayActValue >= level->dayActValue;
    }
    return count;
}

bool canCheckIn()
{
    return VXGameCheckInMgr::getInstance()->hasSomethingToDo();
}

bool hasOnlineAward()
{
    return VXGameOnLineMgr::getInstance()->canTakeOnlineAward();
}

bool hasCycleAward()
{
    const auto& event = *VXGameCycleChargeMgr::getInstance();
    const auto& progress = event.getMyCycleCharge();
    // An unfinished cycle that has reached index 1 is enough by itself. Otherwise a box must be
    // left, and the cycle must be either broken or at its last day: finished and continuous with
    // one box, index 7 gives true and index 3 gives false.
    if (progress.index >= 1 && !progress.finish)
        return true;
    return event.getBoxCount() > 0 && (!progress.isContinue || progress.index == kCycleDays);
}

bool hasVipAward()
{
    const auto* vip = VXGamePlayerVipMgr::getInstance()->getMyVip();
    return vip && vip->canTakeAward();
}

bool hasDailyWork()
{
    return VXGameActivityMgr::getInstance()->hasActAward() || !roleData<VXGamePlayerDailyTask>().isFinishAllDailyTask();
}

struct Dot {
    int button;
    int tag;
    int (*count)();
};

constexpr Dot kDots[] = {
    {menuButton::kMail, 90001, countMails},
    {menuButton::kRole, 90003, countRoleUpgrades},
    {menuButton::kFormation, 90011, countFormationWork},
    {menuButton::kForge, 90005, countForgeWork},
    {menuButton::kAchieve, 90008, [] { return roleData<VXGamePlayerAchieve>().getAchieveCanDoCount(); }},
    {menuButton::kNewServer, 90013, [] { return VXGameActivityNewMgr::getInstance()->getAvtivityHaveAwardCnt(); }},
    {menuButton::kFestival, 90013, [] { return VXGameFestivalActMgr::getInstance()->getFestivalHaveAwardCnt(); }},
    {menuButton::kAccruedCharge, 90013, [] { return VXGameMixChargeMgr::getInstance()->getMicChargeCanTakeCnt(); }},
    {menuButton::kGang, 90016, countGangWork},
};

struct Glow {
    int button;
    int tag;
    bool (*isDue)();
};

// The welfare and support buttons glow when at least one entry of their small menus is due. They
// share the tests with kEntryGlows and addPopMenuBadge, so that a button and its entries agree.
constexpr Glow kGlows[] = {
    {menuButton::kWelfare, 90019, [] { return canCheckIn() || hasOnlineAward(); }},
    {menuButton::kSupport, 90039, [] { return hasCycleAward() || hasVipAward(); }},
    {menuButton::kDaily, 90013, hasDailyWork},
};

// Here the button field holds the tag of a small menu's entry, not a menuButton value, so these
// rows must not go through recountBadges.
constexpr Glow kEntryGlows[] = {
    {CCPopMenuLayer::kOnlineAward, 90020, hasOnlineAward},
    {CCPopMenuLayer::kCheckIn, 90021, canCheckIn},
    {CCPopMenuLayer::kVip, 90012, hasVipAward},
};
constexpr int kCycleDotTag = 90040;

void show(Node& button, const Dot& dot)
{
    // The count is taken once and decides both ways, so a badge left from an earlier recount goes
    // away when its count falls to 0.
    if (const int count = dot.count(); count >= 1)
        GameComm::addNoticeRed(&button, dot.tag, count, 0);
    else
        GameComm::removeNoticeRed(&button, dot.tag);
}

void show(Node& button, const Glow& glow)
{
    if (glow.isDue())
        GameComm::addNoticeEffect(&button, glow.tag);
    else
        GameComm::removeNoticeEffect(&button, glow.tag);
}

} // namespace

void CCSystoleMenu::recountBadges()
{
    const auto recount = [this](const auto& badges) {
        for (const auto& badge : badges) {
            // A button that is not found is skipped before its test runs. The type of the row, Dot
            // or Glow, picks the matching show.
            if (Button* button = findMenuItemByIndex(badge.button))
                show(*button, badge);
        }
    };
    recount(kDots);
    recount(kGlows);
}

void addPopMenuBadge(Node& entry)
{
    for (const Glow& glow : kEntryGlows) {
        if (glow.button == entry.tag())
            show(entry, glow);
    }
    // The cycle entry has no row in kEntryGlows, because it carries a red dot instead of a glow.
    if (entry.tag() == CCPopMenuLayer::kCycleCharge && hasCycleAward())
        GameComm::addNoticeRed(&entry, kCycleDotTag, kPlainDot, 0);
}
