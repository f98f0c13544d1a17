/*
 * Draws one pet's card for inheritance and the drop-down list from which another pet is picked. A
 * card keeps only sequence ids and looks the pet up whenever it redraws, so a redraw shows the
 * role's current data. On a chooser card the change button opens the list; a tapped row goes back
 * through a callback, which updates the card, tells the card's own delegate and redraws. The list
 * then closes itself.
 */
#include "dialogs/pets/CCPetInHeirtControl.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/Decorations.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/ControlButton.h"
#include "engine/MenuItem.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "logic/battle/VXGameSkillMgr.h"
#include "logic/pets/VXGamePlayerPet.h"

#include <fmt/format.h>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kLevel{24};
constexpr TextId kStars{527};
constexpr TextId kChange{883};
constexpr TextId kNoOtherPet{741};
constexpr TextId kAttributeNames{7};

constexpr float kScale = 1.3f;
constexpr Size kControlSize{270 * kScale, 425 * kScale};
constexpr float kHeadBoxHeight = 123.5f;
constexpr engine::Color kGreen{0, 255, 0};
// Attribute numbers in drawing order, two to a row; number 1 is left out. Each is added to
// kAttributeNames for its caption and also passed to getFightAttr(), so both must follow the same
// numbering.
constexpr int kBredAttributes[] = {0, 2, 3, 4, 5, 6};
constexpr float kBredRowStep = 26;
constexpr float kBreedingBoxHeight = 92;
constexpr float kSkillsTitleY = 208;
constexpr Vec2 kFirstSkillCell{22, 170};
constexpr float kSkillStep = 78;
constexpr float kSkillRowStep = 88.4f;
constexpr Size kListRow{120 * kScale, 50 * kScale};
constexpr float kListHeadScale = 0.65f;

// An id of 0 stands for no pet and is never searched for. Role data that does not exist yet gives
// null as well.
const VXGamePetData* findPet(int petSeqId)
{
    const auto* pets = findRoleData<VXGamePlayerPet>();
    return pets && petSeqId != 0 ? pets->findPetDataBySeqId(petSeqId) : nullptr;
}

// The lower edge in the parent's coordinates: a node at y 500, 40 high and anchored at its top,
// ends at 460. Scale is not counted, so this fits unscaled nodes only.
float bottomOf(const Node& node)
{
    return node.y() - node.height() * node.anchor().y;
}

} // namespace

// An id that the role does not own still gives a card, an empty one, so unlike many create()
// methods this one does not report a missing pet with null.
CCPetInHeirtControl* CCPetInHeirtControl::create(int level, int givingPet, int shownPet, bool chooser)
{
    auto* control = engine::make<CCPetInHeirtControl>();
    control->initSelf(level, givingPet, shownPet, chooser);
    return control;
}

void CCPetInHeirtControl::initSelf(int level, int givingPet, int shownPet, bool chooser)
{
    level_ = level;
    priority_ = ui::levelPriority(level);
    givingPet_ = givingPet;
    shownPet_ = shownPet;
    chooser_ = chooser;
    // The size and the fields above must be set before refresh(), which measures its layout from
    // the width and height and reads the ids.
    setSize(kControlSize);
    refresh();
}

void CCPetInHeirtControl::refresh()
{
    // Everything is rebuilt from nothing, the change button included, so no pointer to a child may
    // be kept across a refresh.
    removeAllChildren();
    const auto* pet = findPet(shownPet_);
    ui::cover(*this, "commFrame/main_bg_5.png");
    auto* title = ui::sprite(this, "pet/nametitle.png", {.at = {width() / 2, height() - 4}, .anchor = ui::kTop});
    ui::sprite(title, chooser_ ? "pet/title2.png" : "pet/title1.png", {.at = ui::kCentered});
    // The parts hang from each other: the head box starts 7 below the title and the breeding part
    // 2 below the head box. The skills stand at fixed heights from the bottom, so a taller upper
    // part would run into them.
    auto* head = addHead(pet, bottomOf(*title) - 7);
    addBreeding(pet, bottomOf(*head) - 2);
    addSkills(pet);
}

