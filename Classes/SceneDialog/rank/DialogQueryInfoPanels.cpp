// The query view's panels: the role with its figure, equipment and active skills, or a pet with its figure, stars and
// innate skill; and the skill tabs of both.

#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/CCMenuExt.h"
#include "ControlExt/CCObjectNum.h"
#include "ControlExt/CCRichText.h"
#include "ControlExt/Decorations.h"
#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "SceneDialog/rank/DialogQueryInfo.h"
#include "dialogs/pets/DialogPetFeatureDesc.h"
#include "dialogs/role/CCSkillItem.h"
#include "dialogs/role/DialogSkillDesc.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"
#include "gamebase/GameComm.h"
#include "gamebase/Text.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/loading/CCImageDecode.h"
#include "logic/battle/VXGameMonsterMgr.h"
#include "logic/battle/VXGameSkillMgr.h"
#include "logic/items/VXGameArtcilesJewelry.h"
#include "logic/items/VXGameArticlesEquip.h"
#include "logic/items/VXGameArticlesEquipLevel.h"
#include "logic/items/VXGameArticlesMgr.h"
#include "logic/query/VXGameQueryInfoMgr.h"
#include "particles/ParticleEffect.h"
#include "skeleton/Skeleton.h"

#include <cmath>

namespace act = engine::act;
using engine::Size;
using engine::Vec2;

namespace {

// Pairs with formatText("%s:%d") on the role's panel; a pet's level line uses a literal "Lv"
// instead.
constexpr TextId kLevel{103};
// First of a run of class names. initPetInfo adds the monster's class number to it, so class 2
// reads text 495.
constexpr TextId kClassFirst{493};
constexpr TextId kLocked{880};
constexpr TextId kFeilv{1182};
// Base of a run in the help table. The pet's element number is added to it, so element 3 reads
// entry 23.
constexpr TextId kElementHelp{20, TextTable::Help};

// Factor for lengths written in smaller design units. Numbers without it are already in panel
// units, so check which kind a value is before moving it.
constexpr float kScale = 1.3f;
// The frames are drawn small enough that the jewellery row stays below the lowest row of equipment, and the right
// column on the panel; the icons on them keep their own scale.
constexpr float kSlotScale = 0.72f;
// Passed to the skeleton loader alone; the node that holds the figure has no scale of its own.
constexpr float kFigureLoadScale = 0.5f;
// Comes to 410.8 by 325. The height also decides where skillFrame splits the page, so a change
// here moves both boxes and the heading.
constexpr Size kSkillMenu{316 * kScale, 250 * kScale};
// Comes to 410.8 by 318.5, which puts the split on the pet's page 6.5 lower than on the role's.
constexpr Size kPetSkillMenu{316 * kScale, 245 * kScale};
// Distance between the centres of two rows of cells. It is a fixed number, not taken from the
// cell's height, so taller cells need a larger step.
constexpr float kSkillRowStep = 180.7f;
constexpr float kPetSkillRowStep = 162.5f;
constexpr Size kSkillDesc{290 * kScale, 120 * kScale};
constexpr Size kPetSkillText{315 * kScale, 40 * kScale};
// The skill menus stand this far above the page's foot, and their first row this far below their top.
constexpr float kMenuFoot = 8;
// Upper limit on the entries read from the front of the record's skill list, not on the buttons
// drawn.
constexpr int kActiveSkills = 4;
// Frames are looked up as 0.png to 19.png; a longer animation would lose its tail.
constexpr int kMostFrames = 20;
constexpr int kSlowPet = 9021;
constexpr int kGlowingPet = 9020;
// Slots 0 to 5 hold equipment and 6 to 10 hold jewellery. The two groups differ in position, in
// where the picture comes from and in the light effect.
constexpr int kJewelFirst = 6;
// Must stay below kEquipZ. The figure can be added after the equipment, so the order of adding
// can't be relied on to keep the frames in front.
constexpr int kFigureZ = 1;
constexpr int kEquipZ = 2;
constexpr engine::Color kYellow{255, 255, 0};
constexpr engine::Color kBrown{93, 61, 9};

// Turns design units into panel units: scaled(100, 50) gives 130 by 65.
Vec2 scaled(float x, float y)
{
    return {x * kScale, y * kScale};
}

Vec2 petPoint(int kind)
{
    switch (kind) {
    case 9003:
        return scaled(145, 140);
    case 9006:
        return scaled(175, 120);
    case 9007:
        return scaled(150, 140);
    case 9009:
        return scaled(175, 145);
    case 9012:
    case 9024:
        return scaled(175, 140);
    case 9020:
        return scaled(155, 157);
    case 9021:
    case 9023:
        return scaled(175, 107);
    case 9022:
        return scaled(175, 105);
    default:
        return scaled(175, 157);
    }
}

// Gives the lower left corner of a slot's frame. Slots 0 to 2 go down the left side, 3 to 5 down
// the right, and the rest run along the row below. Slot 4 gives 290 by 260 design units, or 377 by
// 338 on the panel; slot 10 gives 267 by 145, or 347.1 by 188.5.
Vec2 slotPoint(int slot)
{
    if (slot < 3)
        return scaled(38, 330 - 70.0f * slot);
    if (slot < kJewelFirst)
        return scaled(290, 330 - 70.0f * (slot - 3));
    return scaled(7 + 65.0f * (slot - kJewelFirst), 145);
}

} // namespace

