/*
 * Draws one seat of the dice table from a player record and turns the occupant's taps into room
 * operations. Each record enters through resetData, which compares it with copy_, the record shown
 * before, so that an unchanged head or status is not built again. The status picks what stands in
 * the status area: ready button, ready mark, clock with dice button, or the rolling die. Child
 * nodes are found by their tags instead of being held in pointers. SpeakDice and ThrowBlue work
 * from copy_, so they speak for the last record shown, and diceShown_ is false while a die is
 * still rolling.
 */
#include "SceneDialog/redwar/CCRedWarControlNode.h"

#include "ControlExt/CCTimeCountDown.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/SpriteFrame.h"
#include "gamebase/GameComm.h"
#include "gamebase/VXGameAudioManager.h"
#include "gamebase/loading/VXGameParticleManager.h"
#include "logic/redwar/VXGameRedWarMgr.h"
#include "particles/ParticleEffect.h"
#include "proto/msg_redwar.pb.h"

#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <limits>

namespace act = engine::act;
using engine::Node;
using engine::Vec2;
using Chair = VXGameRedWarObjPlayer;
using Room = VXGameRedWarObjMyRoom;

namespace {

constexpr TextId kFreeSeat{1257};
constexpr TextId kReady{1258};
constexpr TextId kRoundBegun{54, TextTable::Game};

constexpr int kClockEndSound = 111;
constexpr int kRollSound = 112;
constexpr int kReadySound = 114;
// The die's value is added to this, so the sounds start one above it: a 3 plays 120, and for sex
// 1, with the six further sounds skipped, 126.
constexpr int kFirstDieSound = 117;
constexpr int kMaleDieSounds = 6;
constexpr int kDieFaces = 6;
constexpr float kDieSpeed = 200;
constexpr float kRollFrameSeconds = 0.1f;
constexpr float kRestSeconds = 1;
constexpr engine::Color kBrown{104, 49, 0};
constexpr char kDiceSheet[] = "talk/yule.plist";

// Not below 0, and without overflow for any end time a server may send.
int secondsUntil(int endTime)
{
    // Widened before the subtraction. An end time of 100 at server time 130 gives -30, which the
    // clamp turns into 0.
    const std::int64_t left = static_cast<std::int64_t>(endTime) - GameComm::getCurServerTime();
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max()));
}

Room* ownRoom()
{
    // Null while the player has no room; each caller checks for that.
    return VXGameRedWarMgr::getInstance()->getMyRoom();
}

std::vector<engine::SpriteFrame*> rollFrames()
{
    engine::frameCache().loadSheet(kDiceSheet);
    std::vector<engine::SpriteFrame*> frames;
    // The four pictures are listed twice, so a full list has eight frames and one pass takes 0.8
    // seconds. A picture that is not found is left out, so the list can be shorter or empty, and
    // rollDie allows for that.
    for (int cycle = 0; cycle < 2; ++cycle) {
        for (int number = 7; number <= 10; ++number) {
            if (auto* frame = engine::frameCache().frame(fmt::format("yule{}.png", number)))
                frames.push_back(frame);
        }
    }
    return frames;
}

} // namespace

CCRedWarControlNode::CCRedWarControlNode(int touchPriority, int position)
    : touchPriority_(touchPriority), position_(position)
{
}

CCRedWarControlNode* CCRedWarControlNode::create(int touchPriority, const Chair* chair, int position)
{
    auto* node = engine::make<CCRedWarControlNode>(touchPriority, position);
    // With a null record this does nothing: not even the head frame exists then, and the first
    // real record builds it.
    node->resetData(chair);
    return node;
}

Vec2 CCRedWarControlNode::dieOffset(int position)
{
    constexpr Vec2 kOffsets[] = {{0, 115}, {-125, 0}, {-180, -110}, {0, -170}, {200, -120}, {150, 0}};
    // Indexed by the place at the table, with 0 for the own seat at the bottom. Any other position
    // gives a zero offset, and the die then stays on the chair.
    return position >= 0 && position < 6 ? kOffsets[position] : Vec2{};
}

// Positions 1 and 2 sit on the right of the table and show their marks to the left, 4 and 5 the other way.
Vec2 CCRedWarControlNode::sideOffset(float right, float left, float below, float above) const
{
    // Distances are counted from the edge of the head frame, except at position 0. With a half
    // width of 50 and a distance of 30, position 1 gives x = -80 and position 4 gives x = 80.
    switch (position_) {
    case 0:
        return {right, above};
    case 1:
    case 2:
        return {-(frameHalf_ + left), 0};
    case 3:
        return {0, -(frameHalf_ + below)};
    default:
        return {frameHalf_ + right, 0};
    }
}

