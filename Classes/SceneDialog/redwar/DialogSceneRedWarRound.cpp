// The dice room's round: the status area, the countdown, the announcement of the throws and the red stages that end
// with the envelope and the grab.

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "SceneDialog/redwar/CCRedWarControlNode.h"
#include "SceneDialog/redwar/DialogSceneRedWar.h"
#include "engine/Actions.h"
#include "engine/SpriteFrame.h"
#include "gamebase/GameComm.h"
#include "gamebase/VXGameAudioManager.h"
#include "gamebase/gm_chatroom/GameChatRoom.h"
#include "gamebase/loading/VXGameParticleManager.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/redwar/VXGameRedWarMgr.h"
#include "particles/ParticleEffect.h"
#include "proto/msg_redwar.pb.h"

#include <cstdint>
#include <fmt/format.h>
#include <limits>

namespace act = engine::act;
using engine::Node;
using engine::Vec2;
using Chair = VXGameRedWarObjPlayer;
using Room = VXGameRedWarObjMyRoom;

namespace {

constexpr int kThrowSound = 109;
constexpr int kGrabSound = 110;
constexpr int kWinSound = 115;
constexpr int kLoseSound = 116;
constexpr int kEnvelopeSound = 117;
constexpr float kResultSeconds = 2;
constexpr float kFaceSeconds = 0.12f;
constexpr float kAnnounceDelay = 2;
constexpr float kNextChairDelay = 1;
constexpr float kAfterLastChair = 0.5f;
constexpr float kGrabDelay = 1.2f;
constexpr int kCountDownOffset = 290;
constexpr char kAnnounceTimer[] = "announce";
constexpr char kGrabTimer[] = "grab";
constexpr char kResultTimer[] = "result";

struct Face {
    int picture;
    Vec2 at;
};
// showResult reads eight entries from whichever of the two tables it picks, so both must keep that
// length; their order is the order in which the faces appear.
constexpr Face kFailFaces[] = {{25, {-4, 22}},  {25, {59, 10}},  {34, {123, 61}}, {25, {200, 29}},
                               {34, {243, 19}}, {25, {302, 55}}, {34, {355, 23}}, {25, {406, 51}}};
constexpr Face kWinFaces[] = {{3, {8, 33}},   {6, {63, 56}},  {3, {116, 16}}, {6, {153, 55}},
                              {3, {201, 33}}, {6, {242, 62}}, {6, {292, 56}}, {3, {251, 15}}};

VXGameRedWarObjMyRoom* ownRoom()
{
    return VXGameRedWarMgr::getInstance()->getMyRoom();
}

void playEffect(int effect)
{
    VXGameAudioManager::getInstance()->playEffect(effect);
}

// A number drawn as one digit picture after another; the node is as wide as the digits.
Node* digits(int value)
{
    auto* row = ui::node(nullptr);
    float x = 0;
    float height = 0;
    for (const char digit : std::to_string(value)) {
        auto* picture =
            ui::sprite(row, fmt::format("bonus/bonus_num_{}.png", digit), {.at = {x, 0}, .anchor = ui::kBottomLeft});
        x += picture->size().width;
        height = std::max(height, picture->size().height);
    }
    row->setSize({x, height});
    return row;
}

// Copies the manager's pattern so that this use gets an effect of its own. An unknown name gives
// null, which the callers test before adding the effect.
engine::ParticleEffect* particle(const std::string& name)
{
    const auto* pattern = VXGameParticleManager::getInstance()->getParticle(name);
    return pattern ? pattern->copy() : nullptr;
}

} // namespace

// Below two humans the code is 0 whatever the player's status; with two or more, 1 stands for a
// waiting and 2 for a prepared player. Codes 0 to 6 index the pictures in showStatus, while 7 has
// no picture and can start the announcement there. A room at the envelope gives 6 to a player who
// is at the envelope and 7 to the others.
int DialogSceneRedWar::statusCode(int roomStatus, int playerStatus, int humans)
{
    switch (roomStatus) {
    case Room::kWaiting:
        if (humans < 2)
            return 0;
        if (playerStatus == Chair::kWaiting)
            return 1;
        return playerStatus == Chair::kPrepared ? 2 : -1;
    case Room::kPreparing:
        return 3;
    case Room::kDice:
        return playerStatus == Chair::kMustThrow ? 4 : 5;
    case Room::kEnvelope:
        return playerStatus == Chair::kAtEnvelope ? 6 : 7;
    default:
        return -1;
    }
}

void DialogSceneRedWar::clearStatusArea()
{
    if (status_)
        status_->removeAllChildren(true);
}