// Empties the panel for the next role or pet, sparing the formation button's menu. It also drops
// the listener of a figure that was asked for and marks the figure as absent, so both start afresh
// with the new contents.
void DialogQueryInfo::clearPanel()
{
    // The nodes are gathered first because removing one changes the list of children, which must
    // not happen while that list is being walked.
    std::vector<engine::Node*> old;
    for (const auto& child : panel_->children())
        if (child.get() != formation_)
            old.push_back(child.get());
    for (auto* node : old)
        node->removeFromParent();
    // This strip belongs to both views but was removed with the other children, so it is put back
    // each time.
    ui::sprite(panel_, "roleinfo/jn_s.png", {.at = {30, 83}, .anchor = ui::kBottomLeft});
    figureLoad_.reset();
    figureShown_ = false;
}

// Shared by the role's and the pet's panel. The caption ends at the middle of the panel and the
// number begins 6 to the right of it, so a longer number grows to the right and the caption stays
// in place.
void DialogQueryInfo::addFightValue(int value)
{
    const auto [width, height] = panel_->size();
    ui::sprite(panel_, "roleinfo/txt_zdl1.png", {.at = {width / 2, height - 20}, .anchor = ui::kRight});
    ui::add(panel_, CCObjectNum::create("roleinfo/zl0.png", value),
            {.at = {width / 2 + 6, height - 30}, .anchor = ui::kLeft});
}

// Fills the panel from the record. It removes nothing itself, so the panel has to be cleared
// beforehand or the old contents would show through.
void DialogQueryInfo::initPlayerInfo()
{
    const auto& info = record();
    const auto [width, height] = panel_->size();
    addFightValue(info.fightValue);
    auto* name = CCLableWithStroke::create(info.nickname, GameComm::getFontName(), 20);
    ui::add(panel_, name, {.at = {width / 2, height - 55}, .anchor = ui::kMiddle});
    float y = height - 80;
    // The line is optional and the level moves up when it is absent: the level stands at height -
    // 104 below it, or at height - 80 without it.
    if (info.feilv > 0) {
        ui::label(panel_, formatText("%s:%d", text(kFeilv), info.feilv),
                  {.size = 20, .color = kYellow, .at = {width / 2, y}, .anchor = ui::kMiddle});
        y -= 24;
    }
    ui::label(panel_, formatText("%s:%d", text(kLevel), info.level),
              {.size = 20, .color = kYellow, .at = {width / 2, y}, .anchor = ui::kMiddle});
    addPlayerFigure();
    addEquipment();
    addActiveSkills();
}