Node* CCPetInHeirtControl::addHead(const VXGamePetData* pet, float top)
{
    const float titleWidth = ui::pictureSize("pet/nametitle.png").width;
    auto* box = ui::panel(this, "pet/iconbg.png",
                          {.size = {titleWidth, kHeadBoxHeight}, .at = {width() / 2, top}, .anchor = ui::kTop});
    ui::sprite(box, "pet/headbg2.png", {.at = {18, 15}, .anchor = ui::kBottomLeft});
    ui::sprite(box, "pet/line_s.png", {.at = {box->width() / 2, box->height() / 2}});
    auto* frame = ui::sprite(box, "pet/headbg.png", {.at = {18, 15}, .anchor = ui::kBottomLeft, .z = 1});
    if (pet)
        ui::sprite(frame, fmt::format("monster/monster_{}/h.png", pet->petid), {.at = ui::kCentered, .scale = kScale});
    if (chooser_) {
        // The button sits on the upper edge of the head frame. The tapped button itself is passed
        // on, because the list takes its place on the screen from it.
        ui::controlButton(*box, {.skin = {"pet/btnn.png", "pet/btns.png"},
                                 .size = {94, 28},
                                 .caption = text(kChange),
                                 .fontSize = 18,
                                 .color = {104, 60, 18},
                                 .at = {5, frame->y() + frame->height()},
                                 .anchor = ui::kBottomLeft,
                                 .z = 2,
                                 .priority = priority_ - 1,
                                 .sound = ui::Sound::None,
                                 .onTap = [this](engine::ControlButton& tapped) { onClickChangePet(tapped); }});
    }
    addLevelAndStars(pet, *box);
    return box;
}

void CCPetInHeirtControl::addLevelAndStars(const VXGamePetData* pet, Node& headBox)
{
    const float x = 18 + ui::pictureSize("pet/headbg.png").width + 12;
    // The two rows stand at two thirds and one third of the box's height, for 123.5 about 82.3 for
    // the level and 41.2 for the stars.
    const float rows[] = {headBox.height() * 2 / 3, headBox.height() / 3};
    const TextId captions[] = {kLevel, kStars};
    for (int row = 0; row < 2; ++row) {
        auto* caption =
            ui::label(headBox, text(captions[row]), {.size = 18, .at = {x, rows[row]}, .anchor = ui::kLeft, .z = 2});
        auto* plate = ui::sprite(headBox, "roleinfo/levelbg.png",
                                 {.at = {caption->x() + caption->width() + 5, rows[row]}, .anchor = ui::kLeft, .z = 2});
        // An empty card keeps its captions and plates and lacks only the values.
        if (!pet)
            continue;
        if (row == 0)
            ui::label(plate, formatText("%d", pet->level), {.size = 20, .at = ui::kCentered, .anchor = ui::kMiddle});
        else
            ui::add(plate, CCStar::create(pet->quality, "equip/X2.png"), {.at = ui::kCentered, .anchor = ui::kMiddle});
    }
}

void CCPetInHeirtControl::addBreeding(const VXGamePetData* pet, float top)
{
    auto* title = ui::sprite(this, "pet/title3.png", {.at = {width() / 2, top}, .anchor = ui::kTop});
    ui::sprite(title, "pet/py.png", {.at = ui::kCentered});
    auto* box = ui::panel(
        this, "commFrame/main_bg_6.png",
        {.size = {width() - 20, kBreedingBoxHeight}, .at = {width() / 2, bottomOf(*title)}, .anchor = ui::kTop});
    int index = 0;
    for (const int attribute : kBredAttributes) {
        // Even indexes go left and odd ones right. In the box of height 92 the rows stand at 76,
        // 50 and 24, so attributes 0 and 2 share the first row.
        const int row = index / 2;
        const float x = index % 2 == 0 ? 26 : 182;
        const float y = box->height() - 16 - kBredRowStep * static_cast<float>(row);
        auto* caption =
            ui::label(box, text(kAttributeNames + attribute), {.size = 18, .at = {x, y}, .anchor = ui::kLeft});
        if (pet) {
            ui::label(
                box, formatText("+%d", pet->cultivatespan.getFightAttr(attribute)),
                {.size = 18, .color = kGreen, .at = {caption->x() + caption->width() + 5, y}, .anchor = ui::kLeft});
        }
        // The line is drawn with the right-hand entry only, which gives one line to a row.
        if (index % 2 == 1)
            ui::sprite(box, "pet/line.png", {.stretch = {box->width() - 13, 0}, .at = {box->width() / 2, y - 13}});
        ++index;
    }
}

void CCPetInHeirtControl::addSkills(const VXGamePetData* pet)
{
    auto* title = ui::sprite(this, "pet/title3.png", {.at = {width() / 2, kSkillsTitleY}});
    ui::sprite(title, "pet/jn.png", {.at = ui::kCentered});
    for (int index = 0; index < VXGamePetData::kSkillCellCount; ++index) {
        // Four cells to a row, placed by their top left corners: index 5 is the second cell of the
        // second row, at x 22 + 78 = 100 and y 170 - 88.4 = 81.6.
        const Vec2 at{kFirstSkillCell.x + kSkillStep * static_cast<float>(index % 4),
                      kFirstSkillCell.y - kSkillRowStep * static_cast<float>(index / 4)};
        auto* cell = ui::sprite(this, "commFrame/bg_article.png", {.at = at, .anchor = ui::kTopLeft});
        // The cell frame is drawn in any case; an empty card, or a skill id that the skill table
        // lacks, just leaves it without a picture.
        const auto* skill = pet ? VXGameSkillMgr::getInstance()->findSkillItem(pet->cells[index].skillId) : nullptr;
        if (skill)
            ui::sprite(cell, fmt::format("skill/{}.png", skill->getImage()), {.at = ui::kCentered, .scale = kScale});
    }
}

