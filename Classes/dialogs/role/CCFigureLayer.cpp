/*
 * Draws the player's figure with worn equipment, fight value, name, level and role skills, and
 * keeps it current while it is open. initLayer hangs the parts on content_ in a fixed order,
 * because later steps look up or place themselves by earlier ones. Observers of equipment, bag and
 * role then rebuild just the parts that changed: the equipment menu on one side, the fight value
 * and level on the other. Three large pictures come from the texture cache at once or from a
 * background decoder later, and both ways end in initWithPlist. Taps open an item's details, a
 * skill's description or the rename dialog, whose result returns as a server answer.
 */
#include "dialogs/role/CCFigureLayer.h"

#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/CCObjectNum.h"
#include "ControlExt/Decorations.h"
#include "ControlExt/Effects.h"
#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/SheetFrames.h"
#include "dialogs/forge/DialogSceneWeapon.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "dialogs/role/DialogSkillDesc.h"
#include "dialogs/settings/DialogChangeName.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/TextureCache.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/Text.h"
#include "gamebase/VXGameConf.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/VXGameUser.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/gm_articles/GamePlayerArticlesList.h"
#include "gamebase/gm_articles/GamePlayerBag.h"
#include "gamebase/loading/CCImageDecode.h"
#include "logic/battle/VXGameSkillMgr.h"
#include "logic/items/VXGameArtcilesJewelry.h"
#include "logic/items/VXGameArticlesEquip.h"
#include "logic/items/VXGamePlayerEquip.h"
#include "logic/rewards/VXGamePlayerVipMgr.h"
#include "particles/ParticleEmitter.h"
#include "proto/msg_player_rename.pb.h"
#include "skeleton/Skeleton.h"

#include <fmt/format.h>

namespace act = engine::act;
using engine::MenuItem;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kPk{516};
constexpr TextId kLevel{103};
constexpr TextId kFeilv{1182};
// The slots' names are consecutive texts: slot 0 uses text 91, slot 1 text 92, and so on.
constexpr TextId kFirstSlotName{91};

constexpr int kForgingDialogTag = 1100004;
constexpr int kRoleSkillSlots = 4;
constexpr int kSlotNameTag = 1;
constexpr int kActiveSkill = 1;
constexpr int kHighLevel = 68;
constexpr int kFireFrames = 15;
constexpr int kFlashFrames = 13;
constexpr float kFrameSeconds = 0.1f;
constexpr engine::Color kSlotNameColor{177, 152, 108};
constexpr engine::Color kLevelColor{255, 255, 0};
// The fire behind the fight value may arrive after it, once its picture is decoded.
constexpr int kAboveFire = 1;

bool isOrnament(int slot)
{
    return slot >= VXGamePlayerEquip::kFirstOrnamentSlot;
}

// The mark of an ornament by how many of its attributes are not 0; empty for none.
std::string_view qualityMark(int valueCount)
{
    return valueCount >= 5 ? "roleinfo/j.png" : valueCount >= 3 ? "roleinfo/y.png" : "";
}

// Where the details open for a slot, in three groups that follow the slot layout. Slots 0 to 2 and
// 3 to 5 give the same heights 70, 30 and -10 for the two side columns. In the bottom row the x
// grows by 65 within a group: 12 and 77 for slots 6 and 7, 28 for slot 8, then 0 for slot 9 and 65
// for slot 10.
Vec2 popupPosition(int slot)
{
    if (slot <= 2)
        return {66, 70.0f - 40 * slot};
    if (slot <= 5)
        return {66, 190.0f - 40 * slot};
    if (slot <= 7)
        return {65.0f * slot - 378, 115};
    if (slot == 8)
        return {28, 115};
    return {65.0f * slot - 585, 115};
}

} // namespace

CCFigureLayer::CCFigureLayer() : pictures_(MakeDelegate(this, &CCFigureLayer::perLoadImageCallback)) {}

CCFigureLayer::~CCFigureLayer() = default;