void CCRedWarControlNode::resetData(const Chair* chair)
{
    if (!chair)
        return;
    // The frame is built once, with the first record. It has to come before the rest, because the
    // head is its child and the name, chips and marks are placed by frameHalf_, which keeps its
    // default of 50 if the picture has no width.
    if (!childByTag(kHeadFrameTag)) {
        auto* frame = ui::sprite(this, "set/bg_tx.png", {.tag = kHeadFrameTag, .at = {0, 0}});
        if (frame->size().width > 0)
            frameHalf_ = frame->size().width / 2;
    }
    showHead(*chair);
    // A closed chair keeps only its frame and closed picture. The name, bar and chip count go, and
    // showNameAndChips builds them again when the chair opens.
    if (chair->chairType == Chair::kClosed) {
        for (const int tag : {kNameTag, kChipBarTag, kChipTag})
            removeChildByTag(tag);
        copy_ = *chair;
        return;
    }
    showNameAndChips(*chair);
    showStatus(*chair);
    // The copy is replaced last, since showHead and showStatus need the previous record to see
    // what changed. Taken earlier, it would equal the new record and a new status would not be
    // drawn.
    copy_.emplace();
    copy_->resetData(*chair);
}

void CCRedWarControlNode::showHead(const Chair& chair)
{
    auto* frame = childByTag(kHeadFrameTag);
    // The picture is rebuilt for the first record, when it is missing, or when the chair type
    // changes. Other updates leave it in place.
    if (!copy_ || !frame->childByTag(kHeadTag) || copy_->chairType != chair.chairType) {
        frame->removeChildByTag(kHeadTag);
        const auto [width, height] = frame->size();
        std::string picture = "bonus/bonus_null.png";
        if (chair.chairType == Chair::kIdle)
            picture = "bonus/bonus_idle.png";
        else if (chair.chairType == Chair::kTaken)
            picture = fmt::format("role/role_{}/head.png", GameComm::getHeadBySexAndPhyle(chair.sex, chair.phyle));
        auto* head = ui::sprite(frame, picture, {.tag = kHeadTag, .at = {width / 2, height / 2}});
        // Leaves 9 units free on either side: in a frame 100 wide the head becomes 82 wide. The
        // width test above avoids a division by zero.
        if (chair.chairType == Chair::kTaken && head->size().width > 0)
            head->setScale((width - 18) / head->size().width);
    }
    // Checked with every record, apart from the picture, because a player can drop out or come
    // back while the chair type stays the same.
    const bool offline = chair.chairType == Chair::kTaken && !chair.online;
    if (offline && !frame->childByTag(kOfflineTag))
        ui::sprite(frame, "bonus/bobus_offline.png", {.tag = kOfflineTag, .at = {frame->size().width / 2, 20}, .z = 2});
    else if (!offline)
        frame->removeChildByTag(kOfflineTag);
}

void CCRedWarControlNode::setLabel(int tag, const std::string& shown, Vec2 at, bool leftAligned)
{
    // An existing label only gets a new text. Its colour, place and anchor are those of the first
    // call for that tag.
    if (auto* label = childByTag<engine::Label>(tag)) {
        if (label->text() != shown)
            label->setText(shown);
        return;
    }
    ui::label(this, shown,
              {.color = tag == kNameTag ? kBrown : engine::kWhite,
               .tag = tag,
               .at = at,
               .anchor = leftAligned ? ui::kLeft : ui::kTop});
}

void CCRedWarControlNode::showNameAndChips(const Chair& chair)
{
    const bool idle = chair.chairType == Chair::kIdle;
    setLabel(kNameTag, idle ? text(kFreeSeat) : chair.nickname, {0, -frameHalf_ - 5}, false);
    // The own seat shows no chip bar here; DialogSceneRedWar shows the own chips in the bar at the
    // table's corner.
    if (position_ == 0)
        return;
    if (!childByTag(kChipBarTag)) {
        auto* bar = ui::sprite(this, "bonus/bonus_di.png", {.tag = kChipBarTag, .at = {0, -frameHalf_ - 50}});
        ui::sprite(bar, "comm/blue.png", {.at = {0, bar->size().height / 2}, .scale = 0.7f});
    }
    setLabel(kChipTag, idle ? "0" : fmt::format("{}", chair.chipValue), {0, -frameHalf_ - 50}, true);
}