// Runs once or twice for a first showing. If the picture isn't in the texture cache yet, the first
// run asks the image loader for it and returns, and onFigureLoaded calls the method again to build
// the skeleton. Later showings build it at once.
void DialogQueryInfo::addPlayerFigure()
{
    const std::string picture = formatText("role/role_%d/create.png", headPicture_);
    // The flag is cleared before the request goes out, so the second run skips this branch
    // whatever the cache holds. Without that, a picture that failed to arrive would be asked for
    // again and again.
    if (firstFigure_ && !engine::textureCache().find(picture)) {
        firstFigure_ = false;
        figureLoad_ = std::make_unique<LoadListener>(MakeDelegate(this, &DialogQueryInfo::onFigureLoaded));
        CCImageDecode::shareCCImageDecode()->appendImageData({picture, figureLoad_->holder()});
        return;
    }
    firstFigure_ = false;
    // The jewellery row, drawn above it, stands across the figure's legs.
    auto* holder = ui::node(panel_, {.tag = kFigureTag, .at = scaled(170, 100), .z = kFigureZ});
    if (auto* figure = ui::add(holder, engine::Skeleton::create(formatText("role/role_%d/create.json", headPicture_),
                                                                formatText("role/role_%d/create.atlas", headPicture_),
                                                                kFigureLoadScale)))
        figure->play("animation", true);
    figureShown_ = true;
}

// The picture itself is not needed here, because addPlayerFigure builds the paths again from
// headPicture_. The check on shown_ keeps the role's figure off a pet's panel when the user has
// switched heads during the load.
void DialogQueryInfo::onFigureLoaded(const CCImageDecodeData& /*picture*/)
{
    if (shown_ == kPlayerMode)
        addPlayerFigure();
}

// Draws a frame for each slot, then puts an icon button on those that have something to show. An
// entry's index in the record is its slot, and each continue below leaves the bare frame standing.
void DialogQueryInfo::addEquipment()
{
    const auto& equipment = record().equipment;
    for (int slot = 0; slot < kEquipSlots; ++slot) {
        // Above the figure, which may arrive later from the image loader.
        auto* frame = ui::sprite(panel_, "commFrame/bg_waepon.png",
                                 {.at = slotPoint(slot), .anchor = ui::kBottomLeft, .z = kEquipZ, .scale = kSlotScale});
        // The record may list fewer entries than there are slots, so the size is checked before
        // the entry is read. An article id of 0 marks an empty slot.
        if (slot >= std::ssize(equipment) || equipment[slot].articleId == 0)
            continue;
        const auto& entry = equipment[slot];
        std::string picture;
        // Equipment takes its picture from the template for the entry's level, while jewellery
        // carries the picture in its own data.
        if (slot < kJewelFirst) {
            const auto* equip = findTemplate<VXGameArticlesEquip>(entry.articleId);
            const auto* level = equip ? equip->GetEquipLevel(entry.level) : nullptr;
            if (!level)
                continue;
            picture = formatText("equip/%s.png", level->image);
        } else {
            // A jewel is shown just in the slot its own part index names. An entry for part 7
            // found at index 8 is passed over.
            if (entry.partIndex != slot)
                continue;
            // The cast gives null both for an entry without data and for data of another type, so
            // one test covers the two.
            const auto* jewel = dynamic_cast<const VXGamePlayerArticlesJewelryData*>(entry.data.get());
            if (!jewel)
                continue;
            picture = formatText("equip/%s.png", jewel->getImage());
            // Five or more values earn the j.png corner mark, three or four the y.png mark, and
            // fewer none.
            const int values = jewel->getFightSpanValueCount();
            if (values >= 3)
                ui::sprite(frame, values >= 5 ? "roleinfo/j.png" : "roleinfo/y.png",
                           {.at = {frame->width(), frame->height()}, .anchor = ui::kTopRight, .z = 2});
        }
        // The tap handler keeps this bare pointer, so the record's entry has to stay alive and in
        // place for as long as the button does.
        const auto* data = entry.data.get();
        // The button is a child of the shrunken frame, so its scale divides the frame's out again:
        // 1.3 / 0.72 is about 1.81, and 1.81 times 0.72 shows the icon at 1.3.
        auto* button = ui::button(frame, {.skin = {picture, picture},
                                          .at = frame->size().center(),
                                          .scale = kScale / kSlotScale,
                                          .priority = menuPriority() - 1,
                                          .sound = ui::Sound::Click,
                                          .onTap = [this, data] {
                                              auto* popup = CCArticlesInfoLayer::createNonConstInfo(
                                                  level() + 1, data, CCArticlesInfoLayer::kOtherPlayer, false, false);
                                              if (!popup)
                                                  return;
                                              // The popup and the panel's width are centred as one
                                              // pair. With 1136 visible, a panel of 400 and a
                                              // popup of 300, x becomes 218. The popup gets its
                                              // place here without a parent and is handed to the
                                              // main layer afterwards.
                                              const Size visible = engine::winSize();
                                              ui::add(nullptr, popup,
                                                      {.at = {(visible.width - panel_->width() - popup->width()) / 2,
                                                              (visible.height - popup->height()) / 2}});
                                              GameComm::addDialogSceneToMainLayer(popup);
                                          }});
        // The light depends on the entry's level and is added to equipment alone; jewellery has
        // its corner mark instead.
        if (slot < kJewelFirst)
            ui::add(button, CCEquipLight::create(button->size(), entry.level), {.at = button->size().center()});
    }
}

