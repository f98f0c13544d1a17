/*
 * Builds a column of buttons for another player and carries out the one that is tapped. init()
 * reads friendship, enmity, gang, team and map once to decide the buttons; a tap then passes its
 * tag to onAction(), which runs the matching handler and closes the popup unless the handler wants
 * it kept. Since the popup can stay open while the game goes on, handlers look up the current
 * state again instead of relying on what init() saw. Choosing the chairmanship button is
 * different: there a question decides when the popup goes.
 */
#include "ControlExt/social/CCTalkPop.h"

#include "ControlExt/CCRichText.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/CCMemberControl.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "SceneDialog/mail/DialogMail.h"
#include "dialogs/friends/DialogAddFriend.h"
#include "dialogs/friends/DialogSendGift.h"
#include "engine/Director.h"
#include "gamebase/SceneTags.h"
#include "gamebase/VXGameConf.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/friends/VXGamePlayerEnemy.h"
#include "logic/friends/VXGamePlayerFriend.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/query/VXGameQueryInfoMgr.h"
#include "logic/team/VXGameTeamMgr.h"
#include "proto/msg_gang.pb.h"
#include "proto/obj_team.pb.h"

#include <fmt/format.h>

namespace {

// Each value is both the tag of a button and the code that onAction() switches on, so a new action
// needs an entry here, an offer in init() and a case there.
enum Tag : int {
    kView = 60000,
    kAddFriend = 60001,
    kInviteToGang = 60002,
    kMail = 60003,
    kInviteToTeam = 60004,
    kAskToJoinTeam = 60005,
    kPrivateChat = 60006,
    kGift = 60007,
    kDeleteFriend = 60008,
    kRemoveEnemy = 60009,
    kCallFriend = 60010,
    kGoTo = 60011,
    kMention = 60012,
    kPassChairmanship = 60013,
    kVisitFarm = 60014,
};

struct Button {
    Tag tag;
    TextId caption;
};

constexpr TextId kNotInFight{1030};
constexpr TextId kNotInDiceRoom{1271};
constexpr TextId kOffline{766};
constexpr TextId kAlreadyFriend{520};
constexpr TextId kRequestSent{521};
constexpr TextId kTooManyFriends{952};
constexpr TextId kNoGang{532};
constexpr TextId kHasGang{533};
constexpr TextId kNotOnMap{678};
constexpr TextId kHasTeam{679};
constexpr TextId kNoOwnTeam{133};
constexpr TextId kInOwnTeam{534};
constexpr TextId kTeamFull{127};
constexpr TextId kOwnTeamExists{677};
constexpr TextId kNoTeam{126};
constexpr TextId kSpouse{787};
constexpr TextId kPassQuestion{1056};

constexpr int kWidth = 130;
constexpr int kRowHeight = 50;
constexpr int kFarmMap = 309;
constexpr int kTeamSize = 3;
constexpr engine::Color kButtonColor{240, 237, 215};

// No running scene counts as not fighting.
bool isFightSceneRunning()
{
    const auto* scene = engine::director().runningScene();
    return scene && scene->tag() == tags::kFightScene;
}

bool isInDiceRoom()
{
    const auto* player = CCMyPlayer::getMyPlayer(false);
    return player && player->isInDiceRoom();
}

// Null means either that there is no map or that the player is not on it; callers treat both
// alike.
VXGameSceneRoomMember* memberOnMap(int userId, int playerId)
{
    auto* map = CCMyMap::shareMyMap(false);
    return map ? map->findMember(userId, playerId) : nullptr;
}

// 0 stands for having no team, and init() compares against that.
int ownTeamId()
{
    const auto& role = ownRole();
    return role.isHasTeam() ? role.getTeamData().teamid() : 0;
}

// The first user in the team's list is taken as its leader. The size is tested first because an
// empty list has no entry 0.
bool isOwnTeamLeader()
{
    const auto& role = ownRole();
    return role.isHasTeam() && role.getTeamData().userid_size() > 0 && role.getTeamData().userid(0) == role.getUserId();
}

VXGamePlayerFriendItem* friendOf(int userId, int playerId)
{
    auto* friends = findRoleData<VXGamePlayerFriend>();
    return friends ? friends->getFriendByUserId(userId, playerId) : nullptr;
}

VXGamePlayerEnemyItem* enemyOf(int userId, int playerId)
{
    auto* enemies = findRoleData<VXGamePlayerEnemy>();
    return enemies ? enemies->getEnemyById(userId, playerId) : nullptr;
}

const VXGamePlayerObjGang* ownGang()
{
    auto* gang = findRoleData<VXGamePlayerGang>();
    return gang ? gang->getMyGang() : nullptr;
}

// A record whose isMember is unset is treated as no record, so callers need only a null test.
const VXGamePlayerObjGangMember* gangMember(int userId, int playerId)
{
    auto* gang = findRoleData<VXGamePlayerGang>();
    if (!gang || !gang->getMyGang())
        return nullptr;
    const auto* member = gang->getGangMember(userId, playerId);
    return member && member->isMember ? member : nullptr;
}

} // namespace