CCFigureLayer* CCFigureLayer::create(int level, bool forging, bool builtBefore)
{
    auto* layer = engine::make<CCFigureLayer>();
    return layer->initLayer(level, forging, builtBefore) ? layer : nullptr;
}

// Numbers the role pictures in pairs: phyle 1 has 0 and 1, phyle 0 has 2 and 3, any other value 4
// and 5. Within a pair, sex 1 takes the even number. Phyle 0 with sex 2 therefore gives 3, which
// selects the folder role_3.
int CCFigureLayer::getRaceAndSexId(int sex, int phyle)
{
    const int pair = phyle == 1 ? 0 : phyle == 0 ? 2 : 4;
    return pair + (sex == 1 ? 0 : 1);
}

void CCFigureLayer::registerObservers()
{
    // Dropping the old registrations first keeps a repeated call from refreshing twice for one
    // change.
    observers_.clear();
    auto& equipment = roleData<VXGamePlayerEquip>();
    observers_ += equipment.regObserver(MakeDelegate(this, [this] { return refreshEqui(); }));
    // forging_ must be set before this runs, as it is in initLayer; the extra observer exists just
    // for the forging view.
    if (forging_)
        observers_ += equipment.regObserver_Operate(MakeDelegate(this, [this] { return refreshEqui(); }));
    observers_ += roleData<GamePlayerBag>().appendObserver(MakeDelegate(this, [this] { return refreshRoleData(); }));
    observers_ += ownRole().appendObserver(MakeDelegate(this, [this] { return refreshRoleData(); }));
}

// The order matters. content_ and its size come first, since everything is placed on it. The slot
// frames must exist before wearEquip, which finds them by tag. A cached picture is drawn during
// perLoadImage itself, so whatever it draws on has to be there before the call.
bool CCFigureLayer::initLayer(int level, bool forging, bool builtBefore)
{
    level_ = level;
    priority_ = ui::levelPriority(level);
    forging_ = forging;
    builtBefore_ = builtBefore;
    registerObservers();
    removeAllChildren();
    handlers_.on(this, &CCFigureLayer::onChangeNameCallBack);

    auto* frame = engine::Sprite::create("roleinfo/rwk.png");
    // The background picture sets the size of the whole layer; without it the size is zero and the
    // rest is still built.
    const Size size = frame ? frame->size() : Size{};
    setSize(size);
    content_ = ui::layer(nullptr, {.size = size});
    if (frame) {
        ui::add(content_, frame, {.at = ui::kCentered});
        ui::sprite(frame, "roleinfo/jn_s.png", {.at = {30, 83}, .anchor = ui::kBottomLeft});
    }

    perLoadImage(kFire);
    addFightValue();
    addPkAndName();
    setLevel();
    addVip();

    perLoadImage(kFlash);
    // selectRole fills figure_, and with a cached role picture that happens inside the next call,
    // so the node is made before it.
    figure_ = ui::node(content_, {.at = {size.width / 2, 140}, .anchor = ui::kBottom});
    perLoadImage(kRolePicture);
    if (auto* glow = engine::ParticleEmitter::create("Particles/roleLight.plist"))
        ui::add(figure_, glow, {.at = {size.width / 2, 0}, .anchor = ui::kBottom, .scale = 1.3f});

    addSlotFrames();
    addRoleSkills();
    addChild(content_);
    wearEquip();
    return true;
}

void CCFigureLayer::addFightValue()
{
    ui::sprite(content_, "roleinfo/txt_zdl1.png",
               {.at = {content_->width() / 2, content_->height() - 19}, .anchor = ui::kTopRight, .z = kAboveFire});
    updatePotency();
}

// The number is replaced as a whole, also on the first call, when there is nothing to remove yet.
// It keeps its left edge at 215, so a longer number grows to the right.
void CCFigureLayer::updatePotency()
{
    if (fightValue_)
        fightValue_->removeFromParent();
    fightValue_ = CCObjectNum::create("roleinfo/zl0.png", ownRole().getAttr(attr::kFightValue));
    ui::add(content_, fightValue_,
            {.at = {215, content_->height() - fightValue_->height() / 2}, .anchor = ui::kLeft, .z = kAboveFire});
}