// Draws a row of buttons from the first four entries of the skill list. An entry that is unknown
// or not of type 1 is skipped and nothing is taken from further down the list in its place, so
// fewer than four buttons may appear.
void DialogQueryInfo::addActiveSkills()
{
    const auto& skills = record().skills;
    float x = 52;
    const auto count = std::min<std::ptrdiff_t>(kActiveSkills, std::ssize(skills));
    for (int i = 0; i < count; ++i) {
        const auto [skillId, skillLevel] = skills[i];
        const auto* skill = VXGameSkillMgr::getInstance()->findSkillItem(skillId);
        if (!skill || skill->getSkillType() != 1)
            continue;
        // A skill at level 0 is still drawn, but its button is disabled, so the description can't
        // be opened. The lock is laid over it below.
        auto* button = ui::button(panel_, {.skin = {"commFrame/bg_skill.png", "commFrame/bg_skill.png"},
                                           .size = {80, 80},
                                           .enabled = skillLevel != 0,
                                           .at = {x, 45},
                                           .priority = menuPriority() - 1,
                                           .sound = ui::Sound::Click});
        // The id is copied into the handler, which therefore doesn't depend on the skill list
        // later. The description opens 52 to the left of the button's origin and 39 above it.
        button->setCallback(ui::withSound(ui::Sound::Click, [this, id = skillId](engine::MenuItem& item) {
            const Vec2 corner = item.toWorld({}) + Vec2{-40 * kScale, 30 * kScale};
            ui::add(this, DialogSkillDesc::create(level() + 1, 0, id, 0, -1, 0), {.at = corner, .z = 2});
        }));
        const std::string background = formatText("skill/%d.png", GameComm::getSkillBgType(skill->getImage()));
        ui::add(button, CCCombExtSprite::create(background, formatText("skill/%s.png", skill->getImage())),
                {.at = button->size().center(), .scale = kScale});
        if (skillLevel == 0) {
            auto* lock = ui::sprite(button, "roleinfo/sbg.png",
                                    {.stretch = {46 * kScale, 46 * kScale}, .at = button->size().center()});
            ui::sprite(lock, "roleinfo/skilllock.png", {.at = lock->size().center()});
        }
        // Reached just for a drawn button, so skipped entries leave no gap. The step is floored to
        // 106, which puts the centres at 52, 158, 264 and 370.
        x += std::floor(106.6f);
    }
}

