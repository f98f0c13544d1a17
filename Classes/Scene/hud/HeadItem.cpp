/*
 * Builds two plates, one for the player and one for the fighting pet. HeadItem creates its lasting
 * nodes once in initItem(), and resetData() then fills them from the role, while the HP bar and
 * the buff menu are removed and made anew at each refresh. The buff menu is also rebuilt when a
 * countdown ends or the buff manager reports an expiry. Descriptions of tapped buffs go on a layer
 * of their own, which can be emptied without touching the rest.
 */
#include "Scene/hud/HeadItem.h"

#include "ControlExt/CCObjectNum.h"
#include "ControlExt/CCTimeCountDown.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "Scene/hud/HudCommon.h"
#include "dialogs/forge/DialogBlood.h"
#include "dialogs/role/DialogRole.h"
#include "engine/Actions.h"
#include "gamebase/GameComm.h"
#include "gamebase/Saturated.h"
#include "gamebase/Text.h"
#include "logic/battle/VXGameBuffMgr.h"
#include "logic/pets/VXGamePlayerPet.h"
#include "logic/rewards/VXGamePlayerVipMgr.h"

#include <fmt/format.h>

using engine::Node;
using engine::Size;
using Buff = VXGamePlayerObjPlayerBuff::Entry;
namespace act = engine::act;

namespace {

constexpr TextId kTenThousands{3};

constexpr engine::Rect kPortraitArea{0, 0, 135, 93};
constexpr engine::Color kShade = engine::kBlack.withAlpha(125);
constexpr char kHpPicture[] = "main/red.png";
constexpr int kBuffMenuPriority = -127;
constexpr int kBloodStoreTag = 1110010;
constexpr float kDescriptionSeconds = 3;

// The division drops the remainder: 9999 is written in full, while 25999 becomes 2 followed by the
// unit.
std::string moneyText(std::int64_t amount)
{
    return amount < 10000 ? std::to_string(amount) : std::to_string(amount / 10000) + text(kTenThousands);
}

// The type decides how remainTime is read: for type 0 it is a moment in server time, for the
// others a count that is left.
bool isTimed(const Buff& buff)
{
    return buff.type == 0;
}

// A timed buff must end later than the present server time, a counted one must have more than 0
// left. Map id 0 means that the buff holds everywhere; another id limits it to that family of
// maps.
bool isActiveHere(const Buff& buff)
{
    const bool lasts = buff.remainTime > (isTimed(buff) ? GameComm::getCurServerTime() : 0);
    return lasts && (buff.mapId == 0 || hud::isOnMapOf(buff.mapId));
}

bool isTouched(const Node& item, const engine::Touch& touch)
{
    return item.isShown() && item.containsWorldPoint(touch.location);
}

std::string headPictureOf(const VXGamePetData& pet)
{
    return fmt::format("monster/monster_{}/h.png", pet.petid);
}

} // namespace

HeadItem* HeadItem::create(std::string_view picture)
{
    auto* item = engine::make<HeadItem>();
    // The picture comes first because initItem() uses the item's size for the description layer.
    item->setPicture(picture);
    return item->initItem() ? item : nullptr;
}

bool HeadItem::initItem()
{
    buffExpiry_ = VXGameBuffMgr::getInstance()->appendObserver(MakeDelegate(this, &HeadItem::onRspExpiredBuff));
    // Must exist before resetData() runs, since that starts with clearBuffLayer(), which uses this
    // layer.
    description_ = ui::layer(this, {.size = size(), .z = 1});

    const int head = GameComm::getHeadBySexAndPhyle(ownRole().getAttr(attr::kSex), ownRole().getAttr(attr::kPhyle));
    ui::sprite(this, fmt::format("role/role_{}/head.png", head), {.at = {52, 57}, .scale = 0.85f});
    vipNumber_ = add(CCObjectNum::create("main/vipnum.png", 0));
    name_ = ui::label(this, {}, {.size = 18, .at = {147, 84}});
    coin_ = ui::label(this, {}, {.size = 18, .at = {100, 65}, .anchor = ui::kLeft});
    gold_ = ui::label(this, {}, {.size = 18, .color = {0, 255, 90}, .at = {190, 65}, .anchor = ui::kLeft});
    level_ = ui::label(this, {}, {.size = 18, .at = {15, 35}});
    hpText_ = ui::label(this, {}, {.size = 18, .at = {144, 44}, .z = 1});
    resetData();
    return true;
}