void DialogSceneRedWar::showStatus()
{
    const auto* room = ownRoom();
    const auto* own = room ? room->getPlayerListMyChair() : nullptr;
    if (!room || !own || !status_)
        return;
    // Comes before the comparison of codes, which may return early. A waiting room ends the red
    // stages, so the next round can announce again and stage timers still pending change nothing.
    if (room->status == Room::kWaiting)
        redStage_ = -1;
    const int code = statusCode(room->status, own->status, room->getHumanCount());
    if (code == shownStatus_)
        return;
    shownStatus_ = code;
    clearStatusArea();
    countDown_ = -1;
    constexpr const char* kPictures[] = {
        "bonus/bonus_status_0.png", "bonus/bonus_status_4.png", "bonus/bonus_status_2.png", "bonus/bonus_status_5.png",
        "bonus/bonus_status_3.png", "bonus/bonus_status_1.png", "bonus/bonus_status_6.png"};
    if (code >= 0 && code <= 6)
        ui::sprite(status_, kPictures[code], {.at = {0, 0}});
    if (code == 3)
        drawCountDown();
    // A player who is still waiting gets no announcement. A stage other than -1 means that this
    // round's announcement has begun already, so a code that changes and comes back to 7 does not
    // start it twice.
    if (code != 7 || own->status == Chair::kWaiting || redStage_ != -1)
        return;
    redStage_ = 0;
    registrations().timers().after(kAnnounceTimer, kAnnounceDelay, [this] { announceFrom(0); });
}

void DialogSceneRedWar::drawCountDown()
{
    const auto* room = ownRoom();
    if (!room || !status_)
        return;
    // Signed 64-bit arithmetic keeps a deadline that has passed negative, and the clamp turns it
    // into 0. With nextTime 1000, a server time of 997 leaves 3 and one of 1002 leaves 0.
    const std::int64_t remaining = static_cast<std::int64_t>(room->nextTime) - GameComm::getCurServerTime();
    const int left = static_cast<int>(std::clamp<std::int64_t>(remaining, 0, std::numeric_limits<int>::max()));
    constexpr int kDigitsTag = 800001;
    status_->removeChildByTag(kDigitsTag);
    const float pictureLeft = -ui::pictureSize("bonus/bonus_status_5.png").width / 2;
    ui::add(status_, digits(left),
            {.tag = kDigitsTag, .at = {pictureLeft + kCountDownOffset, 0}, .anchor = ui::kMiddle});
    // -1 means that no countdown runs. A redraw from stepCountDown keeps the running value, and
    // reaching 0 stops the steps once that digit is drawn.
    if (countDown_ == -1)
        countDown_ = left > 0 ? 0 : -1;
    if (left == 0)
        countDown_ = -1;
}

// Adds up frame time in milliseconds and redraws after a full second: frames of 0.25 s give 250,
// 500, 750 and 1000, so the fourth one redraws. The number shown is worked out from the server
// time, so uneven frames do not make it drift.
void DialogSceneRedWar::stepCountDown(float seconds)
{
    if (countDown_ == -1)
        return;
    countDown_ = static_cast<int>(countDown_ + seconds * 1000);
    if (countDown_ <= 999)
        return;
    countDown_ = 0;
    drawCountDown();
}

// Goes round the table by timer: a chair that speaks ends this call, and the walk goes on behind
// it a second later. Positions without a node, or where SpeakDice returns false, are passed
// without a wait. If chairs 1 and 4 speak, the calls start from 0, 2 and 5.
void DialogSceneRedWar::announceFrom(int position)
{
    for (int at = position; at < kChairCount; ++at) {
        auto* node = chair(at);
        if (node && node->SpeakDice()) {
            registrations().timers().after(kAnnounceTimer, kNextChairDelay, [this, at] { announceFrom(at + 1); });
            return;
        }
    }
    registrations().timers().after(kAnnounceTimer, kAfterLastChair, [this] {
        // The room may have gone back to waiting during the delay, which sets the stage to -1; a
        // late timer must not revive the old round.
        if (redStage_ == 0)
            redStage_ = 1;
    });
}

void DialogSceneRedWar::update(float seconds)
{
    runRedStage();
    updateBadge();
    stepCountDown(seconds);
}

void DialogSceneRedWar::updateBadge()
{
    if (!badge_)
        return;
    const auto* rooms = findRoleData<VXGamePlayerRoomList>();
    bool unread = rooms && rooms->getAtMeUnreadCount() > 0;
    for (const char* name : {room::kFriend, room::kEnemy, room::kTeam, room::kGang}) {
        const auto* chat = rooms ? rooms->findRoom(name) : nullptr;
        unread = unread || (chat && chat->getUnreadCount() > 0);
    }
    badge_->setVisible(unread);
}