void CCFigureLayer::addPkAndName()
{
    const int pk = ownRole().getAttr(attr::kPkValue);
    pkLabel_ =
        ui::label(content_, fmt::format("{}{}", text(kPk), pk),
                  {.size = 18, .color = {0, 246, 255}, .at = {10, content_->height() - 67}, .anchor = ui::kTopLeft});
    // A PK value below the configured limit outlines the name in red; a value equal to the limit
    // or above keeps the black outline.
    const bool wanted = pk < VXGameConf::getInstance()->getParam("fundamentalPkvalue");
    name_ = CCLableWithStroke::create(ownRole().getNickname(), GameComm::getFontName(), 18, engine::kWhite, 1,
                                      wanted ? engine::Color{255, 0, 0} : engine::kBlack);
    ui::add(content_, name_,
            {.at = {content_->width() / 2, pkLabel_->y() - pkLabel_->height() / 2}, .anchor = ui::kMiddle});
    renameButton_ = ui::controlButton(content_, {.skin = {"roleinfo/add_n.png", "roleinfo/add_s.png"},
                                                 .size = {26, 26},
                                                 .anchor = ui::kLeft,
                                                 .scale = 1.1f,
                                                 .priority = priority_ - 1,
                                                 .sound = ui::Sound::Click,
                                                 .onTap = [this] { onClickChangeName(); }});
    placeRenameButton();
}

void CCFigureLayer::placeRenameButton()
{
    // The name is anchored at its middle, so half its width leads to its right edge, and 5 more is
    // the gap. A new name changes the width, which is why changeName calls this again.
    renameButton_->setPosition({name_->x() + name_->width() / 2 + 5, name_->y()});
}

// Called at the start and again on each role or bag change, so the labels are removed and made
// anew. Both begin at x 340: they are anchored at their middle in x, and half the width is added.
// With a feilv of at least 1 two lines share the place, the level standing on 477 and the feilv
// hanging from 470; otherwise the level is centred on 477.
void CCFigureLayer::setLevel()
{
    const auto& role = ownRole();
    const int level = role.getAttr(attr::kLevel);
    const int feilv = role.getAttr(attr::kFeilv);
    if (levelLabel_)
        levelLabel_->removeFromParent();
    levelLabel_ = ui::label(content_, fmt::format("{}:{}", text(kLevel), level), {.size = 18, .color = kLevelColor});
    const float halfWidth = levelLabel_->width() / 2;
    if (feilv >= 1) {
        levelLabel_->setAnchor(ui::kBottom);
        levelLabel_->setPosition({340 + halfWidth, 477});
    } else {
        levelLabel_->setAnchor(ui::kMiddle);
        levelLabel_->setPosition({340 + halfWidth, 477});
    }
    // Shown from level 69 on. The tag check keeps repeated refreshes from stacking further copies.
    if (level > kHighLevel && !content_->childByTag(kFullTag)) {
        ui::sprite(content_, "main/full.png",
                   {.tag = kFullTag, .at = {338, levelLabel_->y() + levelLabel_->height() / 2}, .anchor = ui::kRight});
    }
    if (feilvLabel_) {
        feilvLabel_->removeFromParent();
        feilvLabel_ = nullptr;
    }
    if (feilv < 1)
        return;
    feilvLabel_ = ui::label(content_, fmt::format("{}:{}", text(kFeilv), feilv), {.size = 18, .color = kLevelColor});
    feilvLabel_->setAnchor(ui::kTop);
    feilvLabel_->setPosition({340 + feilvLabel_->width() / 2, 470});
    if (!content_->childByTag(kFeiTag)) {
        auto* mark = engine::Sprite::createFromSheet("fei.png");
        // An empty sprite stands in when the sheet has no such frame, so there is a node to add
        // and to find by its tag on the next refresh.
        if (!mark)
            mark = engine::Sprite::create();
        ui::add(content_, mark,
                {.tag = kFeiTag, .at = {338, feilvLabel_->y() - feilvLabel_->height() / 2}, .anchor = ui::kRight});
    }
}

