/*
 * Draws the board that the formation dialogs share: side tabs, a slanted grid of stages, a panel
 * of effects and a strip of pets. Subclasses supply the records through findSlot, the figures
 * through createFigure, and the redrawing in onClickLeftTab. The panels must be built first, then
 * the tabs; the chosen tab decides the kind of formation, on which the number of stages and their
 * slots depend. Within a redraw, initArea has to precede showEffects, because the effects also
 * caption the stage buttons.
 */
#include "dialogs/formation/FormationBoard.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/CCObjectNum.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Sheets.h"
#include "dialogs/formation/PetControls.h"
#include "gamebase/Rows.h"
#include "logic/battle/VXGameSkillMgr.h"
#include "logic/pets/VXGameAreaMgr.h"
#include "skeleton/Skeleton.h"

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr char kSheet[] = "area/areaRes.plist";

constexpr TextId kSoloCaption{1161};
constexpr TextId kTeamCaption{1162};
constexpr TextId kNoPets{1181};

// The index is the stage as shown, from 0, and the value is the slot in the records. The first
// solo stage shows slot 7 and the eighth slot 0; the first team stage shows slot 2.
constexpr int kSoloSlots[] = {7, 6, 8, 4, 3, 5, 1, 0, 2};
constexpr int kTeamSlots[] = {2, 1, 0};

constexpr int kStageAreaTag = 40600;
// createEffectEntry finds a stage's caption by this tag to fill in its text.
constexpr int kCaptionTag = 50952;
constexpr engine::Color kFixedEffectColor{42, 147, 1};
constexpr engine::Color kRandomEffectColor{227, 37, 0};

// The two tables differ in length, so one branch is made a span explicitly and the other converts
// to it. Any kind but solo gets the team's table.
std::span<const int> slotsOf(int kind)
{
    return kind == VXGameAreaMgr::kSolo ? std::span<const int>(kSoloSlots) : kTeamSlots;
}

} // namespace

FormationBoard::FormationBoard(int level) : DialogSceneComm(level)
{
    // Loaded here because initPanels already takes its pictures from the sheet.
    engine::frameCache().loadSheet(kSheet);
}

FormationBoard::~FormationBoard()
{
    engine::frameCache().unloadSheet(kSheet);
}

// A fight in between has emptied the caches.
void FormationBoard::onEnter()
{
    engine::frameCache().loadSheet(kSheet);
    DialogSceneComm::onEnter();
}

// Stage numbers count from 1 here, unlike the stage indices elsewhere. Solo stage 1 gives slot 7,
// team stage 3 gives slot 0, and a number beyond the table, such as 4 for a team, gives -1.
int FormationBoard::matchAreaIndex(int kind, int stageNumber)
{
    const auto slots = slotsOf(kind);
    const int* slot = rowAt(slots, stageNumber - 1);
    return slot ? *slot : -1;
}

// Everything but the team's tab counts as solo, including the time before a tab is chosen.
int FormationBoard::getCurZfType() const
{
    return leftTab_ == kTeamTab ? VXGameAreaMgr::kTeam : VXGameAreaMgr::kSolo;
}

int FormationBoard::stageCount() const
{
    return static_cast<int>(slotsOf(getCurZfType()).size());
}

// 0 stands both for a slot without a record and for one without a pet.
int FormationBoard::petOn(int stage) const
{
    const VXGameAreaData* record = findSlot(slotOf(stage));
    return record ? record->petSeqId : 0;
}

// Null until initArea has built the menu, so callers have to check.
engine::MenuItem* FormationBoard::stageButton(int stage) const
{
    return stages_ ? stages_->childByTag<engine::MenuItem>(kFirstStageTag + stage) : nullptr;
}