// Builds the pet's panel in two parts. Figure, stars, fight value, name and level come from the
// pet's own record; class, innate skill and feature come from the monster type of the same id.
void DialogQueryInfo::initPetInfo(const VXGamePlayerPetInfo& pet)
{
    const auto [width, height] = panel_->size();
    addPetFigure(pet.petId);
    ui::add(panel_, CCStar::create(pet.quality, "equip/X2.png"),
            {.at = {width / 2, height - 60}, .anchor = ui::kMiddle});
    addFightValue(pet.fightValue);
    const auto* type = VXGameMonsterMgr::getInstance()->findMonsterType(pet.petId);
    // The name is made first because its width is known just then. The level ends 6 to the left of
    // its box and the class begins 6 to the right, so the three keep their spacing for a name of
    // any length.
    auto* name = ui::label(panel_, pet.nickname, {.size = 20, .at = {width / 2, height - 85}, .anchor = ui::kMiddle});
    ui::label(panel_, formatText("Lv:%d", pet.level),
              {.size = 20, .color = kYellow, .at = {name->box().x - 6, name->y()}, .anchor = ui::kRight});
    if (type)
        ui::label(panel_, formatText("(%s)", text(kClassFirst + type->monsterClass)),
                  {.size = 20, .color = kYellow, .at = {name->box().right() + 6, name->y()}, .anchor = ui::kLeft});
    // What follows leans on the monster type, so an unknown pet id ends the panel after the name
    // line.
    if (!type)
        return;
    // An id of 0 means no innate skill, and its corner of the panel stays empty.
    if (type->activeSkillId != 0) {
        const auto* skill = VXGameSkillMgr::getInstance()->findSkillItem(type->activeSkillId);
        if (!skill)
            return;
        auto* frame = ui::sprite(panel_, "commFrame/bg_skill.png", {.at = scaled(40, 35), .anchor = ui::kBottomLeft});
        ui::sprite(frame, formatText("skill/%s.png", skill->getImage()), {.at = frame->size().center()});
        ui::label(panel_, skill->getName(),
                  {.size = 24,
                   .color = {255, 242, 214},
                   .at = {frame->box().right() + 8, frame->box().top() - 4},
                   .anchor = ui::kTopLeft});
        // Starts 32 below the frame's top, under the name, which starts 4 below it in size 24.
        ui::richText(panel_, skill->getDesc(),
                     {.size = 18,
                      .box = {312, 60},
                      .at = {frame->box().right() + 8, frame->box().top() - 32},
                      .anchor = ui::kTopLeft});
    }
    // Middle line of the column at the right edge. The two buttons are 62 high with centres 70
    // apart, which leaves 8 between them, and the text at height - 110 stands just above the upper
    // one.
    const float right = width - 40;
    ui::button(panel_,
               {.skin = {formatText("pet/type%d.png", type->feature), formatText("pet/type%d.png", type->feature)},
                .size = {62, 62},
                .at = {right, height - 150},
                .priority = menuPriority() - 1,
                .sound = ui::Sound::Click,
                .onTap = [this, desc = type->featureDesc](engine::MenuItem& item) {
                    ui::add(this, DialogPetFeatureDesc::create(level() + 1, desc, item.toWorld({})), {.z = 2});
                }});
    if (pet.feilv > 0)
        ui::label(panel_, formatText("%s:%d", text(kFeilv), pet.feilv),
                  {.size = 18, .color = {255, 0, 0}, .at = {right, height - 110}, .anchor = ui::kMiddle});
    // An element of 0 gets no button. Any other value serves three times: as the number of the
    // picture, as the button's tag and as the offset into the help texts.
    if (pet.wuxing != 0) {
        auto* element =
            ui::button(panel_, {.skin = {formatText("pet/%d.png", pet.wuxing), formatText("pet/%d.png", pet.wuxing)},
                                .size = {62, 62},
                                .tag = pet.wuxing,
                                .at = {right, height - 220},
                                .priority = menuPriority() - 1,
                                .sound = ui::Sound::Click});
        element->setCallback(ui::withSound(ui::Sound::Click, [this, wuxing = pet.wuxing](engine::MenuItem& item) {
            ui::add(this, DialogPetFeatureDesc::create(level() + 1, text(kElementHelp + wuxing), item.toWorld({})),
                    {.z = 2});
        }));
    }
}

// Plays the pet's frames in an endless loop, standing on the point petPoint gives. The sprite is
// placed before the frames are known and stays without a picture if none are found.
void DialogQueryInfo::addPetFigure(int kind)
{
    auto* figure = ui::add(panel_, engine::make<engine::Sprite>(),
                           {.at = petPoint(kind), .anchor = ui::kBottom, .z = 1, .scale = kScale});
    const std::string sheet = formatText("monster/monster_%d/%d.plist", kind, kind);
    auto& cache = engine::frameCache();
    // The frame names hold no pet kind, so 0.png of one sheet has the same name as 0.png of the
    // next. The sheet is therefore loaded just for the lookup and unloaded straight after, while
    // the gathered frames stay in use.
    cache.loadSheet(sheet);
    const auto frames = cache.numbered([](int n) { return formatText("%d.png", n); }, 0, kMostFrames - 1);
    cache.unloadSheet(sheet);
    if (frames.empty())
        return;
    figure->setFrame(frames.front());
    // Kind 9021 is given a longer delay, 0.25 against 0.15 for the others, and so moves more
    // slowly.
    figure->runAction(act::repeatForever(act::animate(frames, kind == kSlowPet ? 0.25f : 0.15f)));
    if (kind == kGlowingPet) {
        if (auto* glow = engine::ParticleEffect::create("NewParticles/pet9020_dj_1.p")) {
            // As a child of the figure the glow shares its position and scale. It sits at the
            // bottom middle of the first frame.
            ui::add(figure, glow, {.at = {frames.front()->size().width / 2, 0}});
            glow->start();
        }
    }
}