CCTalkPop* CCTalkPop::create(int level, int userId, int playerId, std::string_view name, DelegatePtr callback,
                             bool online, bool gangMode)
{
    // The fields are filled in before init(), which already needs the ids, the level and the gang
    // mode to pick and place the buttons.
    auto* popup = engine::make<CCTalkPop>();
    popup->level_ = level;
    popup->userId_ = userId;
    popup->playerId_ = playerId;
    popup->name_ = name;
    popup->callback_ = std::move(callback);
    popup->online_ = online;
    popup->gangMode_ = gangMode;
    return popup->init() ? popup : nullptr;
}

bool CCTalkPop::init()
{
    const auto* buddy = friendOf(userId_, playerId_);
    const auto* enemy = enemyOf(userId_, playerId_);
    const bool hasGang = ownGang() != nullptr;
    const auto* member = memberOnMap(userId_, playerId_);
    const int teamId = ownTeamId();
    const bool inFight = isFightSceneRunning();
    const auto* inGang = gangMember(userId_, playerId_);
    const bool friendOnline = buddy && buddy->getOnline();

    std::vector<Button> buttons;
    // Buttons appear from top to bottom in the order of these calls, so moving a call moves its
    // row.
    const auto offer = [&buttons](bool condition, Tag tag, int caption) {
        if (condition)
            buttons.push_back({tag, TextId{caption}});
    };
    offer(!inFight, kView, 184);
    offer(!buddy, kAddFriend, 185);
    offer(buddy, kDeleteFriend, 625);
    offer(enemy, kRemoveEnemy, 764);
    offer(member && hasGang && !inGang, kInviteToGang, 186);
    offer(!inFight, kMail, 187);
    // Inviting needs an own team that the other player is not in; asking to join needs the
    // reverse, no own team and a player who has one. The two conditions on teamId exclude each
    // other, so at most one of these rows shows.
    offer(member && teamId != 0 && !inFight && member->getTeamId() != teamId, kInviteToTeam, 188);
    offer(member && teamId == 0 && !inFight && member->getTeamId() != 0, kAskToJoinTeam, 189);
    // A friend must be online. A stranger is offered the chat without any online test, because
    // nothing here tells their state, while an enemy's record does and is respected.
    offer(!gangMode_ && (friendOnline || (!buddy && (!enemy || enemy->getOnline()))), kPrivateChat, 190);
    offer(buddy && !inFight, kGift, 261);
    // Someone in a team may go only as its leader; without a team there is no such limit.
    offer(buddy && !inFight && ownRole().getFamilyFlag() > 0 && buddy->isFamilyOpen() &&
              (teamId == 0 || isOwnTeamLeader()),
          kVisitFarm, 1270);
    offer(!gangMode_ && buddy && !buddy->getOnline(), kCallFriend, 1004);
    // The online state comes from the gang record in gang mode and from the friend record
    // otherwise, so outside gang mode only friends can be visited.
    offer(teamId == 0 && !inFight && (gangMode_ ? inGang && inGang->isOnline() : friendOnline), kGoTo, 1008);
    offer(!gangMode_, kMention, 1012);
    auto* gang = findRoleData<VXGamePlayerGang>();
    // hasGang can be true only when the gang data was found, and it is tested before the pointer
    // is used; keep that order.
    offer(gangMode_ && hasGang && gang->getMyGangClass() == VXGamePlayerObjGangMember::kChairman, kPassChairmanship,
          1055);

    // Rows are laid out downwards from the full height: four buttons give a height of 200, with
    // tops at 200, 150, 100 and 50.
    const float height = static_cast<float>(kRowHeight * buttons.size());
    setSize({kWidth, height});
    ui::panel(this, "talk/info.png", {.size = size(), .anchor = ui::kBottomLeft});
    // One step away from the popup's own listener, which claims every touch it is asked about; the
    // buttons have to be asked before it.
    auto* menu = ui::menu(this, {.size = size(), .priority = ui::levelPriority(level_) - 1});
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        const float top = height - static_cast<float>(kRowHeight * index);
        const Tag tag = buttons[index].tag;
        ui::button(menu, {.size = {kWidth, kRowHeight},
                          .caption = text(buttons[index].caption),
                          .fontSize = 24,
                          .color = kButtonColor,
                          .tag = tag,
                          .at = {kWidth / 2, top},
                          .anchor = ui::kTop,
                          .sound = ui::Sound::Click,
                          .onTap = [this, tag] { onAction(tag); }});
        // Lines go between rows only, so the last row has none. The picture is turned by 90
        // degrees, hence its stretched height of 120 runs across the popup; the width of 0 leaves
        // its thickness alone.
        if (index + 1 < buttons.size())
            ui::sprite(this, "commFrame/line.png",
                       {.stretch = {0, kWidth - 10}, .rotation = 90, .at = {kWidth / 2, top - kRowHeight}, .z = 1});
    }
    return true;
}

