/*
 * Shows a popup menu for another player on the map and carries out the action tapped. While it is
 * set up, collectActions works out from the map, gang, team, friend and farm state which actions
 * to offer and whether the player is masked; the layout then takes its height, captions and
 * buttons from that result. A tap goes through act, which looks the state up again, because it may
 * have changed while the menu was open, and says whether the popup stays. The fights share
 * sendFight. A file-wide pointer remembers the popup built last.
 */
#include "dialogs/arena/DialogPkNode.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/CCMyMap.h"
#include "SceneDialog/talk/DialogSceneTalk.h"
#include "engine/Director.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Requests.h"
#include "gamebase/Text.h"
#include "gamebase/VXGameConf.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/activity/VXGameActivityMgr.h"
#include "logic/chat/VXGameSceneRoomMember.h"
#include "logic/farm/VXGameFarmMgr.h"
#include "logic/friends/VXGamePlayerFriend.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/query/VXGameQueryInfoMgr.h"
#include "logic/team/VXGameTeamMgr.h"
#include "proto/msg_battle.pb.h"
#include "proto/msg_plunder.pb.h"
#include "proto/obj_team.pb.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kLevel{24};
constexpr TextId kHasTeam{126};
constexpr TextId kTeamFull{127};
constexpr TextId kFighting{128};
constexpr TextId kNoOwnTeam{133};
constexpr TextId kAlreadyFriend{520};
constexpr TextId kFriendAsked{521};
constexpr TextId kNoGang{532};
constexpr TextId kHasGang{533};
constexpr TextId kInOwnTeam{534};
constexpr TextId kOwnTeam{677};
constexpr TextId kGone{678};
constexpr TextId kHisTeam{679};
constexpr TextId kActivityOver{711};
constexpr TextId kTooManyFriends{952};
constexpr TextId kNotOpenYet{953};
constexpr TextId kFightCaption{1054};

// Bits of a map's attr, tested with a mask, so one map can carry both.
constexpr int kGuildWarAttr = 0x10;
constexpr int kPkAttr = 0x02;
constexpr int kFightLevel = 30;
constexpr int kDuelLevel = 15;
constexpr int kFarmMap = 309;
constexpr int kLairMap = 306;
constexpr int kWarFieldMap = 304;
constexpr int kWarActivity = 6;
constexpr int kTeamSize = 3;
constexpr Size kButtonSize{169, 52};
constexpr float kPanelWidth = 171.6f;
constexpr std::string_view kSeparator = "commFrame/line2.png";
constexpr engine::Color kNameColor{34, 225, 253};

// Set by the constructor and cleared by the destructor or by a failed create. It does not own the
// popup.
DialogPkNode* current = nullptr;

// Gives 0 while there is no map.
int mapId()
{
    const auto* map = CCMyMap::shareMyMap(false);
    return map ? map->getCurMapId() : 0;
}

// Looked up anew for each use instead of keeping a pointer, since the player can leave the map
// while the menu is open. The result is null then, and callers must check it.
const VXGameSceneRoomMember* other(int userId, int playerId)
{
    const auto* map = CCMyMap::shareMyMap(false);
    return map ? map->findMember(userId, playerId) : nullptr;
}

// The status is a set of bits, so it is masked and not compared: other bits may be set at the same
// time.
bool isFighting(const VXGameSceneRoomMember& member)
{
    return (member.getStatus() & VXGameSceneRoomMember::kFighting) != 0;
}

} // namespace

DialogPkNode::DialogPkNode(int level, int userId, int playerId, std::string_view name)
    : Modal(ui::Level{level}, ui::dim(150)), userId_(userId), playerId_(playerId),
      name_(wholeCharacters(name, kMaxNameBytes))
{
    // Happens before initSelf has succeeded, which is why create has to undo it on failure.
    current = this;
}

DialogPkNode::~DialogPkNode()
{
    // An older popup may be destroyed after a newer one has registered itself; the check keeps it
    // from wiping the newer pointer.
    if (current == this)
        current = nullptr;
}

DialogPkNode* DialogPkNode::create(int level, int userId, int playerId, std::string_view name, int otherLevel,
                                   Vec2 position)
{
    auto* popup = engine::make<DialogPkNode>(level, userId, playerId, name);
    if (!popup->initSelf(otherLevel, position)) {
        // The constructor has already registered this popup, so without the reset sharePkNode
        // would hand out one that was never set up.
        current = nullptr;
        return nullptr;
    }
    popup->setTag(kTag);
    return popup;
}