// Builds the background shared by both skill pages and returns it for the caller to fill. The
// height of the cells' menu decides the split; petMode just picks the heading's picture. The frame
// covers the page from its lower left corner, so positions in one hold in the other.
engine::Node* DialogQueryInfo::skillFrame(bool petMode, float menuHeight)
{
    const Size size = page_->size();
    // The lower box holds the cells' menu, and the heading stands on its top edge.
    const float lowerTop = kMenuFoot + menuHeight;
    // The lower box ends at lowerTop and the upper one begins here, 7 higher, with the heading
    // centred on this line. For the role's menu of 325 these are 333 and 340.
    const float headingY = lowerTop + 7;
    auto* frame = ui::panel(page_, "commFrame/bg_bottom.png",
                            {.size = size, .insets = {20, 20, 20, 20}, .anchor = ui::kBottomLeft});
    ui::cornerFlowers(*frame);
    ui::panel(frame, "commFrame/main_bg_6.png",
              {.size = {size.width - 12, size.height - 8 - headingY},
               .insets = {12, 12, 12, 12},
               .at = {size.width / 2, size.height - 8},
               .anchor = ui::kTop});
    ui::panel(frame, "commFrame/main_bg_5.png",
              {.size = {size.width - 12, lowerTop - 4},
               .insets = {12, 12, 12, 12},
               .at = {size.width / 2, 4},
               .anchor = ui::kBottom});
    auto* heading = ui::sprite(frame, "roleinfo/titlebg.png", {.at = {size.width / 2, headingY}});
    ui::sprite(heading, petMode ? "roleinfo/bdjn.png" : "roleinfo/zdjn.png", {.at = heading->size().center()});
    return frame;
}

// Lays out the role's skills four to a row, with the chosen skill's name and description above.
// Both texts start empty and are written by the cells' tap handler alone.
void DialogQueryInfo::buildPlayerSkills()
{
    auto* frame = skillFrame(false, kSkillMenu.height);
    const Size size = page_->size();
    auto* plate = ui::panel(frame, "commFrame/titlebg.png",
                            {.size = {200, 28}, .insets = {20, 8, 20, 8}, .at = {size.width / 2, size.height - 20}});
    auto* name = ui::label(
        plate, "",
        {.size = 22, .color = kBrown, .tag = kSkillNameTag, .at = plate->size().center(), .anchor = ui::kMiddle});
    ui::sprite(frame, "roleinfo/line2.png",
               {.stretch = {size.width - 30, 0}, .at = {size.width / 2, size.height - 38}});
    auto* desc = ui::richText(frame, "",
                              {.size = 20,
                               .box = kSkillDesc,
                               .tag = kSkillDescTag,
                               .at = {(size.width - kSkillDesc.width) / 2, size.height - 42},
                               .anchor = ui::kTopLeft});

    auto* menu = ui::menu<CCMenuSimple>(
        frame,
        {.size = kSkillMenu, .at = {(size.width - kSkillMenu.width) / 2, kMenuFoot}, .priority = menuPriority() - 1});
    engine::MenuItem* first = nullptr;
    const auto& skills = record().skills;
    for (int i = 0; i < std::ssize(skills); ++i) {
        // The handler holds plain pointers to the two texts. They hang on the same frame as the
        // menu, so they must be removed together with it and not before.
        auto* item = CCSkillItem::create(
            [name, desc](engine::MenuItem& tapped) {
                ui::play(ui::Sound::Click);
                const auto* owned = static_cast<CCSkillItem&>(tapped).roleSkill();
                if (!owned)
                    return;
                // The name depends on the skill alone, the description on skill and level. Each is
                // looked up separately, and a missing one blanks its own text so that nothing of
                // the previous skill is left.
                const auto* skill = VXGameSkillMgr::getInstance()->findSkillItem(owned->skillId);
                const auto* upgrade = VXGameSkillMgr::getInstance()->findUpgradeSkillItem(owned->skillId, owned->level);
                name->setText(skill ? skill->getName() : "");
                desc->setText(upgrade ? upgrade->desc : "");
            },
            CCSkillItem::kRoleSkill, skills[i]);
        // Taking 2 off the width lets neighbouring cells overlap by that much. With an item 104
        // wide the centres in a row are 51, 153, 255 and 357.
        const float cellWidth = item->width() - 2;
        // Cells are placed by their centres, from the top down. Index 5 lands in the second column
        // of the second row, because 5 % 4 is 1 and 5 / 4 is 1.
        ui::add(menu, item,
                {.at = {cellWidth / 2 + cellWidth * (i % 4),
                        kSkillMenu.height - kMenuFoot - item->height() / 2 - kSkillRowStep * (i / 4)}});
        if (!first)
            first = item;
    }
    // Selecting marks the cell and activating runs its handler, which fills the texts for the
    // first time. With no skills both steps are skipped and the texts stay empty.
    if (first) {
        menu->select(first);
        first->activate();
    }
}

