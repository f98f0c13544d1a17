/*
 * Shows the queried record of a player and the player's pets, or in pet mode the first pet alone.
 * The column of heads chooses whom to show and the side tabs choose the page; both end in
 * changePlayerTab, which reads shown_ and pet_ to fill page_. The record belongs to
 * VXGameQueryInfoMgr: it must be there before the window is created, and the window clears it when
 * destroyed.
 */
#include "SceneDialog/rank/DialogQueryInfo.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/formation/DialogQueryArea.h"
#include "dialogs/role/CCPropertyControl.h"
#include "engine/MenuItem.h"
#include "gamebase/GameComm.h"
#include "gamebase/Text.h"
#include "logic/battle/VXGameMonsterMgr.h"
#include "logic/query/VXGameQueryInfoMgr.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kAttributes{873};
constexpr TextId kSkills{875};
// The side tabs' captions, dark as on the other windows' side tabs, whose pictures are light.
constexpr engine::Color kTabColor{57, 34, 14};

constexpr Size kSize{890, 615};
// This works out as 427.7 by 553.8, which fits into the window's height of 615.
constexpr Size kPageSize{329 * 1.3f, 426 * 1.3f};
constexpr Size kTabMenuSize{56, 209};
constexpr float kHeadWidth = 56;

} // namespace

DialogQueryInfo::DialogQueryInfo(int level, int mode) : DialogSceneComm(level), mode_(mode) {}

// The manager is asked for through existing(), which may give null, and then there is nothing to
// clear. After this, references from record() and the pointer in pet_ must no longer be used.
DialogQueryInfo::~DialogQueryInfo()
{
    if (auto* manager = VXGameQueryInfoMgr::existing())
        manager->clearPlayerInfo();
}

// Without a loaded record there is no window. This check is what lets record() dereference the
// manager's pointer, so the record has to stay loaded as long as the window is open.
DialogQueryInfo* DialogQueryInfo::create(int level, int mode)
{
    if (!VXGameQueryInfoMgr::getInstence()->getPlayerInfo())
        return nullptr;
    auto* view = engine::make<DialogQueryInfo>(level, mode);
    return view->initSelf() ? view : nullptr;
}

DialogQueryInfo* DialogQueryInfo::open(int level, int mode)
{
    auto* view = create(level, mode);
    if (view)
        GameComm::addDialogSceneToMainLayer(view);
    return view;
}

const VXGamePlayerInfo& DialogQueryInfo::record() const
{
    return *VXGameQueryInfoMgr::getInstence()->getPlayerInfo();
}

bool DialogQueryInfo::initSelf()
{
    if (!DialogSceneComm::initSelf("roleinfo/title.png", true, kSize))
        return false;
    // In pet mode buildHeads reads pets[0] without looking at the size, so an empty list has to be
    // turned away here.
    if (mode_ == kPetMode && record().pets.empty())
        return false;
    headPicture_ = GameComm::getHeadBySexAndPhyle(record().sex, record().phyle);
    const auto [width, height] = frame().size();

    // The menu's top lies 19.5 below the frame's top: in a frame 615 high its lower edge is at
    // 386.5. buildHeads uses the same 19.5 for the column of heads on the other side.
    tabs_ = ui::menu<CCMenuSimple>(frame(),
                                   {.size = kTabMenuSize, .at = {width - 8, height - 19.5f - kTabMenuSize.height}});
    ui::tabs(*tabs_, {.skin = ui::kSideTab.swapped(),
                      .tabs = {{kAttributeTab, text(kAttributes)}, {kSkillTab, text(kSkills)}},
                      .color = kTabColor,
                      .captionBox = {25, 80},
                      .first = {kTabMenuSize.width / 2, kTabMenuSize.height - 50},
                      .step = {0, -kHeadStep},
                      .sound = ui::Sound::Tab,
                      .onSelect = [this](int tab) { changePlayerTab(tab); }});

    // The view lies on a layer of the whole frame, so that the panel and the page stand side by side within it.
    layer_ = ui::layer(frame(), {.size = frame().size()});
    page_ = ui::node(layer_, {.size = kPageSize, .at = {layer_->width() - 6, 6}, .anchor = ui::kBottomRight});
    // The role window's panel picture, widened to the page so that the right column of equipment lies on it.
    const Vec2 panelAt{8, 7};
    // The width runs from the panel's left edge to the page's. In a frame 890 wide the page begins
    // at 456.3, so the panel is 448.3 wide. The page must therefore be placed first.
    panel_ = ui::panel(layer_, "roleinfo/rwk.png",
                       {.size = {page_->box().x - panelAt.x, ui::pictureSize("roleinfo/rwk.png").height},
                        .insets = {16, 16, 16, 16},
                        .at = panelAt,
                        .anchor = ui::kBottomLeft});
    ui::sprite(panel_, "roleinfo/jn_s.png", {.at = {30, 83}, .anchor = ui::kBottomLeft});
    // This activates the first head, which fills the panel and the page, so tabs_, page_, panel_
    // and headPicture_ must all be set by now.
    buildHeads();
    setBackKeyEnabled(false);
    return true;
}