bool FormationBoard::initPanels()
{
    if (!initSelf("area/area_title.png", true, {890, 615}))
        return false;

    const auto [width, height] = content().size();
    const engine::Rect ground =
        ui::sheetSprite(content(), "area_bg.png", {.at = {width - 5, height - 8}, .anchor = ui::kTopRight})->box();
    // The lowest 80 points of the ground are left out, and the stage area begins above them.
    stageArea_ = ui::node(content(),
                          {.size = ground.size() - Size{0, 80}, .tag = kStageAreaTag, .at = {ground.x, ground.y + 80}});
    // The panel's middle is at height 73, so it reaches from 8 to 138.
    bottom_ = addPanel({568, 130}, {ground.center().x, 8 + 130 / 2}, 16);
    info_ = addPanel({290, 552}, {290 / 2 + 6, height / 2}, 10);
    return true;
}

// Returns the inner node, not the frame, so children are placed within the inset. The inset is the
// total for both sides: 568 by 130 with 16 leaves 552 by 114, a margin of 8 all round.
Node* FormationBoard::addPanel(Size size, Vec2 middle, float inset)
{
    Node* panel = ui::sheetPanel(content(), "area_kuang.png", size, {.at = middle});
    ui::sheetSprite(panel, "area_leftF.png", {.at = {8, 8}, .anchor = ui::kBottomLeft});
    ui::sheetSprite(panel, "area_rightF.png", {.at = {size.width - 8, 8}, .anchor = ui::kBottomRight});
    return ui::node(panel, {.size = size - Size{inset, inset}, .at = ui::kCentered});
}

// leftTabs_ is set before a tab is activated, since that leads into onClickLeftTab. A startTab out
// of range is clamped, so 5 opens the team's tab and -2 the solo one; this counts on kTeamTab
// following kSoloTab directly.
void FormationBoard::initLeftTab(int startTab, bool sounds)
{
    leftTabs_ = addTabMenu(-45);
    fillTabMenu(*leftTabs_, true, {{kSoloTab, kSoloCaption}, {kTeamTab, kTeamCaption}}, sounds,
                [this](int tag) { onClickLeftTab(tag); });
    ui::activateTab(*leftTabs_, kSoloTab + std::clamp(startTab, 0, 1));
}

engine::Menu* FormationBoard::addTabMenu(float x)
{
    return ui::menu<CCMenuSimple>(content(), {.size = Size{74.1f, content().height() - 13}, .at = {x, -10}});
}

// Earlier tabs are removed first, so the same menu can be filled again with others. Tabs run
// downwards from the top, 5 points apart, spaced by the size of the unselected picture.
void FormationBoard::fillTabMenu(engine::Menu& menu, bool leftSide, const std::vector<SideTab>& tabs, bool sounds,
                                 std::function<void(int)> onSelect)
{
    const ui::Skin skin = leftSide ? ui::Skin{"commBtn/Rtab_s.png", "commBtn/Rtab_n.png"} : ui::kSideTab.swapped();
    const Size tab = ui::pictureSize(skin.normal);
    ui::TabsOptions options{.skin = skin,
                            .fontSize = 26,
                            .color = {57, 34, 14},
                            .captionBox = {25, 35},
                            .first = {leftSide ? menu.width() / 2 - 10 : tab.width / 2, menu.height() - tab.height / 2},
                            .step = {0, -tab.height - 5},
                            .sound = sounds ? ui::Sound::Tab : ui::Sound::None,
                            .onSelect = std::move(onSelect)};
    for (const auto& [tag, caption] : tabs)
        options.tabs.push_back({tag, text(caption)});
    menu.removeAllChildren();
    ui::tabs(menu, options);
}

void FormationBoard::initArea()
{
    // This also removes the old stages_ menu, so the pointer is replaced at once.
    stageArea_->removeAllChildren();
    stages_ = ui::menu<CCMenuSelectEffect>(
        stageArea_, {.size = stageArea_->size(), .tag = kFirstStageTag, .priority = contentPriority()});
    // The three stages of a team fill the middle row.
    const bool solo = getCurZfType() == VXGameAreaMgr::kSolo;
    // Solo stages 0 to 8 take positions 1 to 9; team stages 0, 1 and 2 take 2, 5 and 8, which all
    // fall in row 1.
    for (int stage = 0; stage < stageCount(); ++stage)
        addStageToArea(stage, solo ? stage + 1 : 3 * stage + 2);
}