// Listening lasts exactly as long as the popup is on stage: it starts here and ends in onExit(),
// in mirrored order around the base calls.
void CCTalkPop::onEnter()
{
    Node::onEnter();
    listenForTouches(ui::levelPriority(level_), true);
}

void CCTalkPop::onExit()
{
    stopListeningForTouches();
    Node::onExit();
}

// Claims the touch whether it falls inside or outside, so the tap that closes the popup does not
// also reach what lies behind. After closeSelf() the popup may be gone, so no member may be used
// past that point.
bool CCTalkPop::ccTouchBegan(const engine::Touch& touch)
{
    if (!containsWorldPoint(touch.location))
        closeSelf();
    return true;
}

void CCTalkPop::closeSelf()
{
    // Removal can drop the last reference; this one keeps the object alive until
    // removeFromParent() has returned.
    const engine::Ref<Node> keep(this);
    removeFromParent();
}

// The ids are parameters because a mention passes -1 for both, while the name is still that of the
// player. The pointer leads into name_, so a receiver that wants it later has to copy it.
void CCTalkPop::report(int userId, int playerId)
{
    if (callback_)
        callback_->report(TalkPopTarget{userId, playerId, name_.c_str()});
}

void CCTalkPop::onAction(int tag)
{
    // Held for the whole call, since a handler or the owner's callback may remove the popup while
    // its members are still needed below.
    const engine::Ref<Node> keep(this);
    // Handlers without a result leave this true, so a refused view, mail or gift still closes the
    // popup.
    bool closes = true;
    switch (tag) {
    case kView:
        onView();
        break;
    case kAddFriend:
        closes = onAddFriend();
        break;
    case kInviteToGang:
        closes = onInviteToGang();
        break;
    case kMail:
        onMail();
        break;
    case kInviteToTeam:
        closes = onInviteToTeam();
        break;
    case kAskToJoinTeam:
        closes = onAskToJoinTeam();
        break;
    case kPrivateChat:
        report(userId_, playerId_);
        break;
    case kGift:
        onGift();
        break;
    case kDeleteFriend:
        closes = onDeleteFriend();
        break;
    case kRemoveEnemy:
        roleData<VXGamePlayerEnemy>().reqDelEnemy(userId_, playerId_);
        break;
    case kCallFriend:
        roleData<VXGamePlayerFriend>().onReqCallFriend(VXGamePlayerFriend::Call::Player, userId_, playerId_, 0,
                                                       nullptr);
        ui::tip(kRequestSent);
        break;
    case kGoTo:
        onGoTo();
        break;
    case kMention:
        report(-1, -1);
        break;
    // Returns past the closing step, because the popup stays until the question is answered.
    case kPassChairmanship:
        onPassChairmanship();
        return;
    case kVisitFarm:
        onVisitFarm();
        break;
    default:
        return;
    }
    if (closes)
        closeSelf();
}