void CCFigureLayer::addVip()
{
    const int vip = VXGamePlayerVipMgr::getInstance()->getCurVipLv();
    if (vip <= 0)
        return;
    auto* mark = ui::sprite(content_, "weapon/vip.png", {.anchor = ui::kLeft});
    mark->setPosition({80, 435});
    // The digits are a child of the mark and start at its right edge, so they move with it.
    auto* digits = CCObjectNum::create("weapon/vipnum.png", vip);
    ui::add(mark, digits, {.at = {mark->width(), mark->height() - 1.5f}});
}

// Slots 0 to 2 run down the left side, 3 to 5 down the right side at the same heights, and from 6
// on they form the bottom row. Each frame is tagged by its slot number, which wearEquip and
// onEnter use to find it.
void CCFigureLayer::addSlotFrames()
{
    const float width = content_->width();
    const Size frame = ui::pictureSize("commFrame/bg_waepon.png");
    const std::array tops{445.0f, 354.0f, 263.0f};
    // The bottom row has margins of 15 and room for five frames with four equal gaps. With a width
    // of 470 and frames 80 wide the gap is (470 - 30 - 400) / 4 = 10, and slot 7 is centred at 3 *
    // 40 + 15 + 10 = 145.
    const int gap = static_cast<int>((width - 30 - 5 * frame.width) / 4);
    for (int slot = 0; slot < VXGamePlayerEquip::kSlotCount; ++slot) {
        Vec2 centre;
        if (slot < 3)
            centre = {frame.width / 2 + 15, tops[slot] - frame.height / 2};
        else if (slot < 6)
            centre = {width - frame.width / 2 - 15, tops[slot - 3] - frame.height / 2};
        else
            centre = {(2 * (slot - 6) + 1) * frame.width / 2 + 15 + (slot - 6) * gap, 182 - frame.height / 2 - 5};
        auto* slotFrame = ui::sprite(content_, "commFrame/bg_waepon.png", {.tag = kFirstSlotTag + slot, .at = centre});
        ui::label(slotFrame, text(kFirstSlotName + slot),
                  {.color = kSlotNameColor, .tag = kSlotNameTag, .at = ui::kCentered, .anchor = ui::kMiddle});
    }
}

// Takes at most the first four skills, or fewer when the player has fewer. A skill of level 0
// counts as locked. One that addSkillSlot passes over leaves its place empty, because the others
// keep their own index.
void CCFigureLayer::addRoleSkills()
{
    const auto& skills = VXGameSkillMgr::getInstance()->getMySkills();
    for (int slot = 0; slot < kRoleSkillSlots && slot < static_cast<int>(skills.size()); ++slot)
        addSkillSlot(slot, skills[slot].skillId, skills[slot].level > 0);
}

void CCFigureLayer::addSkillSlot(int slot, int skillId, bool unlocked)
{
    const auto* skill = VXGameSkillMgr::getInstance()->findSkillItem(skillId);
    if (!skill || skill->getSkillType() != kActiveSkill)
        return;
    const float width = content_->width();
    // Each button stands in the middle of a quarter of the width: for a width of 400 at 50, 150,
    // 250 and 350.
    auto* button = ui::controlButton(content_, {.skin = {"commFrame/bg_skill.png"},
                                                .size = {80, 80},
                                                .enabled = unlocked,
                                                .at = {width / 8 + slot * width / 4, 45},
                                                .priority = priority_ - 1,
                                                .zoom = true,
                                                .sound = ui::Sound::None});
    button->onTap([this, skillId](engine::ControlButton& tapped) { onClickSkillItem(tapped, skillId); });
    const std::string picture = fmt::format("skill/{}.png", skill->getImage());
    ui::add(button,
            CCCombExtSprite::create(fmt::format("skill/{}.png", GameComm::getSkillBgType(skill->getImage())), picture),
            {.at = ui::kCentered, .scale = 1.3f});
    // A locked skill keeps its picture, but the button is disabled and a cover and a lock lie over
    // it.
    if (unlocked)
        return;
    ui::panel(button, "roleinfo/sbg.png", {.size = {46, 46}, .at = ui::kCentered, .scale = 1.3f});
    ui::sprite(button, "roleinfo/skilllock.png", {.at = ui::kCentered});
}