void DialogQueryInfo::buildHeads()
{
    const auto& info = record();
    const bool playerMode = mode_ == kPlayerMode;
    // One base height holds the first head, and each pet adds a step. Three pets give the base
    // plus three steps; in pet mode the single head needs just the base.
    const float columnHeight = playerMode ? kHeadStep * std::ssize(info.pets) + kHeadColumnBase : kHeadColumnBase;
    auto* column = ui::menu<CCMenuSimple>(
        layer_, {.size = Size{kHeadWidth, columnHeight},
                 .tag = kHeadColumnTag,
                 .at = {panel_->box().x - kHeadWidth + 1, layer_->height() - 19.5f - columnHeight}});
    heads_ = column;
    const ui::Skin frames{"commBtn/Rtab_s.png", "commBtn/Rtab_n.png"};
    // The first head is centred half a base height below the column's top, and each further one
    // lies a step lower.
    float y = columnHeight - kHeadColumnBase / 2;
    engine::MenuItem* first = nullptr;
    if (playerMode) {
        first = ui::button(column, {.skin = frames,
                                    .picture = formatText("role/role_%d/tx.png", headPicture_),
                                    .tag = kPlayerHeadTag,
                                    .at = {kHeadWidth / 2, y},
                                    .sound = ui::Sound::Tab,
                                    .onTap = [this] { showPlayer(); }});
        y -= kHeadStep;
    }
    // Pet mode shows one head, pets[0], however many pets the record has.
    const auto count = playerMode ? std::ssize(info.pets) : 1;
    for (int i = 0; i < count; ++i) {
        const auto picture = formatText("monster/monster_%d/s.png", info.pets[i].petId);
        // The handler captures the index and looks the pet up in the record when tapped.
        auto* head = ui::button(column, {.skin = frames,
                                         .picture = picture,
                                         .at = {kHeadWidth / 2, y},
                                         .sound = ui::Sound::Tab,
                                         .onTap = [this, i] { showPet(record().pets[i]); }});
        if (!first)
            first = head;
        y -= kHeadStep;
    }
    if (first) {
        // The first head is marked as selected, then activated to run its handler, so the window
        // opens with its content filled in: the player in player mode, otherwise the pet.
        column->select(first);
        first->activate();
    }
    if (playerMode && info.queryType == 0) {
        // formation_ gets the button's parent, not the button itself.
        formation_ = ui::button(panel_, {.skin = {"pet/bzn.png", "pet/bzs.png"},
                                         .size = {84, 40},
                                         .insets = {12, 12, 12, 12},
                                         .at = {20, panel_->height() - 30},
                                         .anchor = ui::kTopLeft,
                                         .sound = ui::Sound::Click,
                                         .onTap =
                                             [this] {
                                                 // The ids are read from the record before close(),
                                                 // because the record is cleared when this window is
                                                 // destroyed.
                                                 DialogQueryArea::open(level() + 1, record().userId, record().playerId,
                                                                       headPicture_, 0);
                                                 close();
                                             }})
                         ->parent();
    }
}

// shown_ and pet_ must be set before the tab is activated, since changePlayerTab decides by them
// what to build. Each newly chosen head starts on the attribute tab.
void DialogQueryInfo::showPlayer()
{
    shown_ = kPlayerMode;
    pet_ = nullptr;
    clearPanel();
    initPlayerInfo();
    // The head that was tapped has played its sound.
    ui::activateTab(*tabs_, kAttributeTab, ui::Activation::Silently);
}

// pet_ keeps the address of an entry in the record's list, so it is valid as long as the record
// stays loaded and its pets aren't changed.
void DialogQueryInfo::showPet(const VXGamePlayerPetInfo& pet)
{
    shown_ = kPetMode;
    pet_ = &pet;
    clearPanel();
    initPetInfo(pet);
    // The head that was tapped has played its sound.
    ui::activateTab(*tabs_, kAttributeTab, ui::Activation::Silently);
}

// The page is emptied first and built anew at each change. Tabs other than kAttributeTab show the
// skills. In pet mode with pet_ null, the page stays empty.
void DialogQueryInfo::changePlayerTab(int tab)
{
    page_->removeAllChildren();
    const auto& info = record();
    const Size size = page_->size();
    if (tab == kAttributeTab) {
        if (shown_ == kPlayerMode) {
            // A titleId of 0 is passed on as kNoTitle, while the call for a pet below passes a
            // plain 0 in that place.
            ui::add(page_, CCPropertyControl::create(GameComm::getAttactTypeByPhyle(info.phyle), info.span, size,
                                                     info.titleId == 0 ? CCPropertyControl::kNoTitle : info.titleId, 0,
                                                     false));
        } else if (pet_) {
            // A pet whose monster type isn't found is still shown, with attack type 0.
            const auto* type = VXGameMonsterMgr::getInstance()->findMonsterType(pet_->petId);
            ui::add(page_, CCPropertyControl::create(type ? type->attackType : 0, pet_->span, size, 0, 0, false));
        }
        return;
    }
    if (shown_ == kPlayerMode)
        buildPlayerSkills();
    else if (pet_)
        buildPetSkills(*pet_);
}

void DialogQueryInfo::onClickExit()
{
    ui::play(ui::Sound::Close);
    close();
}

// While a wait dialog is up, the key does nothing; otherwise it closes the window with the same
// sound as the exit button.
void DialogQueryInfo::keyBackClicked()
{
    if (GameComm::isExistWaitDialog())
        return;
    ui::play(ui::Sound::Close);
    close();
}