DialogPkNode* DialogPkNode::open(int level, int userId, int playerId, std::string_view name, int otherLevel,
                                 Vec2 position)
{
    auto* popup = create(level, userId, playerId, name, otherLevel, position);
    if (popup)
        GameComm::addDialogSceneToMainLayer(popup);
    return popup;
}

DialogPkNode* DialogPkNode::sharePkNode()
{
    return current;
}

// Fills masked_ and actions_. It uses the map row and the member without checking them, so
// initSelf must have found both first.
void DialogPkNode::collectActions(int otherLevel)
{
    const auto* map = VXGameMapMgr::getInstance()->findMap(mapId());
    const auto* member = other(userId_, playerId_);
    const auto& gangs = roleData<VXGamePlayerGang>();
    const auto* ownGang = gangs.getMyGang();
    const int hisGang = member->hasGangData() ? member->getGangData().gangId : 0;
    const bool guildWar = (map->attr & kGuildWarAttr) != 0;
    // Needs an own gang, the same gang id and no enemy entry for that gang. A role without a gang
    // therefore sees every other player on a guild-war map masked.
    const bool sameGang = ownGang && hisGang == ownGang->gangId && !gangs.getEnemyGang(hisGang);
    masked_ = guildWar && !sameGang;

    auto& own = ownRole();
    // A team id of 0 means no team, for the role as well as for the other player.
    int ownTeam = 0;
    int ownSeat = 0;
    own.getTeamId_SeqId(ownTeam, ownSeat);
    const int ownLevel = own.getAttr(attr::kLevel);
    const bool inOwnTeam = own.isInMyTeam(userId_, playerId_);
    const int hisTeam = member->getTeamId();
    auto& friends = roleData<VXGamePlayerFriend>();
    int spouseUser = 0;
    int spousePlayer = 0;
    // Both halves of the id must match, since a player is identified by user id and player id
    // together.
    const bool spouse =
        friends.checkMarried(spouseUser, spousePlayer) && spouseUser == userId_ && spousePlayer == playerId_;
    // Shared condition of plunder and attack: both sides at level 30 or more, not in one team, and
    // the role's own seat number 0. Levels 30 and 29 already rule it out.
    const bool fightable = otherLevel >= kFightLevel && ownLevel >= kFightLevel && !inOwnTeam && ownSeat == 0;
    const auto* farm = VXGameFarmMgr::existing();

    // The order of the rows is the order of the buttons. The first five are barred by masked_, and
    // the gang invitation by !guildWar, which covers every masked case as well. The fights have no
    // such bar, so they remain for a masked player. Attacking depends on the map's attribute bit
    // on ordinary maps, but on the mask alone on guild-war maps.
    const std::pair<int, bool> rows[] = {
        {kQuery, !masked_},
        {kTalk, !masked_},
        {kInviteToTeam, !masked_ && ownTeam != 0 && !inOwnTeam && hisTeam == 0},
        {kJoinTeam, !masked_ && hisTeam != 0 && ownTeam == 0 && !inOwnTeam},
        {kAddFriend, !masked_ && !friends.getFriendByUserId(userId_, playerId_)},
        {kInviteToGang, ownGang && otherLevel >= kFightLevel && !guildWar && hisGang == 0},
        {kPlunder, fightable && (map->type == 1 || map->type == 2) && !spouse},
        {kPk, fightable && ((!guildWar && (map->attr & kPkAttr) != 0) || (guildWar && masked_))},
        {kFriendlyPk, otherLevel >= kDuelLevel && map->type != 3},
        {kFarm, otherLevel >= kFightLevel && map->mapId == kFarmMap && !inOwnTeam && farm && !farm->getisOther()},
    };
    for (const auto& [tag, shown] : rows) {
        if (shown)
            actions_.push_back(tag);
    }
}