void HeadItem::resetData()
{
    clearBuffLayer();
    showVipLevel();
    name_->setText(ownRole().getNickname());
    level_->setText(std::to_string(ownRole().getAttr(attr::kLevel)));
    showMoney();
    showHp();
    initBuffMenu();
}

void HeadItem::showVipLevel()
{
    // The number starts at 0 and is redrawn only when the level differs from the one shown.
    if (const int level = VXGamePlayerVipMgr::getInstance()->getCurVipLv(); level != vipNumber_->value())
        vipNumber_->ChangNum(level);
    vipNumber_->setPosition({68, vipNumber_->height() / 2 + 14});
}

void HeadItem::showMoney()
{
    const auto& role = ownRole();
    coin_->setText(moneyText(role.getAttr(attr::kCoin)));
    // One operand is widened before the addition, so that two large amounts cannot overflow an
    // int.
    gold_->setText(moneyText(std::int64_t{role.getAttr(attr::kGoldSys)} + role.getAttr(attr::kGoldUser)));
}

void HeadItem::showHp()
{
    const int maximum = ownRole().getFightSpan().hp;
    // HP above the maximum is shown as the maximum: 1200 of 1000 reads 1000/1000. The cap also
    // means that a maximum of 0 gives a current value of 0 or less, so the return below comes
    // before the division by it.
    const int current = std::min(ownRole().getAttr(attr::kHp), maximum);
    hpText_->setText(fmt::format("{}/{}", current, maximum));

    removeChild(hpBar_);
    if (current <= 0)
        return;
    const auto [width, height] = ui::pictureSize(kHpPicture);
    // Only the left part of the picture is used: at 50 of 200 HP, a picture 140 wide shows its
    // first 35. The left anchor keeps that end in place.
    const engine::Rect filled{0, 0, width * current / maximum, height};
    hpBar_ = ui::sprite(this, kHpPicture, {.rect = filled, .at = {73, 44}, .anchor = ui::kLeft});
}

// Buffs

void HeadItem::initBuffMenu()
{
    // The old menu goes first, so that a role without buffs is left with no menu at all.
    removeChild(buffMenu_);
    const auto& buffs = ownRole().getPlayerBuff().entries();
    if (buffs.empty())
        return;

    buffMenu_ = ui::menu(this, {.size = size(), .priority = kBuffMenuPriority});
    // The left edge of the next icon. Skipped buffs do not advance it and so leave no gap: with
    // icons 40 wide the first has its centre at 108, the second at 168.
    float x = 88;
    for (const Buff& buff : buffs) {
        const auto* definition = VXGameBuffMgr::getInstance()->getBuffById(buff.buffId);
        if (!definition || !isActiveHere(buff))
            continue;
        Node* item = makeBuffItem(buff, definition->icon);
        // The tag carries the buff's id to onClickBuf(), which looks up the description by it.
        ui::add(buffMenu_, item, {.tag = buff.buffId, .at = {x + item->width() / 2, 20 - item->height() / 2}});
        x += item->width() + 20;
    }
}

Node* HeadItem::makeBuffItem(const Buff& buff, const std::string& icon)
{
    const std::string picture = fmt::format("equip/{}.png", icon);
    auto* item = engine::MenuItem::create([this](const Node& sender) { onClickBuf(sender); });
    item->setSize(ui::pictureSize(picture));
    ui::sprite(item, picture, {.at = ui::kCentered});

    const ui::At under{item->width() / 2, 0};
    const Node* remainder =
        ui::add(item, makeBuffRemainder(buff), {.tag = buff.buffId, .at = under, .anchor = ui::kTop});
    // Made after the remainder because it takes its size from it, with 5 to spare on either side;
    // the negative z puts it behind the text.
    const Size shade{remainder->width() + 10, remainder->height()};
    ui::colorLayer(item, kShade, {.size = shade, .at = under, .anchor = ui::kTop, .z = -1});
    return item;
}

// A counted buff gets a fixed text such as "*3". A timed one gets a running countdown: an end at
// 5000 with the server at 4940 starts it at 60 seconds.
Node* HeadItem::makeBuffRemainder(const Buff& buff)
{
    if (!isTimed(buff))
        return ui::label(nullptr, fmt::format("*{}", buff.remainTime), {.size = 20});
    const int seconds = saturatedDifference(buff.remainTime, GameComm::getCurServerTime());
    auto* countDown = CCTimeCountDown::create(seconds, 0, 1, CCTimeCountDown::kUnits, 20, engine::kWhite);
    // The id is copied into the callback, as the entry that buff refers to may have left the
    // role's list by the time the countdown ends.
    countDown->setDelegate(MakeDelegate([this, buffId = buff.buffId] { onTimeDown(buffId); }));
    return countDown;
}