// Throws away the whole menu and builds it from the equipment as it is now; the slot frames below
// stay and get just their names shown or hidden. Callers that keep a selected item must clear it
// first, because the old buttons go with the menu.
void CCFigureLayer::wearEquip()
{
    if (equipMenu_)
        equipMenu_->removeFromParent();
    equipMenu_ = ui::menu(content_, {.size = content_->size(), .priority = priority_ - 1});
    const auto& equipment = roleData<VXGamePlayerEquip>();
    const auto& owned = roleData<GamePlayerArticlesList>();
    for (int slot = 0; slot < VXGamePlayerEquip::kSlotCount; ++slot) {
        const auto* item = owned.findMyArticles(equipment.getEquip(slot));
        // Null for an empty slot, for an article the player does not hold and for one without data
        // or template; these are treated alike, as an uncovered slot showing its name.
        const auto* definition = item && item->data ? findTemplate(item->articlesId) : nullptr;
        auto* frame = content_->childByTag(kFirstSlotTag + slot);
        if (!frame)
            continue;
        // The slot's name shows only while nothing covers it.
        if (auto* name = frame->childByTag(kSlotNameTag))
            name->setVisible(!definition);
        if (!definition)
            continue;
        const std::string picture = fmt::format("equip/{}.png", definition->getImage());
        // Makes a new sprite per call, since the button takes three faces and a node can have just
        // one parent.
        const auto face = [&] { return ui::sprite(nullptr, picture, {.scale = 1.3f}); };
        auto* normal = face();
        auto* button =
            engine::MenuItemSprite::create(normal, face(), face(), [this](MenuItem& tapped) { showEquipInfo(tapped); });
        // The faces are drawn at 1.3 times their size, so the button is enlarged by the same
        // factor to keep its touch area and the decorations on its edges in line with the picture.
        button->setSize(normal->size() * 1.3f);
        // The tag is the slot number, which showEquipInfo reads back from the tapped button.
        ui::add(equipMenu_, button, {.tag = slot, .at = frame->position()});
        const auto* piece = item->dataAs<VXGamePlayerArticlesEquipData>();
        // Equipment data that is absent or of another kind counts as reinforce level 0.
        ui::add(button, CCEquipLight::create(button->size(), piece ? piece->getReinforceLevel() : 0),
                {.at = ui::kCentered});
        const auto* ornament = isOrnament(slot) ? item->dataAs<VXGamePlayerArticlesJewelryData>() : nullptr;
        if (const auto mark = ornament ? qualityMark(ornament->getFightSpanValueCount()) : ""; !mark.empty()) {
            ui::sprite(button, mark,
                       {.at = {button->width() - 2, 2}, .anchor = ui::kBottomRight, .z = 5, .scale = 0.8f});
        }
    }
}

// Points the beginner's guide at slot 0. This waits for onEnter because it needs world
// coordinates, which depend on where the layer hangs in the scene. It is tried on the first entry
// alone, even if the guide is not there at that time.
void CCFigureLayer::onEnter()
{
    Layer::onEnter();
    if (!firstEntry_)
        return;
    firstEntry_ = false;
    auto* guide = GameComm::getGuideLayer();
    const auto* slot = content_->childByTag(kFirstSlotTag);
    if (!guide || !slot || !equipMenu_)
        return;
    const engine::Rect box = slot->worldBox();
    const int id = guide->getCurGuideId();
    if (id == 10)
        guide->onReceiveClickPosition({box.x, box.y}, {box.width, box.height}, true);
    else if (id == 17 || id == 19)
        guide->appendClickPoint({box.x, box.y}, {box.width, box.height});
}

void CCFigureLayer::clearSelectEffect()
{
    if (auto* selected = selectedItem_.get())
        selected->removeChildByTag(kSelectEffectTag);
    selectedItem_ = nullptr;
}