void CCRedWarControlNode::clearStatus()
{
    diceShown_ = true; // the die that would have said so goes with the area
    if (auto* area = childByTag(kStatusTag))
        area->removeAllChildren(true);
}

// Unlike clearStatus, this takes away the area node itself, not just its contents.
void CCRedWarControlNode::removeStatus()
{
    diceShown_ = true;
    removeChildByTag(kStatusTag);
}

void CCRedWarControlNode::showStatus(const Chair& chair)
{
    // A closed chair built no status area; once the dice button has removed the area, the next one comes with the next
    // status.
    if (copy_ && copy_->chairType != Chair::kClosed && copy_->status == chair.status)
        return;
    // Clears the previous status but keeps the area node for reuse. It also sets diceShown_ to
    // true, so it must run before rollDie sets it to false.
    clearStatus();
    Node* area = childByTag(kStatusTag);
    if (!area)
        area = ui::node(this, {.tag = kStatusTag, .at = {0, 0}, .z = 3});
    switch (chair.status) {
    case Chair::kWaiting:
        if (position_ == 0)
            showReadyButton(*area);
        break;
    case Chair::kPrepared:
        showReadyMark(*area);
        break;
    case Chair::kMustThrow:
        showThrowing(*area);
        break;
    case Chair::kThrown:
        // The value comes from the incoming record: copy_ still holds the previous one at this
        // point.
        rollDie(*area, chair.diceValue);
        break;
    default:
        break;
    }
}

void CCRedWarControlNode::showReadyButton(Node& area)
{
    // The button itself is silent because onClickReady plays its own sound.
    ui::button(area, {.skin = ui::kBtn6,
                      .caption = text(kReady),
                      .color = kBrown,
                      .at = {frameHalf_ + 75, 0},
                      .priority = touchPriority_,
                      .sound = ui::Sound::None,
                      .onTap = [this] { onClickReady(); }});
}

void CCRedWarControlNode::showReadyMark(Node& area)
{
    // The own mark stands above the head, growing upwards from its bottom edge; the other chairs
    // show it beside or below the frame, towards the table.
    const Vec2 at = position_ == 0 ? Vec2{0, frameHalf_ + 10} : sideOffset(30, 30, 75, 0);
    ui::sprite(area, "bonus/bonus_zb.png", {.at = at, .anchor = position_ == 0 ? ui::kBottom : ui::kMiddle});
}

void CCRedWarControlNode::showThrowing(Node& area)
{
    // The dice button is for the own seat alone. The clock below appears on whichever chair has to
    // throw.
    if (position_ == 0) {
        auto* dice = ui::button(area, {.skin = {"talk/sz.png"},
                                       .at = {frameHalf_ + 45, -15},
                                       .priority = touchPriority_,
                                       .sound = ui::Sound::None,
                                       .onTap = [this] { onClickDice(); }});
        // Shrinks to 0.8 and grows back, one second each way, until the button is removed.
        dice->runAction(act::repeatForever(act::sequence({act::scaleTo(1, 0.8f), act::scaleTo(1, 1)})));
    }
    const auto* room = ownRoom();
    const int left = room ? secondsUntil(room->nextTime) : 0;
    const Vec2 at = position_ == 0 ? Vec2{frameHalf_ + 73, 40} : sideOffset(30, 20, 75, 0);
    auto* clock = ui::sprite(area, "bonus/bonus_clock.png", {.at = at});
    // Without a room, or once the end time has passed, left is 0; the third argument is still at
    // least 1.
    auto* countDown = CCTimeCountDown::create(left, 0, std::max(left, 1), CCTimeCountDown::kNumber, 24, kBrown);
    countDown->setDelegate(MakeDelegate(this, [] { VXGameAudioManager::getInstance()->playEffect(kClockEndSound); }));
    ui::add(clock, countDown, {.at = {clock->size().width / 2, clock->size().height / 2}, .anchor = ui::kMiddle});
}

