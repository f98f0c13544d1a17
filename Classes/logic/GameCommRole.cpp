/*
 * Answers questions about the role: whether an account is its own, how fast it moves, and which
 * titles its relations give it. It also names the type of an article. The title helpers build
 * their text from the role's modules and give an empty string where the relation does not exist.
 */
#include "gamebase/GameComm.h"

#include "gamebase/GameManager.h"
#include "gamebase/Saturated.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/VXGameUser.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/battle/VXGameMonsterMgr.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "logic/items/ArticleKinds.h"
#include "logic/items/ArticleRules.h"
#include "logic/mentoring/VXGameTeacherMgr.h"
#include "logic/rides/VXGameRide.h"

namespace {

constexpr int kWalkingSpeed = 300;
constexpr int kNewServerId = 16;

enum RelationKind { kGangRelation = 1, kMasterRelation, kPartnerRelation };

constexpr TextId kGangTitleJoint{1160};
// The first number of a run of texts: gang class 2 gives text 371.
constexpr TextId kGangRanks{369};
constexpr TextId kMastersApprentice{483};
constexpr TextId kPartnerTitles{479};

std::string gangTitle()
{
    const auto& gangs = roleData<VXGamePlayerGang>();
    const auto* gang = gangs.getMyGang();
    return gang ? gang->name + text(kGangTitleJoint) + text(kGangRanks + gangs.getMyGangClass()) : "";
}

std::string apprenticeTitle()
{
    auto& mentoring = *VXGameTeacherMgr::getInstance();
    const auto& masterName = mentoring.getMasterName();
    // Needs both a master's name and graduation; the name is tested before it is dereferenced.
    return masterName && mentoring.isGraduated() ? *masterName + text(kMastersApprentice) : "";
}

std::string partnerTitle()
{
    const auto& relation = ownRole().getRelation();
    // Kind 0 is no partner, so kind 1 takes text 480.
    return relation.kind != 0 ? relation.nickname + text(kPartnerTitles + relation.kind) : "";
}

std::string petLabel(int monsterType)
{
    const auto* type = VXGameMonsterMgr::getInstance()->findMonsterType(monsterType);
    return type ? text(article::petTypeLabel(type->monsterClass)) : "";
}

} // namespace

bool GameComm::isMineAccount(int userId, int playerId)
{
    const auto& role = ownRole();
    return userId == role.getUserId() && playerId == role.getPlayerId();
}

int GameComm::getMoveSyncFlag()
{
    return ownRole().getMoveFlag();
}

bool GameComm::reportsWalkPaths()
{
    return getMoveSyncFlag() != 1;
}

int GameComm::getMoveSpeed(int rideId)
{
    // The ride data may be absent; the speed is then the plain 300.
    const auto* mounts = findRoleData<VXGameRide>();
    const int bonus = mounts ? mounts->getRideMoveSpeed(rideId) : 0;
    // A huge bonus stops at the limit of int instead of overflowing.
    return saturatedSum(kWalkingSpeed, bonus);
}

bool GameComm::checkWithMemberData(int userId, int playerId)
{
    return findSceneMember(userId, playerId) != nullptr;
}

bool GameComm::isNewServer()
{
    return ownAccount().getLastSerId() == kNewServerId;
}

std::string GameComm::getRelationName(int kind)
{
    switch (kind) {
    case kGangRelation:
        return gangTitle();
    case kMasterRelation:
        return apprenticeTitle();
    case kPartnerRelation:
        return partnerTitle();
    default:
        return "";
    }
}

// An article's own type name comes first, then the monster class for a pet, then a label found by
// id. An unknown article gives nullopt, while a pet of unknown monster type gives an empty string.
std::optional<std::string> GameComm::selectArticleType(int articleId)
{
    const auto* articles = findTemplate(articleId);
    if (!articles)
        return std::nullopt;
    if (!articles->getTypeName().empty())
        return articles->getTypeName();
    const auto* pet = dynamic_cast<const VXGameArticlesPet*>(articles);
    return pet ? petLabel(pet->petId) : text(article::typeLabel(articleId));
}