void HeadItem::onTimeDown(int buffId)
{
    // The entry must leave the list before the menu is rebuilt from that list.
    ownRole().getPlayerBuff().removeBuff(buffId);
    initBuffMenu();
}

void HeadItem::onRspExpiredBuff()
{
    // The description on show may belong to the buff that has just expired.
    clearBuffLayer();
    initBuffMenu();
}

void HeadItem::onClickBuf(const Node& item)
{
    // Also stops the timer of an earlier description, so that the new one stays for its full three
    // seconds.
    clearBuffLayer();
    const auto* definition = VXGameBuffMgr::getInstance()->getBuffById(item.tag());
    if (!definition)
        return;

    auto* words = ui::richText(nullptr, definition->desc, {.size = 24, .box = {200, 100}});
    const Size size{words->width() + 10, words->height() + 10};
    auto* shade = ui::colorLayer(description_, kShade, {.size = size, .at = {item.x(), item.y() - size.height}});
    ui::add(shade, words, {.at = ui::kCentered});
    description_->runAction(act::sequence({act::delay(kDescriptionSeconds), act::call([this] { clearBuffLayer(); })}));
}

void HeadItem::clearBuffLayer()
{
    // Removing the children alone would leave the delayed clearing in place, and it would cut the
    // next description short.
    description_->stopAllActions();
    description_->removeAllChildren();
}

// Touch

void HeadItem::onEnter()
{
    listenForTouches(engine::kMenuPriority, true);
    Sprite::onEnter();
}

void HeadItem::onExit()
{
    stopListeningForTouches();
    Sprite::onExit();
}

bool HeadItem::ccTouchBegan(const engine::Touch& touch)
{
    // The place where the touch begins decides what ccTouchEnded() opens, wherever the finger is
    // lifted. The area is in the item's own coordinates, hence the conversion.
    portraitTouched_ = kPortraitArea.contains(toLocal(touch.location));
    return isTouched(*this, touch);
}

void HeadItem::ccTouchEnded(const engine::Touch&)
{
    if (portraitTouched_)
        DialogRole::open(1, DialogRole::kOnPlayer, DialogRole::kAttrTab);
    else if (!GameComm::getSceneLayer(kBloodStoreTag))
        DialogBlood::open(1);
}

PetHeadItem* PetHeadItem::create(std::string_view picture)
{
    auto* item = engine::make<PetHeadItem>();
    item->setPicture(picture);
    return item->init() ? item : nullptr;
}

bool PetHeadItem::init()
{
    // Failing here makes create() return null, so the members below are set in every item that it
    // hands out.
    const auto* pet = roleData<VXGamePlayerPet>().getFightPet();
    if (!pet)
        return false;
    petId_ = pet->petid;
    petSeqId_ = pet->petseqid;
    head_ = ui::sprite(this, headPictureOf(*pet), {.at = {27, height() - 2}, .anchor = ui::kTopLeft});
    head_->setSize({head_->width() * 1.3f, head_->height() * 1.3f});
    level_ = ui::label(this, std::to_string(pet->level), {.size = 18, .at = {75, 35}});
    name_ = ui::label(this, pet->nickname, {.size = 18, .at = {width() / 2, 3}, .anchor = ui::kBottom});
    return true;
}

void PetHeadItem::refreshData()
{
    const auto* pet = roleData<VXGamePlayerPet>().getFightPet();
    // Without a fighting pet the plate keeps the last pet's picture, texts and ids.
    if (!pet)
        return;
    petId_ = pet->petid;
    petSeqId_ = pet->petseqid;
    head_->setPicture(headPictureOf(*pet), engine::Rect{0, 0, 37, 37});
    level_->setText(std::to_string(pet->level));
    name_->setText(pet->nickname);
}

void PetHeadItem::onEnter()
{
    listenForTouches(engine::kMenuPriority, true);
    Sprite::onEnter();
}

void PetHeadItem::onExit()
{
    stopListeningForTouches();
    Sprite::onExit();
}

bool PetHeadItem::ccTouchBegan(const engine::Touch& touch)
{
    return isTouched(*this, touch);
}

void PetHeadItem::ccTouchEnded(const engine::Touch& touch)
{
    // Unlike the player's plate, this one checks the end of the touch as well: sliding off it
    // before lifting the finger cancels the tap.
    if (isTouched(*this, touch))
        DialogRole::open(1, DialogRole::kOnPet, DialogRole::kPetAttrTab, petSeqId_);
}