// Unlike the role's page, this one shows a fixed number of cells, filled or not. A tap writes the
// skill's book description above them; empty cells can't be tapped.
void DialogQueryInfo::buildPetSkills(const VXGamePlayerPetInfo& pet)
{
    auto* frame = skillFrame(true, kPetSkillMenu.height);
    const Size size = page_->size();
    auto* bookText = ui::richText(frame, "",
                                  {.size = 22,
                                   .box = kPetSkillText,
                                   .tag = kPetSkillTextTag,
                                   .at = {(size.width - kPetSkillText.width) / 2, size.height - 16},
                                   .anchor = ui::kTopLeft});
    auto* menu = ui::menu<CCMenuSimple>(frame, {.size = kPetSkillMenu,
                                                .at = {(size.width - kPetSkillMenu.width) / 2, kMenuFoot},
                                                .priority = menuPriority() - 1});
    engine::MenuItem* first = nullptr;
    for (int i = 0; i < VXGamePlayerPetInfo::kPassiveSkillCount; ++i) {
        const auto [skillId, skillLevel] = pet.passiveSkills[i];
        std::optional<CCSkillItem::Record> cell;
        // An id of 0 leaves the optional without a value, and the cell is then created without a
        // record.
        if (skillId != 0)
            cell = VXGamePetData::SkillCell{.index = i, .skillId = skillId, .skillLevel = skillLevel, .open = true};
        // Id and level are copied, so the handler needs nothing of the pet once the page is built.
        auto* item = CCSkillItem::create(
            [bookText, skillId, skillLevel](engine::MenuItem&) {
                ui::play(ui::Sound::Click);
                bookText->setText(VXGameArticlesMgr::getPetSkillBookDesc(skillId, skillLevel).value_or(""));
            },
            CCSkillItem::kPetCell, cell);
        const float cellWidth = item->width() - 2;
        ui::add(menu, item,
                {.at = {cellWidth / 2 + cellWidth * (i % 4),
                        kPetSkillMenu.height - kMenuFoot - item->height() / 2 - kPetSkillRowStep * (i / 4)}});
        if (skillId == 0) {
            item->setEnabled(false);
            // Among empty cells, those from the pet's quality upwards are locked. With quality 3,
            // indexes 0 and 1 are open and index 2 is locked, since 2 + 1 >= 3. A cell that holds
            // a skill is never tested.
            if (i + 1 >= pet.quality) {
                auto* lock = ui::sprite(item, "roleinfo/sbg.png", {.at = item->size().center()});
                ui::sprite(lock, "roleinfo/skilllock.png", {.at = lock->size().center()});
                ui::label(item, text(kLocked),
                          {.size = 18, .color = kBrown, .at = {item->width() / 2, 4}, .anchor = ui::kBottom});
            }
        } else if (!first) {
            // The first filled cell is remembered, which need not be the one at index 0.
            first = item;
        }
    }
    // A pet without passive skills has nothing to select, and the text above the cells stays
    // empty.
    if (first) {
        menu->select(first);
        first->activate();
    }
}
