#include "gamebase/GameComm.h"

#include "gamebase/GameManager.h"
#include "gamebase/NotBuilt.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/VXGameUser.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/battle/VXGameMonsterMgr.h"
#include "logic/items/ArticleKinds.h"
#include "logic/items/ArticleRules.h"

namespace {

constexpr int kWalkingSpeed = 300;
constexpr int kNewServerId = 16;

enum RelationKind { kGangRelation = 1, kMasterRelation, kPartnerRelation };

constexpr TextId kGangTitleJoint{1160};
constexpr TextId kGangRanks{369};
constexpr int kLowestGangRank = 6;
constexpr TextId kMastersApprentice{483};
constexpr TextId kPartnerTitles{479};

std::string gangTitle()
{
    std::optional<std::string> gangName;
    int rank = kLowestGangRank;
    NOT_BUILT("VXGamePlayerGang"); // the gang's name, and the rank of getGangMember(own ids) when it is found
    return gangName ? *gangName + text(kGangTitleJoint) + text(kGangRanks + rank) : "";
}

std::string apprenticeTitle()
{
    std::optional<std::string> masterName;
    NOT_BUILT("VXGameTeacherMgr"); // the master's name, when there is a master and isGraduated()
    return masterName ? *masterName + text(kMastersApprentice) : "";
}

std::string partnerTitle()
{
    const auto& relation = ownRole().getRelation();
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

int GameComm::getMoveSpeed(int /*rideId*/)
{
    NOT_BUILT("VXGameRide"); // plus getRideMoveSpeed(rideId)
    return kWalkingSpeed;
}

bool GameComm::checkWithMemberData(int /*userId*/, int /*playerId*/)
{
    NOT_BUILT("GameChatRoomList"); // findRoom("ROOM_SCENE"), then findMember(userId, playerId)
    return false;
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