// Marks the button in selectedItem_, so the caller sets that first. The effect carries a tag by
// which clearSelectEffect finds it.
void CCFigureLayer::setSelectEffect(int width, int height)
{
    auto* selected = selectedItem_.get();
    if (!selected)
        return;
    if (auto* effect = CCBtnEffect::create(Size{static_cast<float>(width), static_cast<float>(height)}))
        ui::add(selected, effect, {.tag = kSelectEffectTag});
}

// The selection is cleared before wearEquip, which removes the button it refers to. The forging
// dialog is looked up by tag on each call; if it is not open, or the layer with that tag is of
// another type, its red marks are skipped.
bool CCFigureLayer::refreshEqui()
{
    clearSelectEffect();
    wearEquip();
    if (auto* forging = dynamic_cast<DialogSceneWeapon*>(GameComm::getSceneLayer(kForgingDialogTag)))
        forging->setNoticeRedOnEquip(forging->currentTab());
    return true;
}

bool CCFigureLayer::refreshRoleData()
{
    updatePotency();
    setLevel();
    return true;
}

// Closes the previous details and unmarks the previous button before selectedItem_ changes; after
// that the old mark could no longer be found. In the forging view a tap also selects the slot in
// the forging dialog, and the details are opened for viewing.
void CCFigureLayer::showEquipInfo(MenuItem& item)
{
    ui::play(ui::Sound::Click);
    removeChildByTag(kPopupTag);
    clearSelectEffect();
    selectedItem_ = &item;
    setSelectEffect(static_cast<int>(item.width()), static_cast<int>(item.height()));
    const int slot = item.tag();
    lookedAtSeqId_ = roleData<VXGamePlayerEquip>().getEquip(slot);
    const auto* owned = roleData<GamePlayerArticlesList>().findMyArticles(lookedAtSeqId_);
    // If the article is gone by now, the button stays marked but no details open.
    if (!owned)
        return;
    CCArticlesInfoLayer* popup = nullptr;
    if (forging_) {
        if (auto* forging = dynamic_cast<DialogSceneWeapon*>(GameComm::getSceneLayer(kForgingDialogTag)))
            forging->selectWeapon(slot);
        popup = CCArticlesInfoLayer::createNonConstInfo(
            level_ + 1, owned->data.get(), CCArticlesInfoLayer::kWornViewOnly, false, false, lookedAtSeqId_);
        if (popup)
            popup->setTapClosesAnywhere(false);
    } else {
        popup = CCArticlesInfoLayer::createNonConstInfo(level_ + 1, owned->data.get(), CCArticlesInfoLayer::kWorn,
                                                        false, true, lookedAtSeqId_);
    }
    if (popup)
        ui::add(this, popup, {.tag = kPopupTag, .at = popupPosition(slot), .z = 2});
}

void CCFigureLayer::onClickSkillItem(Node& button, int skillId)
{
    ui::play(ui::Sound::Click);
    // The button's position is in its parent's coordinates; it goes through world coordinates into
    // this layer's, where the description is added, and is then shifted by 52 to the left and 40
    // up.
    DialogSkillDesc::open(this, toLocal(button.parent()->toWorld(button.position())) + Vec2{-52, 40}, level_ + 1,
                          DialogSkillDesc::kRoleSkill, skillId, 0, -1, 0);
}

void CCFigureLayer::onClickChangeName()
{
    auto* dialog = DialogChangeName::create(level_ + 1, DialogChangeName::kRole);
    if (!dialog)
        return;
    dialog->setDelegate(MakeDelegate(this, [this](const std::string& name) { SureToChangeName(name); }));
    GameComm::addDialogSceneToMainLayer(dialog);
}

// The wait dialog stays up until the answer reaches onChangeNameCallBack. The shown name is left
// as it is until then.
void CCFigureLayer::SureToChangeName(const std::string& name)
{
    ui::showWait();
    auto request = ownRequest<vx::req_player_rename>();
    request.set_nickname(name);
    request.set_username(ownAccount().getUserName());
    send(request);
}