void CCPetInHeirtControl::onClickChangePet(Node& button)
{
    ui::play(ui::Sound::Click);
    const auto* pets = findRoleData<VXGamePlayerPet>();
    // The count includes the giving pet, which the list leaves out, so with a single pet there
    // would be nothing to choose from.
    if (!pets || pets->getPetCnt() <= 1)
        return ui::tip(kNoOtherPet);
    PlayerPetList::open(
        level_ + 1, givingPet_, [this](const VXGamePetData& pet) { onChoosePetCallBack(pet); }, button);
}

void CCPetInHeirtControl::onChoosePetCallBack(const VXGamePetData& pet)
{
    // The id is stored before the delegate runs, so shownPet() already gives the new pet there.
    // The delegate's result is not used: the card changes whatever it returns.
    shownPet_ = pet.petseqid;
    if (delegate_)
        delegate_(pet);
    refresh();
}

// The list

PlayerPetList* PlayerPetList::create(int level, int excludedPet, Delegate delegate, const Node& droppedFrom)
{
    auto* list = engine::make<PlayerPetList>(level);
    list->initSelf(excludedPet, std::move(delegate), droppedFrom);
    return list;
}

PlayerPetList* PlayerPetList::open(int level, int excludedPet, Delegate delegate, const Node& droppedFrom)
{
    return ui::openDialog(create(level, excludedPet, std::move(delegate), droppedFrom));
}

void PlayerPetList::initSelf(int excludedPet, Delegate delegate, const Node& droppedFrom)
{
    delegate_ = std::move(delegate);
    // This needs the role's pet data to exist, which onClickChangePet() checks before it opens the
    // list.
    const auto& pets = roleData<VXGamePlayerPet>();
    for (int index = 0; index < pets.getPetCnt(); ++index) {
        const auto* pet = pets.getPetData(index);
        // Only the excluded pet is dropped. The one already shown on the chooser card stays in the
        // list and can be picked again.
        if (pet && pet->petseqid != excludedPet)
            rows_.push_back(pet->petseqid);
    }
    const float count = static_cast<float>(rows_.size());
    const auto from = droppedFrom.worldBox();
    // The list hangs from the middle of the button's lower edge and grows with its rows: three
    // rows give 50 * 3 * 1.3 + 10 = 205 in height, the 10 being a margin of 5 above and below the
    // menu.
    auto* background = ui::panel(this, "roleinfo/bagk.png",
                                 {.size = Size{130, 50 * count} * kScale + Size{0, 10},
                                  .at = toLocal({from.x + from.width / 2, from.y}),
                                  .anchor = ui::kTop});
    auto* menu = ui::menu<CCMenuSimple>(background, {.size = Size{120, 50 * count} * kScale, .at = {5, 5}});
    float top = menu->height();
    for (const int seqId : rows_) {
        const auto* pet = pets.findPetDataBySeqId(seqId);
        // The row's own sound is off because onClickPetItem() plays the click. The row holds the
        // pet's id rather than a pointer, so the tap looks the pet up afresh.
        auto* item = engine::MenuItem::create(ui::withSound(ui::Sound::None, [this, seqId] { onClickPetItem(seqId); }));
        item->setSize(kListRow);
        const std::string head = fmt::format("monster/monster_{}/h.png", pet->petid);
        // A head 80 wide is drawn 52 wide, with its centre at (52 + 15) / 2 = 33.5 and the name
        // starting at 33.5 + 52 + 10 = 95.5.
        const float headWidth = ui::pictureSize(head).width * kListHeadScale;
        ui::sprite(item, head, {.at = {(headWidth + 15) / 2, kListRow.height / 2}, .scale = kListHeadScale});
        ui::label(
            item, pet->nickname,
            {.size = 18, .at = {(headWidth + 15) / 2 + headWidth + 10, kListRow.height / 2}, .anchor = ui::kLeft});
        ui::add(menu, item, {.at = {0, top}, .anchor = ui::kTopLeft});
        top -= kListRow.height;
    }
    closeOnTouchOutside(*background);
}

void PlayerPetList::onClickPetItem(int petSeqId)
{
    ui::play(ui::Sound::Click);
    const auto* pet =
        findRoleData<VXGamePlayerPet>() ? roleData<VXGamePlayerPet>().findPetDataBySeqId(petSeqId) : nullptr;
    // A pet that has gone since the list was built is not reported; the list simply closes. The
    // delegate runs first, while the list is still open.
    if (pet && delegate_)
        delegate_(*pet);
    close();
}