bool DialogPkNode::initSelf(int otherLevel, Vec2 position)
{
    // Refuses before anything is built. This check is also what allows collectActions to use the
    // map row and the member directly.
    if (!VXGameMapMgr::getInstance()->findMap(mapId()) || !other(userId_, playerId_))
        return false;
    collectActions(otherLevel);

    // Follows the number of offered actions: four give 4 * 52 + 71.5 = 279.5.
    const float height = std::ssize(actions_) * kButtonHeight + kHeadHeight;
    panel_ = ui::panel(this, "comm/zbg.png",
                       {.size = {kPanelWidth, height},
                        .insets = {12, 12, 12, 12},
                        .at = keptInside(position, {kPanelWidth, height}),
                        .anchor = ui::kMiddle});
    closeOnTouchOutside(*panel_);
    // Only the shown text is starred out; name_ keeps the real name.
    ui::label(panel_, masked_ ? "******" : name_,
              {.size = 22,
               .color = masked_ ? engine::Color{255, 0, 0} : kNameColor,
               .at = {kPanelWidth / 2, height - 20},
               .anchor = ui::kMiddle});
    ui::label(panel_, masked_ ? formatText("%s**", text(kLevel)) : formatText("%s%d", text(kLevel), otherLevel),
              {.size = 20, .color = kNameColor, .at = {kPanelWidth / 2, height - 50}, .anchor = ui::kMiddle});
    ui::sprite(panel_, kSeparator, {.at = {kPanelWidth / 2, height - kHeadHeight}});

    const bool lair = GameComm::isSameMapMode(mapId(), kLairMap);
    float top = height - kHeadHeight;
    for (const int tag : actions_) {
        // The general captions are consecutive texts that run parallel to the Action enum: kQuery
        // gives 854, kTalk 855 and kPk 861. Inserting or reordering enum values shifts these
        // captions. The duel and the farm raid have texts of their own, and an attack on a lair
        // map is worded differently.
        const TextId caption = tag == kPk && lair   ? kFightCaption
                               : tag == kFriendlyPk ? TextId{1031}
                               : tag == kFarm       ? TextId{1234}
                                                    : TextId{854 + (tag - kQuery)};
        ui::controlButton(panel_, {.skin = {.selected = "comm/select.png"},
                                   .size = kButtonSize,
                                   .insets = {12, 12, 12, 12},
                                   .caption = text(caption),
                                   .tag = tag,
                                   .at = {kPanelWidth / 2, top},
                                   .anchor = ui::kTop,
                                   .sound = ui::Sound::None,
                                   .onTap = [this, tag] { onPlayerOperateCallBack(tag); }});
        // Moves down one button height, so each button ends in a separator and the next one starts
        // right at it.
        top -= kButtonHeight;
        ui::sprite(panel_, kSeparator, {.at = {kPanelWidth / 2, top}});
    }
    return true;
}

// Treats each axis alone: a centre too near the far edge is pulled back, one too near zero is
// pushed out to half the size. In a window 960 wide, a panel of 171.6 asked for at x 940 lands at
// 874.2, and at x 30 it lands at 85.8.
Vec2 DialogPkNode::keptInside(Vec2 position, Size size)
{
    const Size window = engine::winSize();
    const auto keep = [](float value, float half, float limit) {
        if (value + half > limit)
            return value - (value + half - limit);
        return value < half ? half : value;
    };
    return {keep(position.x, size.width / 2, window.width), keep(position.y, size.height / 2, window.height)};
}

void DialogPkNode::onPlayerOperateCallBack(int tag)
{
    ui::play(ui::Sound::Click);
    // The popup closes after an action unless act returns true, which it does for refusals where
    // the player may still pick something else.
    if (!act(tag))
        close();
}