// A refusal for the actions that the fight scene and the dice room do not allow.
static bool refusedHere()
{
    // The fight comes first, so a player to whom both apply sees one tip only.
    if (isFightSceneRunning()) {
        ui::tip(kNotInFight);
        return true;
    }
    if (isInDiceRoom()) {
        ui::tip(kNotInDiceRoom);
        return true;
    }
    return false;
}

void CCTalkPop::onView()
{
    if (refusedHere())
        return;
    // This is the state the opener passed in, not a fresh lookup.
    if (online_)
        VXGameQueryInfoMgr::getInstance()->reqQueryOnlinePlayer(userId_, playerId_, level_);
    else
        ui::tip(kOffline);
}

bool CCTalkPop::onAddFriend()
{
    // Checks again, as the friendship may have come about since the button was built. The limit is
    // exclusive: with a maximum of 50, the request goes out at 49 friends and is refused at 50. A
    // full list still closes the popup, whereas an existing friendship leaves it open.
    auto& friends = roleData<VXGamePlayerFriend>();
    if (friends.getFriendByUserId(userId_, playerId_)) {
        ui::tip(kAlreadyFriend);
        return false;
    }
    if (friends.getReallyFriendCount() < VXGameConf::getInstance()->getParam("playerMaxFriend")) {
        friends.addFriend(userId_, playerId_);
        ui::tip(kRequestSent);
    } else {
        ui::tip(kTooManyFriends);
    }
    return true;
}

bool CCTalkPop::onInviteToGang()
{
    if (!ownGang()) {
        ui::tip(kNoGang);
        return false;
    }
    // The player may have left the map since the popup opened; it then closes without a tip.
    const auto* member = memberOnMap(userId_, playerId_);
    if (!member)
        return true;
    if (member->getGangData().gangId != 0) {
        ui::tip(kHasGang);
        return false;
    }
    roleData<VXGamePlayerGang>().sendInviteJoinGang(userId_, playerId_);
    return true;
}

void CCTalkPop::onMail()
{
    if (refusedHere())
        return;
    const MailReceiver receiver{userId_, playerId_, std::string(wholeCharacters(name_, GamePlayer::kMaxNicknameBytes))};
    DialogMail::open(level_ + 1, true, &receiver);
}

bool CCTalkPop::onInviteToTeam()
{
    const auto* member = memberOnMap(userId_, playerId_);
    if (!member) {
        ui::tip(kNotOnMap);
        return true;
    }
    const auto& role = ownRole();
    // Number 0 means no objection. The tests form a chain, so only the first reason that applies
    // is shown, and the order decides which one that is.
    TextId refusal{0};
    if (member->getTeamId() != 0)
        refusal = kHasTeam;
    else if (!role.isHasTeam())
        refusal = kNoOwnTeam;
    else if (role.isInMyTeam(userId_, playerId_))
        refusal = kInOwnTeam;
    else if (role.isTeamFull())
        refusal = kTeamFull;
    if (refusal.number != 0) {
        ui::tip(refusal);
        return false;
    }
    VXGameTeamMgr::getInstance()->send_req_invite_enterteam(userId_, playerId_);
    return true;
}