// The grid's positions count from 1, column by column.
void FormationBoard::addStageToArea(int stage, int gridPosition)
{
    auto* button = CCMenuItemImageWithSelectEff::create("area/area_bottom1.png", "area/area_bottom2.png", {},
                                                        [this](engine::MenuItem& item) { onClickBtn(item.tag()); });
    if (!button)
        return;
    const auto [width, height] = button->size();
    // Position 6 gives column 1 and row 2. Each row down is 130 lower and 35 further right, which
    // slants the grid: the rows lie at heights 293, 163 and 33.
    const int column = (gridPosition - 1) / 3;
    const int row = (gridPosition - 1) % 3;
    ui::add(
        stages_, button,
        {.tag = kFirstStageTag + stage, .at = {column * (width + 57) + 35 + 35 * row + width / 2, 293 - 130 * row}});

    // The glow is optional; without it the stage is still built.
    if (auto* glow = engine::Skeleton::create("area/eff_select.json", "area/eff_select.atlas")) {
        glow->play("animation", true);
        button->setSelectEff(glow, -2, button->center());
    }
    ui::sheetSprite(button, formatText("area_num%d.png", stage + 1),
                    {.at = {-5, height / 2 - 14}, .anchor = ui::kBottomRight});
    ui::sheetSprite(button, "area_bottom0.png", {.at = ui::kCentered, .z = -3});
    ui::panel(button, "comm/zbg.png", {.size = {120, 23}, .at = {width / 2, -7}, .anchor = ui::kBottom, .z = 1});
    // The green caption stands half on its dark bar and half on the light stage; a dark shadow carries it on both.
    ui::label(button, "",
              {.size = 18,
               .color = kFixedEffectColor,
               .shadow = true,
               .tag = kCaptionTag,
               .at = {width / 2, 4},
               .anchor = ui::kBottom,
               .z = 2});
    // placeFigure looks the button up by its tag, so the button must already be in the menu.
    placeFigure(stage, petOn(stage));
}

// The old figure goes first, so a stage never holds two. Without a pet the stage stays empty and
// the result is null, except in the role's slot, where createFigure is called whatever the petId.
Node* FormationBoard::placeFigure(int stage, int petId)
{
    engine::MenuItem* button = stageButton(stage);
    if (!button)
        return nullptr;
    button->removeChildByTag(kFigureTag);
    Node* figure = petId > 0 || slotOf(stage) == kRoleSlot ? createFigure(stage, petId) : nullptr;
    return figure ? ui::add(button, figure, {.tag = kFigureTag, .at = {button->width(), figure->height() - 15}, .z = 5})
                  : nullptr;
}

// Returns one entry for each stage, in stage order, so that a caller can add to them.
std::vector<Node*> FormationBoard::showEffects(std::string_view levelPicture, int level)
{
    info_->removeAllChildren();
    Node* sheet =
        ui::sheetPanel(info_, "area_numBg.png", {261, 487}, {.at = {info_->width() / 2, 5}, .anchor = ui::kBottom});
    const engine::Rect caption =
        ui::sheetSprite(info_, levelPicture,
                        {.at = {sheet->box().x, sheet->box().top() + 8}, .anchor = ui::kBottomLeft})
            ->box();
    auto* number = CCObjectNum::create("area/area_num.png", level);
    ui::add(info_, number,
            {.at = {caption.right() + 5 + number->width() / 2, caption.center().y + number->height() / 2}});

    std::vector<Node*> entries;
    for (int stage = 0; stage < stageCount(); ++stage)
        entries.push_back(createEffectEntry(stage, level));
    // An entry is a ninth of 485 high, so even nine solo entries just fill the view and there is
    // nothing to scroll.
    ui::scroll(sheet, ui::stack(entries), {.size = {260, 485}, .at = ui::kCentered, .priority = contentPriority()})
        ->setTouchEnabled(false);
    return entries;
}