void CCFigureLayer::onChangeNameCallBack(const vx::rsp_player_rename& /*answer*/)
{
    ui::closeWait();
    // The new name is not taken from the answer: changeName reads it from the own role, which must
    // hold it by this point.
    changeName();
}

void CCFigureLayer::changeName()
{
    name_->changeStr(ownRole().getNickname());
    placeRenameButton();
    // The player's figure on the map shows the name too; there may be none, so the pointer is
    // checked.
    if (auto* figure = CCMyPlayer::getMyPlayer(false))
        figure->ChangeNickName();
}

// The three large pictures are decoded in the background unless they are cached already.
void CCFigureLayer::perLoadImage(ImageKind kind)
{
    const auto& role = ownRole();
    // Kept in a field because a picture that is decoded later still needs the number when
    // selectRole runs.
    rolePicture_ = getRaceAndSexId(role.getAttr(attr::kSex), role.getAttr(attr::kPhyle));
    const std::string file = kind == kFire    ? "roleinfo/fire.png"
                             : kind == kFlash ? "roleinfo/rwtx.png"
                                              : fmt::format("role/role_{}/create.png", rolePicture_);
    // Noted before either path starts, since initWithPlist recognises a file by this entry. A
    // cached picture is drawn before this method returns, any other one when the decoder calls
    // back.
    preloads_[kind] = file;
    if (engine::textureCache().find(file))
        return initWithPlist(file);
    CCImageDecode::shareCCImageDecode()->appendImageData({file, pictures_.holder()});
}

void CCFigureLayer::perLoadImageCallback(const CCImageDecodeData& request)
{
    initWithPlist(request.fileName);
}

// Turns a file name back into the kind of picture and draws it; a name that was not requested here
// is ignored.
void CCFigureLayer::initWithPlist(const std::string& file)
{
    const auto found = std::ranges::find_if(preloads_, [&](const auto& entry) { return entry.second == file; });
    if (found == preloads_.end())
        return;
    auto* texture = engine::textureCache().find(file);
    switch (found->first) {
    case kFire: {
        const SheetFrames sheet("roleinfo/fire.plist", texture);
        const auto frames = sheet.numbered("fire{:02}.png", 1, kFireFrames);
        auto* fire = ui::add(content_, engine::Sprite::create(),
                             {.at = {content_->width() / 2, content_->height() - 28}, .scale = 1.3f});
        // The 15 frames last 0.1 seconds each, so the fire repeats every 1.5 seconds. Without
        // frames the sprite stays blank, and no animation is made from an empty list.
        if (!frames.empty())
            fire->runAction(act::repeatForever(act::animate(engine::Animation::create(frames, kFrameSeconds))));
        break;
    }
    case kFlash: {
        const SheetFrames sheet("roleinfo/rwtx.plist", texture);
        const auto frames = sheet.numbered("rwtx{}.png", 1, kFlashFrames);
        auto* flash = ui::add(content_, engine::Sprite::create(), {.at = Vec2{147, 252} * 1.3f, .z = 1});
        flash->setScaleX(1.6f);
        // Plays once, 13 frames in 1.3 seconds, and then hides, so the last frame does not stay
        // over the figure.
        if (!frames.empty())
            flash->runAction(
                act::sequence({act::animate(engine::Animation::create(frames, kFrameSeconds)), act::hide()}));
        break;
    }
    case kRolePicture:
        selectRole(rolePicture_);
        break;
    }
}

void CCFigureLayer::selectRole(int index)
{
    figure_->removeAllChildren();
    auto* skeleton = engine::Skeleton::create(fmt::format("role/role_{}/create.json", index),
                                              fmt::format("role/role_{}/create.atlas", index), 0.5f);
    // Without its skeleton files the role is simply not drawn; the rest of the layer does not
    // depend on it.
    if (!skeleton)
        return;
    skeleton->play("animation", true);
    ui::add(figure_, skeleton, {.at = {0, 25}, .scale = 0.5f});
}