// Stage 0 waits for the announcement, 1 shows the result, 2 waits for the result's timer, 3 waits
// until the dice are shown and then throws the chips, and 4 waits until they have landed and then
// shows the envelope. Timers end the waits of 0 and 2; the other stages end here. The stage moves
// on before a step does its work, so the next frame does not repeat it.
void DialogSceneRedWar::runRedStage()
{
    switch (redStage_) {
    case 1:
        redStage_ = 2;
        showResult();
        break;
    case 3: {
        for (int at = 0; at < kChairCount; ++at) {
            if (auto* node = chair(at); node && !node->isDiceShown())
                return;
        }
        redStage_ = 4;
        playEffect(kThrowSound);
        clearStatusArea();
        if (auto* effect = particle("hbdz_eff_2"))
            ui::add(status_, effect);
        throwChips();
        break;
    }
    case 4: {
        bool landed = true;
        for (int at = 0; at < kChairCount; ++at) {
            if (auto* node = chair(at); node && !node->getHasShowThrowBlue())
                landed = false;
        }
        if (!landed)
            return;
        // 0 rather than -1: the announcement is over, so nothing moves the stage on from here,
        // while showStatus still sees that this round was announced. A waiting room brings back
        // -1.
        redStage_ = 0;
        playEffect(kEnvelopeSound);
        clearStatusArea();
        showEnvelope();
        break;
    }
    default:
        break;
    }
}

void DialogSceneRedWar::showResult()
{
    clearStatusArea();
    const auto* room = ownRoom();
    const auto* own = room ? room->getPlayerListMyChair() : nullptr;
    const auto* losers = room ? room->getRedInfo() : nullptr;
    const bool lost = own && losers && std::ranges::find(losers->chairIds, own->chairId) != losers->chairIds.end();
    playEffect(lost ? kLoseSound : kWinSound);
    auto* picture = ui::sprite(status_, lost ? "bonus/bonus_fail.png" : "bonus/bonus_win.png", {.at = {0, 0}});
    const auto& faces = lost ? kFailFaces : kWinFaces;
    for (int k = 0; k < 8; ++k) {
        auto* frame = engine::frameCache().frame(fmt::format("Bface{}.png", faces[k].picture));
        if (!frame)
            continue;
        auto* face = engine::Sprite::create();
        face->setFrame(frame);
        face->setVisible(false);
        ui::add(picture, face, {.at = faces[k].at});
        // The delay grows with the index, so the faces light up one after another: index 3 appears
        // at 0.36 s and hides at 0.48 s, and the last is gone at 0.96 s, before the two seconds
        // are over. A missing frame leaves its slot empty without shifting the rest.
        face->runAction(
            act::sequence({act::delay(k * kFaceSeconds), act::show(), act::delay(kFaceSeconds), act::hide()}));
    }
    registrations().timers().after(kResultTimer, kResultSeconds, [this] {
        if (redStage_ == 2)
            redStage_ = 3;
    });
}

void DialogSceneRedWar::throwChips()
{
    for (int at = 0; at < kChairCount; ++at) {
        if (auto* node = chair(at))
            node->ThrowBlue();
    }
}

void DialogSceneRedWar::showEnvelope()
{
    const auto* room = ownRoom();
    if (auto* effect = particle("hbdz_eff_0"))
        ui::add(status_, effect);
    auto* envelope = ui::sprite(status_, "bonus/bobus_bg.png", {.at = {0, 0}});
    if (auto* effect = particle("hbdz_eff_1"))
        ui::add(status_, effect);
    const auto [width, height] = envelope->size();
    const auto* info = room ? room->getRedInfo() : nullptr;
    auto* sum = ui::label(
        envelope, fmt::format("{}", info ? info->sumCount : 0),
        {.size = 72, .color = {255, 254, 197}, .at = {width / 2 - 20, height / 2 + 30}, .anchor = ui::kMiddle});
    ui::sprite(envelope, "bonus/blue.png", {.at = {sum->box().right() + 5, height / 2 + 30}, .anchor = ui::kLeft});
    // The button is silent because onClickGrab plays its own sound.
    ui::button(envelope, {.skin = {"bonus/bonus_btn_n.png", "bonus/bonus_btn_s.png"},
                          .picture = "bonus/bonus_chb.png",
                          .at = {width / 2, 35},
                          .anchor = ui::kBottom,
                          .sound = ui::Sound::None,
                          .onTap = [this] { onClickGrab(); }});
}

// Shows the amount that the room data already holds and asks the server for it after a delay.
// Clearing the area takes the envelope and its button away, which makes room for the amount.
void DialogSceneRedWar::onClickGrab()
{
    playEffect(kGrabSound);
    engine::keepForFrame(this);
    clearStatusArea();
    const auto* room = ownRoom();
    const auto* own = room ? room->getPlayerListMyChair() : nullptr;
    if (auto* burst = particle("hbdz_bz"))
        ui::add(status_, burst);
    auto* blue = ui::sprite(status_, "bonus/blue.png", {.at = {-60, 0}});
    auto* plus = ui::sprite(status_, "bonus/bonus_add.png", {.at = {blue->box().right() + 5, 0}, .anchor = ui::kLeft});
    ui::add(status_, digits(own ? own->getCount : 0), {.at = {plus->box().right() + 5, 0}, .anchor = ui::kLeft});
    // Looks the room up again when the timer fires, since it may have changed or gone by then;
    // without a room nothing is sent.
    registrations().timers().after(kGrabTimer, kGrabDelay, [] {
        if (const auto* current = ownRoom())
            VXGameRedWarMgr::getInstance()->onReqRedWarOpt(vx::req_redwar_oper::OPT_GETRED, current->roomId);
    });
}