// Repeats the conditions of collectActions where they matter, as teams, friends and gangs can
// change between opening the menu and the tap.
bool DialogPkNode::act(int tag)
{
    auto& own = ownRole();
    const auto* member = other(userId_, playerId_);
    switch (tag) {
    case kQuery:
        VXGameQueryInfoMgr::getInstence()->reqQueryOnlinePlayer(userId_, playerId_, level());
        return false;
    case kTalk:
        // Without a talk dialog the tap merely closes the popup.
        if (auto* chat = DialogSceneTalk::shareDialogSceneTalk()) {
            chat->reLayerOutPlayerList(0);
            chat->privateChatToPlayer(userId_, playerId_, name_.c_str(), 0);
            GameComm::addDialogSceneToMainLayer(chat);
        }
        return false;
    case kInviteToTeam: {
        int ownTeam = 0;
        int ownSeat = 0;
        own.getTeamId_SeqId(ownTeam, ownSeat);
        // A player who has left the map closes the popup, unlike the refusals below, because no
        // other entry could reach him through the map either.
        if (!member) {
            ui::tip(kGone);
            return false;
        }
        // The first matching reason wins, so his own team is reported before anything about the
        // role's team. A TextId with number 0 stands for no refusal.
        const TextId refusal = member->getTeamId() != 0             ? kHisTeam
                               : ownTeam == 0                       ? kNoOwnTeam
                               : own.isInMyTeam(userId_, playerId_) ? kInOwnTeam
                               : own.isTeamFull()                   ? kTeamFull
                                                                    : TextId{};
        if (refusal.number != 0) {
            ui::tip(refusal);
            return true;
        }
        VXGameTeamMgr::getInstance()->send_req_invite_enterteam(userId_, playerId_);
        return false;
    }
    case kJoinTeam: {
        int ownTeam = 0;
        int ownSeat = 0;
        own.getTeamId_SeqId(ownTeam, ownSeat);
        // Tested before the member, so a role already in a team gets this tip even if the other
        // player has gone.
        if (ownTeam != 0) {
            ui::tip(kOwnTeam);
            return true;
        }
        if (!member) {
            ui::tip(kGone);
            return false;
        }
        // A team of three is full. The member's own team data gives the count, so no team has to
        // be asked for.
        if (member->getTeamId() == 0 || member->getTeamData().userid_size() >= kTeamSize) {
            ui::tip(member->getTeamId() == 0 ? kHasTeam : kTeamFull);
            return true;
        }
        VXGameTeamMgr::getInstance()->send_req_enterteam(member->getTeamId());
        return false;
    }
    case kAddFriend: {
        auto& friends = roleData<VXGamePlayerFriend>();
        if (friends.getFriendByUserId(userId_, playerId_)) {
            ui::tip(kAlreadyFriend);
            return true;
        }
        // The limit comes from the game's configuration. Reaching it closes the popup, whereas an
        // existing friendship leaves it open.
        if (friends.getReallyFriendCount() >= VXGameConf::getInstance()->getParam("playerMaxFriend")) {
            ui::tip(kTooManyFriends);
            return false;
        }
        friends.addFriend(userId_, playerId_);
        ui::tip(kFriendAsked);
        return false;
    }
    case kInviteToGang:
        if (!roleData<VXGamePlayerGang>().getMyGang()) {
            ui::tip(kNoGang);
            return true;
        }
        // Only a member still on the map can show that he has a gang. For one who has left, the
        // test is passed over and the invitation goes out by his ids.
        if (member && member->hasGangData() && member->getGangData().gangId != 0) {
            ui::tip(kHasGang);
            return true;
        }
        roleData<VXGamePlayerGang>().sendInviteJoinGang(userId_, playerId_);
        return false;
    case kPlunder:
    case kPk:
    case kFriendlyPk:
    case kFarm:
        // The result is ignored: the popup closes whether the request went out or a tip explained
        // why not.
        sendFight(tag);
        return false;
    default:
        return false;
    }
}

// Checks in turn the battlefield's activity, the player's presence and his fighting state, and
// sends only when all pass. Each refusal shows one tip.
bool DialogPkNode::sendFight(int tag)
{
    // Concerns only attacks and farm raids; duels and plunder skip it. If the activity has no
    // entry, the request goes on to the other checks.
    if ((tag == kPk || tag == kFarm) && GameComm::isSameMapMode(mapId(), kWarFieldMap)) {
        const auto* war = VXGameActivityMgr::getInstance()->getInfoById(kWarActivity);
        // The battlefield refuses while its activity is not running.
        if (war && war->getStatus() != VXGameObjActivityInfo::kOpen) {
            ui::tip(war->getStatus() == VXGameObjActivityInfo::kNotOpenYet ? kNotOpenYet : kActivityOver);
            return false;
        }
    }
    const auto* member = other(userId_, playerId_);
    if (!member) {
        ui::tip(kGone);
        return false;
    }
    if (isFighting(*member)) {
        ui::tip(kFighting);
        return false;
    }
    // Plunder has a message of its own with target fields and no time, so it cannot go through the
    // shared filler below.
    if (tag == kPlunder) {
        auto request = ownRequest<vx::req_plunder>();
        request.set_targetuserid(userId_);
        request.set_targetplayerid(playerId_);
        return send(request);
    }
    // Generic because the duel and the attack are different message types with the same three
    // setters. A farm raid is sent as an ordinary attack.
    const auto fill = [&](auto request) {
        request.set_victimuserid(userId_);
        request.set_victimplayerid(playerId_);
        request.set_reqtime(GameComm::getCurServerTime());
        return send(request);
    };
    return tag == kFriendlyPk ? fill(ownRequest<vx::req_battle_friendlypk>()) : fill(ownRequest<vx::req_battle_pk>());
}