bool CCTalkPop::onAskToJoinTeam()
{
    // The own team is tested before the other player's, so the tip names the obstacle on this side
    // first.
    if (ownRole().isHasTeam()) {
        ui::tip(kOwnTeamExists);
        return false;
    }
    const auto* member = memberOnMap(userId_, playerId_);
    if (!member) {
        ui::tip(kNotOnMap);
        return true;
    }
    if (member->getTeamId() == 0) {
        ui::tip(kNoTeam);
        return false;
    }
    // With kTeamSize at 3, a team of two can still be asked and a team of three is refused.
    if (member->getTeamData().userid_size() >= kTeamSize) {
        ui::tip(kTeamFull);
        return false;
    }
    VXGameTeamMgr::getInstance()->send_req_enterteam(member->getTeamId());
    return true;
}

void CCTalkPop::onGift()
{
    if (refusedHere())
        return;
    DialogSendGift::open(level_ + 1, name_.c_str(), userId_, playerId_);
}

bool CCTalkPop::onDeleteFriend()
{
    // checkMarried() fills in both ids, and both must match before the removal is refused: the
    // same user with another player id is not the spouse.
    int spouseUser = 0;
    int spousePlayer = 0;
    if (roleData<VXGamePlayerFriend>().checkMarried(spouseUser, spousePlayer) && spouseUser == userId_ &&
        spousePlayer == playerId_) {
        ui::tip(kSpouse);
        return false;
    }
    // The dialog is hung on the popup's parent, not on the popup, so it outlasts the closing that
    // follows in onAction(). It must therefore open while the popup is still attached.
    if (parent())
        DialogDelFriend::open(parent(), level_ + 1, userId_, playerId_, name_);
    return true;
}

void CCTalkPop::onGoTo()
{
    if (refusedHere())
        return;
    auto* map = CCMyMap::shareMyMap(false);
    auto* player = CCMyPlayer::getMyPlayer(false);
    // A figure on the current map is walked to at its present position; if the figure or the own
    // player is missing, a transfer is requested instead.
    if (auto* figure = map ? map->findMemberControl(userId_) : nullptr; figure && player)
        player->MoveToAddr(map->getCurMapId(), -1, figure->position(), -1);
    else
        roleData<VXGamePlayerRoomList>().onReqPlayerTransmit(0, userId_, playerId_);
}

void CCTalkPop::onVisitFarm()
{
    if (refusedHere())
        return;
    auto* map = CCMyMap::shareMyMap(false);
    // A map id of 0 is treated like having no map, and nothing is sent.
    if (!map || map->getCurMapId() == 0)
        return;
    const auto* farm = VXGameMapMgr::getInstance()->findMap(kFarmMap);
    if (!farm)
        return;
    // Walking is stopped before the change of scene is requested. A missing player figure does not
    // prevent the visit.
    if (auto* player = CCMyPlayer::getMyPlayer(false))
        player->playerStopMove(true, true);
    map->presenceRoomScene(kFarmMap, farm->origin, map->getCurMapId(), userId_, playerId_);
}

void CCTalkPop::onPassChairmanship()
{
    if (!ownGang()) {
        ui::tip(kNoGang);
        return closeSelf();
    }
    const auto* member = gangMember(userId_, playerId_);
    if (!member)
        return closeSelf();
    // The question can outlive the popup, so its callbacks hold a weak reference; a captured plain
    // pointer could dangle.
    const engine::WeakRef<Node> self(this);
    const auto close = [self] {
        if (const engine::Ref<Node> popup = self.get())
            popup->removeFromParent();
    };
    // Doubled braces give single ones after formatting, so for the nickname Ann the question ends
    // in {c #0000ff}[Ann]{/c}?, which shows the name in blue.
    ui::ask(
        {.text = fmt::format("{}{{c #0000ff}}[{}]{{/c}}?", text(kPassQuestion), CCRichText::literal(member->nickname)),
         .size = {400, 200},
         .level = level_ + 1,
         .onOk =
             [close, userId = userId_, playerId = playerId_] {
                 // The ids were copied into the callback, so the request can go out even if the
                 // popup has already gone.
                 roleData<VXGamePlayerGang>().sendMsgOptGane(vx::req_opt_gang_opt_type_OPT_PASS, userId, playerId, 0);
                 close();
             },
         .onCancel = close});
}