// Also captions the stage.
Node* FormationBoard::createEffectEntry(int stage, int level)
{
    const VXGameAreaData* record = findSlot(slotOf(stage));
    // The fixed effect depends on the formation's level, the random one on its id alone. Without a
    // record or an effect the text is empty, which also wipes an old caption from the stage.
    const auto* fixed =
        record ? VXGameSkillMgr::getInstance()->findUpgradeSkillItem(record->fixedEffectId, level) : nullptr;
    const auto* random = record ? VXGameAreaMgr::getInstance()->getZfEffectItem(record->randomEffectId) : nullptr;
    const std::string fixedText = fixed ? fixed->desc : "";
    if (const Node* button = stageButton(stage))
        button->childByTag<engine::Label>(kCaptionTag)->setText(fixedText);

    Node* entry = ui::node(nullptr, {.size = Size{260, 485 / 9.f}});
    const float middle = entry->height() / 2;
    ui::sheetSprite(entry, formatText("area_positon%d.png", stage + 1), {.at = {3, middle}, .anchor = ui::kLeft});
    Node* strip = ui::sheetSprite(entry, "area_txtBg.png", {.at = {entry->width() - 3, middle}, .anchor = ui::kRight});
    // The first line rises above the strip onto the darker sheet, and reads there by its dark shadow.
    ui::label(strip, fixedText,
              {.size = 18,
               .color = kFixedEffectColor,
               .shadow = true,
               .at = {2, strip->height() + 5},
               .anchor = ui::kTopLeft});
    ui::label(strip, random ? random->name : "",
              {.size = 18, .color = kRandomEffectColor, .at = {2, 2}, .anchor = ui::kBottomLeft});
    return entry;
}

// Asks cellAt for the head of each position and whether to mark it as placed. Returns the first
// cell, or null when there are no pets; in that case no scroll view exists under kPetListTag
// either.
Node* FormationBoard::showPets(float y, int count, const std::function<PetCell(int, Size)>& cellAt)
{
    constexpr float kListX = 65;
    constexpr float kGap = 27;
    const float viewWidth = bottom_->width() - 70;
    ui::sheetSprite(bottom_, "area_petlist.png", {.at = {2, y}, .anchor = ui::kLeft, .z = 3});
    if (count == 0) {
        ui::label(bottom_, text(kNoPets), {.size = 24, .color = {87, 52, 0}, .at = {kListX + viewWidth / 2, y}});
        return nullptr;
    }

    Node* strip = ui::node(nullptr);
    for (int position = 0; position < count; ++position) {
        // The tag carries the position, and dropOffStage finds the cell under a dropped figure by
        // it.
        Node* cell =
            ui::sheetSprite(strip, "area_petBg.png", {.tag = kFirstCellTag + position, .anchor = ui::kBottomLeft});
        cell->setX(position * (cell->width() + kGap));
        // The strip ends at the right edge of the last cell, without a gap after it. With cells
        // 100 wide, three stand at 0, 127 and 254 and the strip is 354 wide.
        strip->setSize({cell->box().right(), cell->height()});
        const auto [head, placed] = cellAt(position, cell->size());
        ui::add(cell, head, {.at = cell->center()});
        if (placed)
            ui::sprite(cell, "area/z.png", {.at = {cell->width(), 0}, .anchor = ui::kBottomRight});
    }

    auto* view = ui::scroll(bottom_, strip,
                            {.size = {viewWidth, strip->height()},
                             .direction = ui::Direction::Horizontal,
                             .tag = kPetListTag,
                             .at = {kListX, y - strip->height() / 2},
                             .priority = contentPriority()});
    // A strip narrower than the view is centred and fixed in place: 354 in a view of 482 starts at
    // 64.
    if (strip->width() < viewWidth) {
        view->setContentOffset({(viewWidth - strip->width()) / 2, 0});
        view->setTouchEnabled(false);
    }
    return strip->childByTag(kFirstCellTag);
}