void CCRedWarControlNode::rollDie(Node& area, int diceValue)
{
    VXGameAudioManager::getInstance()->playEffect(kRollSound);
    // Stays false until the callback at the end of the roll, or until the status area is cleared
    // or removed, so that isDiceShown tells when the result can be seen.
    diceShown_ = false;
    const auto frames = rollFrames();
    auto* die = engine::Sprite::create();
    if (!frames.empty())
        die->setFrame(frames.front());
    ui::add(area, die, {.tag = kDieTag, .at = {0, 0}});
    const Vec2 offset = dieOffset(position_);
    // The speed is the same for every seat, so the time follows the distance: position 0 moves 115
    // units in 0.575 seconds, position 2 about 211 units in 1.05 seconds.
    const float seconds = std::hypot(offset.x, offset.y) / kDieSpeed;
    if (!frames.empty())
        die->runAction(act::repeatForever(act::animate(frames, kRollFrameSeconds)));
    // Runs beside the endless frame animation: the die keeps tumbling while it moves and for one
    // more second at its goal, then the callback ends the roll.
    die->runAction(act::sequence(
        {act::moveBy(seconds, offset), act::delay(kRestSeconds), act::call([this, diceValue](Node& sprite) {
             // Ends the frame animation, which would otherwise replace the face set below. It also
             // cuts short a scaling begun by SpeakDice, hence the scale is put back to 1.
             sprite.stopAllActions();
             sprite.setScale(1);
             diceShown_ = true;
             if (auto* frame = engine::frameCache().frame(fmt::format("yule{}.png", diceValue)))
                 static_cast<engine::Sprite&>(sprite).setFrame(frame);
         })}));
}

void CCRedWarControlNode::onClickReady()
{
    VXGameAudioManager::getInstance()->playEffect(kReadySound);
    const auto* room = ownRoom();
    if (!room)
        return;
    // Getting ready is possible while the room waits or prepares; in any other state the player
    // gets a tip and nothing is sent.
    if (room->status != Room::kWaiting && room->status != Room::kPreparing)
        return ui::tip(kRoundBegun);
    // Nothing changes on the chair here. The ready mark takes the button's place when a record
    // with the new status arrives.
    VXGameRedWarMgr::getInstance()->onReqRedWarOpt(vx::req_redwar_oper::OPT_PREPARE, room->roomId);
}

void CCRedWarControlNode::onClickDice()
{
    const auto* room = ownRoom();
    if (!room)
        return;
    VXGameRedWarMgr::getInstance()->onReqRedWarOpt(vx::req_redwar_oper::OPT_ZSZ, room->roomId);
    // The tap comes from a button inside the area that removeStatus takes away, so the node is
    // held first. copy_ keeps its old status, so a further record that still says kMustThrow does
    // not bring the dice button back.
    engine::keepForFrame(this);
    removeStatus();
}

bool CCRedWarControlNode::SpeakDice()
{
    if (!copy_ || copy_->chairType != Chair::kTaken || copy_->status == Chair::kWaiting)
        return false;
    // A die shows 1 to 6; another value has no sound.
    if (copy_->diceValue >= 1 && copy_->diceValue <= kDieFaces)
        VXGameAudioManager::getInstance()->playEffect(copy_->diceValue + kFirstDieSound +
                                                      (copy_->sex == 1 ? kMaleDieSounds : 0));
    // The die may be gone already, for instance after its area was removed. The sound has been
    // played by then, and the result is still true.
    if (auto* area = childByTag(kStatusTag)) {
        if (auto* die = area->childByTag(kDieTag))
            die->runAction(act::sequence({act::scaleTo(0.2f, 1.8f), act::scaleTo(0.1f, 1)}));
    }
    return true;
}

void CCRedWarControlNode::ThrowBlue()
{
    const auto* room = ownRoom();
    const auto* losers = room ? room->getRedInfo() : nullptr;
    // Without a shown record, a room or a result there is nothing to throw; otherwise the chair's
    // id must be in the list of losers.
    if (!copy_ || !losers || std::ranges::find(losers->chairIds, copy_->chairId) == losers->chairIds.end())
        return;
    const auto* pattern = VXGameParticleManager::getInstance()->getParticle(fmt::format("hbdz_fly_{}", position_));
    if (!pattern)
        return;
    auto* flight = pattern->copy();
    // An earlier flight goes first, so that the tag finds just the new one.
    removeChildByTag(kFlightTag);
    ui::add(this, flight, {.tag = kFlightTag, .at = {0, 0}, .z = 5});
    flight->start();
}

// Also true if no flight was started. Asking has an effect: a finished flight is removed here,
// while a running one is left alone and gives false.
bool CCRedWarControlNode::getHasShowThrowBlue()
{
    auto* flight = childByTag<engine::ParticleEffect>(kFlightTag);
    if (!flight)
        return true;
    if (!flight->isFinished())
        return false;
    removeChildByTag(kFlightTag);
    return true;
}
