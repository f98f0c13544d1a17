// The pet tabs of the role window, inheritance, and what they show after a pet operation.

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/Decorations.h"
#include "ControlExt/WeaponEquipBg.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "dialogs/pets/CCPetAttrNode.h"
#include "dialogs/pets/CCPetExpProgress.h"
#include "dialogs/pets/CCPetFigureLayer.h"
#include "dialogs/pets/CCPetInHeirtControl.h"
#include "dialogs/pets/CCPetNurtureAttrNode.h"
#include "dialogs/pets/CCPetOperateBagNode.h"
#include "dialogs/role/CCSkillItem.h"
#include "dialogs/role/CCSuccessEffect.h"
#include "dialogs/role/DialogRole.h"
#include "dialogs/role/DialogSkillDesc.h"
#include "dialogs/role/DialogSkillList.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/ControlButton.h"
#include "engine/SpriteFrame.h"
#include "gamebase/Articles.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Saturated.h"
#include "gamebase/SceneTags.h"
#include "gamebase/gm_articles/GamePlayerArticlesList.h"
#include "gamebase/gm_articles/GamePlayerBag.h"
#include "logic/battle/VXGameMonsterMgr.h"
#include "logic/pets/VXGamePetExpMgr.h"
#include "logic/pets/VXGamePlayerPet.h"
#include "proto/msg_pet.pb.h"

#include <fmt/format.h>

namespace act = engine::act;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kNoBook{761};
// Besides scaling sprites, this factor is multiplied into sizes written as plain design numbers: a
// width of 664 becomes 863.2, and a height of 250 becomes 325.
constexpr float kScale = 1.3f;
// Used twice in petTabFrame, for the upper box's own height and for what the lower part leaves
// free. Both must use the same value for the two to meet without a gap.
constexpr float kUpperBoxHeight = 351;
constexpr engine::Color kLowerPart{142, 122, 87, 255};
constexpr int kBookClass = 19;
constexpr int kGuideUpStar = 21;
constexpr int kGuidePetSkill = 23;
constexpr int kGuideNurture = 27;
constexpr int kMinQualityForGuide = 2;
// Distance from the top of one row of skill cells to the next, already scaled: 125 times 1.3.
constexpr float kCellRowStep = 162.5f;

// Tags in the right-hand panel, the figure area and the middle area.
constexpr int kFeedStripTag = 2000061;
constexpr int kFeedAttrTag = 2000062;
constexpr int kFeedHolderTag = 2000063;
// The picture must stay a direct child of the node with the holder tag, because playOnPicture
// searches the whole panel for the holder but looks just one level below it for the picture.
constexpr int kFeedPictureTag = 2000064;
constexpr int kFeedEffectTag = 2000065;
constexpr int kFeedBarTag = 2000066;
constexpr int kStarStripTag = 2000031;
constexpr int kStarAttrTag = 2000032;
constexpr int kStarHolderTag = 2000033;
constexpr int kStarPictureTag = 2000034;
constexpr int kStarEffectTag = 2000035;
constexpr int kStarBarTag = 2000036;
constexpr int kSkillStripTag = 2000021;
constexpr int kSkillEffectTag = 2000022;
constexpr int kNurtureStripTag = 2000041;
constexpr int kNurtureAttrTag = 2000042;
constexpr int kNurtureHolderTag = 2000043;
constexpr int kNurturePictureTag = 2000044;
constexpr int kNurtureEffectTag = 2000045;

// Returns null both when the role has no pet data and when no pet carries this id, so callers need
// a single check. The handlers look the pet up again on each call instead of keeping the pointer
// between events.
const VXGamePetData* petOf(int petSeqId)
{
    const auto* pets = findRoleData<VXGamePlayerPet>();
    return pets ? pets->findPetDataBySeqId(petSeqId) : nullptr;
}

// Anywhere below the node.
Node* findTagged(const Node& node, int tag)
{
    // Depth first: a child is tested, then its whole subtree, before the next sibling. The start
    // node itself is not tested, and with a repeated tag the first hit in this order wins.
    for (const auto& child : node.children()) {
        if (child->tag() == tag)
            return child.get();
        if (auto* below = findTagged(*child, tag))
            return below;
    }
    return nullptr;
}

// The cast is applied to the first node with the tag. If that node has another type the result is
// null, and the search does not go on to a later node with the same tag.
template <class T>
T* findTagged(const Node& node, int tag)
{
    return dynamic_cast<T*>(findTagged(node, tag));
}

// Null unless a guide layer exists and is at exactly this step, so a tab can test and use the
// guide in one go.
DialogGuideLayer* shownGuide(int id)
{
    auto* guide = GameComm::isExistGuideLayer() ? GameComm::getGuideLayer() : nullptr;
    return guide && guide->getCurGuideId() == id ? guide : nullptr;
}

// The frame that the feed, up-star, nurture and pet skill tabs share. Gives the upper box.
Node* petTabFrame(Node& panel)
{
    // The lower part starts at 5 and ends at height - 351, which is where the upper box, hung from
    // the top edge, ends. With a panel 800 high, the lower part covers 5 to 449 and the upper box
    // 449 to 800.
    const auto [width, height] = panel.size();
    ui::panel(panel, "commFrame/bg_bottom.png", {.size = panel.size() - Size{5, 5}, .at = ui::kCentered});
    auto* lower =
        ui::colorLayer(panel, kLowerPart, {.size = Size{width - 10, height - kUpperBoxHeight - 5}, .at = {5, 5}});
    ui::cornerFlowers(*lower);
    auto* upper = ui::panel(panel, "commFrame/main_bg_6.png",
                            {.size = {width - 5, kUpperBoxHeight}, .at = {width / 2, height}, .anchor = ui::kTop});
    ui::cover(panel, "commFrame/main_bg_5.png", {}, 1);
    return upper;
}

// The pet's picture on its turning rings, 5 below the panel's top. Gives the holder.
Node* petPicture(Node& panel, const VXGamePetData& pet, int holderTag, int pictureTag)
{
    // Three levels are built here: rings in the panel, holder in the rings, picture in the holder.
    // Callers reach the rings through the holder's parent() to hang the next title below them.
    auto* rings = ui::add(panel, WeaponEquipBg::create(),
                          {.at = {panel.width() / 2, panel.height() - 5}, .anchor = ui::kTop, .z = 2});
    auto* holder = ui::sprite(rings, "commFrame/bg_waepon.png", {.tag = holderTag, .at = {rings->width() / 2, 104}});
    ui::sprite(holder, fmt::format("equip/CW_{}.png", pet.petid),
               {.tag = pictureTag, .at = ui::kCentered, .scale = kScale});
    return holder;
}

// A title bar with its caption, hanging from `top`.
Node* titleBar(Node& panel, std::string_view caption, float top)
{
    auto* bar = ui::sprite(panel, "roleinfo/titlebg.png", {.at = {panel.width() / 2, top}, .anchor = ui::kTop, .z = 2});
    ui::sprite(bar, caption, {.at = ui::kCentered});
    return bar;
}

// The y of the node's lower edge in its parent's coordinates, whatever its anchor. A node 40 high
// at y 300 gives 260 when anchored at its top and 280 when anchored at its middle. Use the result
// just for siblings of that node: the holder's bottom is valid inside the rings, the rings' bottom
// inside the panel.
float bottomOf(const Node& node)
{
    return node.y() - node.height() * node.anchor().y;
}

// Plays a sheet's numbered frames once on an effect node at the picture's middle, then removes the node.
void playOnPicture(Node& panel, int holderTag, int pictureTag, int effectTag)
{
    // Ends quietly when the tab with these tags is not in the panel, so an operation's answer may
    // arrive after the player has switched tabs.
    auto* holder = findTagged(panel, holderTag);
    auto* picture = holder ? holder->childByTag(pictureTag) : nullptr;
    if (!picture)
        return;
    // An effect node is still here if an earlier run has not reached its removeSelf step. It is
    // then used again, so a second one is not stacked on the picture.
    auto* effect = picture->childByTag<engine::Sprite>(effectTag);
    if (!effect)
        effect = ui::add(picture, engine::make<engine::Sprite>(), {.tag = effectTag, .at = ui::kCentered});
    effect->setScale(kScale);
    constexpr char kSheet[] = "pet/upskill.plist";
    auto& cache = engine::frameCache();
    // The frames must be fetched between loading and unloading, since their names come from this
    // sheet. The animation then works from the fetched list.
    cache.loadSheet(kSheet);
    const auto frames = cache.numbered([](int n) { return fmt::format("{}.png", n); }, 1, 8);
    cache.unloadSheet(kSheet);
    effect->runAction(act::sequence({act::animate(frames, 0.1f), act::removeSelf()}));
}

} // namespace

engine::Node* DialogRole::makePetFigure()
{
    // The callback captures this window, so the figure layer must not outlive it.
    return CCPetFigureLayer::create(level() + 1, selectedHead_, [this] { onClickInheirtBtn_In_PetFigureLayer(); });
}

// Shared by the four pet operation tabs. The tag is what refreshPetStrip and the tap handlers
// later find the strip by. The delegate may be empty, as on the nurture tab, and the result may be
// null, so callers check it before using it.
CCPetOperateBagNode* DialogRole::addPetStrip(int tab, int tag, CCPetOperateBagNode::Delegate delegate)
{
    auto* strip = CCPetOperateBagNode::create(level(), tab, selectedHead_, std::move(delegate));
    if (!strip)
        return nullptr;
    ui::add(rightPanel_, strip, {.tag = tag, .at = {10, 10}, .z = 3});
    // Starts the strip on cell 0, the same cell that the skill tab marks as selected when it
    // builds its menu.
    strip->setSelectedSkillCell(0);
    return strip;
}

// The feed and up-star tabs

void DialogRole::initPetFeedInterface()
{
    // The panel is prepared before the pet is looked up, so with no pet the method stops there and
    // adds neither frame nor strip.
    prepareRightPanel();
    const auto* pet = petOf(selectedHead_);
    if (!pet)
        return;
    Node& panel = *rightPanel_;
    auto* upper = petTabFrame(panel);
    auto* holder = petPicture(panel, *pet, kFeedHolderTag, kFeedPictureTag);
    auto* title = titleBar(panel, "pet/djxx.png", bottomOf(*holder->parent()));
    addPetAttrBox(panel, *title, CCPetAttrNode::create(CCPetAttrNode::kFeed, selectedHead_), kFeedAttrTag);
    // Hung from the upper box's lower edge, raised by 2 so that the bar overlaps the edge. The
    // progress bar below takes its position from this title, so the order of creation matters.
    auto* second = titleBar(panel, "pet/jyd.png", bottomOf(*upper) + 2);
    if (auto* bar = CCPetExpProgress::create(selectedHead_))
        ui::add(panel, bar,
                {.tag = kFeedBarTag, .at = {panel.width() / 2, second->y() + 6}, .anchor = ui::kTop, .z = 2});
    // Each selection in the strip calls onClicpPetExpDan, which previews the result. The real
    // values are shown later by onPetFed.
    addPetStrip(kPetFeedTab, kFeedStripTag, [this](const auto& selection) { return onClicpPetExpDan(selection); });
}

void DialogRole::addPetAttrBox(Node& panel, const Node& title, Node* box, int tag)
{
    // The frame takes its size from the content, 10 wider and 20 higher, so the box must have its
    // final size before it is passed in. The box ends up two levels below the panel, which is why
    // it is later found with findTagged and not childByTag.
    auto* frame = ui::panel(
        panel, "commFrame/main_bg_6.png",
        {.size = box->size() + Size{10, 20}, .at = {panel.width() / 2, bottomOf(title)}, .anchor = ui::kTop, .z = 2});
    ui::add(frame, box, {.tag = tag, .at = ui::kCentered, .anchor = ui::kMiddle});
}

void DialogRole::initPetUpStarInterface()
{
    prepareRightPanel();
    const auto* pet = petOf(selectedHead_);
    if (!pet)
        return;
    // The starting point for onPetStarRaised, which shows its banner just when the quality exceeds
    // this value. Without it, a value left from another pet would be compared.
    lastQuality_ = pet->quality;
    Node& panel = *rightPanel_;
    auto* upper = petTabFrame(panel);
    auto* holder = petPicture(panel, *pet, kStarHolderTag, kStarPictureTag);
    Node* rings = holder->parent();
    // These positions are in the rings' coordinates, because the holder is their child. The star
    // row hangs 12 below the holder's bottom and lies over this backing picture through its z of
    // 1.
    ui::sprite(rings, "weapon/bg7.png", {.at = {rings->width() / 2, bottomOf(*holder)}, .anchor = ui::kTop});
    ui::add(rings, CCStar::create(pet->quality, "equip/X2.png"),
            {.tag = kStarRowTag,
             .at = {rings->width() / 2, bottomOf(*holder) - 12},
             .anchor = ui::kMiddle,
             .z = 1,
             .scale = kScale});
    auto* title = titleBar(panel, "pet/sxts.png", bottomOf(*rings));
    addPetAttrBox(panel, *title, CCPetAttrNode::create(CCPetAttrNode::kUpStar, selectedHead_), kStarAttrTag);
    auto* second = titleBar(panel, "pet/cwjp.png", bottomOf(*upper) + 12);
    if (auto* bar = CCPetUpStarExpProgress::create(selectedHead_))
        ui::add(panel, bar,
                {.tag = kStarBarTag, .at = {panel.width() / 2, bottomOf(*second)}, .anchor = ui::kTop, .z = 4});
    auto* strip = addPetStrip(kPetUpStarTab, kStarStripTag,
                              [this](const auto& selection) { return onUpStarDelegate(selection); });
    // The strip exists only after addPetStrip, so the guide is pointed at it last.
    if (strip && shownGuide(kGuideUpStar))
        strip->setGuideClickPosition();
}

CCStar* DialogRole::starRow() const
{
    // The row sits inside the rings, not directly in the panel, so it needs the deep search. The
    // result is null while another tab is shown.
    return findTagged<CCStar>(*rightPanel_, kStarRowTag);
}

bool DialogRole::onClicpPetExpDan(const CCPetOperateBagNode::Selection& selection)
{
    const auto* pet = petOf(selectedHead_);
    if (!pet)
        return true;
    // Two different amounts are used here: the strip's total over the whole selection gives the
    // level that would be reached, while the bar receives just the value that this tap reports.
    const auto* strip = rightPanel_->childByTag<CCPetOperateBagNode>(kFeedStripTag);
    const int total = strip ? strip->totalValue() : 0;
    // The projection starts from level and feilv added together, with the pet's present exp. The
    // pet's data is not changed; setExceptLevel just shows the outcome.
    const int reached =
        VXGamePetExpMgr::getInstance()->getReachLv(saturatedSum(pet->level, pet->feilv), pet->exp, total);
    if (auto* box = findTagged<CCPetAttrNode>(*rightPanel_, kFeedAttrTag))
        box->setExceptLevel(reached);
    if (auto* bar = rightPanel_->childByTag<CCPetExpProgress>(kFeedBarTag))
        bar->addValue(selection.value);
    return true;
}

bool DialogRole::onUpStarDelegate(const CCPetOperateBagNode::Selection& selection)
{
    auto* bar = rightPanel_->childByTag<CCPetUpStarExpProgress>(kStarBarTag);
    if (!bar || !petOf(selectedHead_))
        return true;
    // The value goes in first because step() is read afterwards as the star count to preview.
    bar->addValue(selection.value);
    auto* stars = starRow();
    // The attributes change only when the step does, so this comparison has to come before
    // setCount. With 2 stars shown and a step of 3, changeAttr(3) runs and the row becomes 3; a
    // further tap that stays in step 3 leaves the attributes alone.
    if (stars && stars->count() != bar->step()) {
        if (auto* box = findTagged<CCPetAttrNode>(*rightPanel_, kStarAttrTag))
            box->changeAttr(bar->step());
    }
    if (stars)
        stars->setCount(bar->step());
    return true;
}

// The nurture tab

void DialogRole::initPetNurtureInterface()
{
    prepareRightPanel();
    const auto* pet = petOf(selectedHead_);
    if (!pet)
        return;
    Node& panel = *rightPanel_;
    auto* upper = petTabFrame(panel);
    auto* holder = petPicture(panel, *pet, kNurtureHolderTag, kNurturePictureTag);
    auto* title = titleBar(panel, "pet/sxts.png", bottomOf(*holder->parent()));
    // Unlike the boxes of the feed and up-star tabs, this one has a fixed height of 208 and does
    // not follow the size of its content.
    auto* box = ui::panel(
        panel, "commFrame/main_bg_6.png",
        {.size = {panel.width() - 5, 208}, .at = {panel.width() / 2, bottomOf(*title)}, .anchor = ui::kTop, .z = 2});
    if (auto* attributes = CCPetNurtureAttrNode::create(selectedHead_))
        ui::add(box, attributes, {.tag = kNurtureAttrTag, .at = ui::kCentered, .anchor = ui::kMiddle});
    titleBar(panel, "pet/pyd.png", bottomOf(*upper) - 5);
    // No delegate is given: this tab has no preview to update while articles are being picked.
    auto* strip = addPetStrip(kPetNurtureTab, kNurtureStripTag, {});
    if (strip && shownGuide(kGuideNurture))
        strip->setGuideClickPosition();
}

// The pet skill tab

void DialogRole::initPetSkillInterface()
{
    prepareRightPanel();
    Node& panel = *rightPanel_;
    auto* upper = petTabFrame(panel);
    titleBar(panel, "roleinfo/bdjn.png", panel.height() - 2);
    // The menu is made before the pet is looked up, so with no pet the tab still shows its frame
    // and an empty menu. Its tag is how onPetSkillChanged and playSkillEffect get back to the
    // selected item.
    auto* menu = ui::menu<CCMenuSimple>(panel, {.size = Size{316, 245} * kScale,
                                                .tag = kPetSkillMenuTag,
                                                .at = {6, 195},
                                                .z = 2,
                                                .priority = ui::levelPriority(level()) - 2});
    const auto* pet = petOf(selectedHead_);
    if (!pet)
        return;
    // Cells are placed by their top left corner, starting at the menu's top, since y grows
    // upwards. The menu is 245 * 1.3 = 318.5 high, so the first row hangs from 318.5 and the
    // second from 156.
    float x = 0;
    float y = menu->height();
    for (int index = 0; index < VXGamePetData::kSkillCellCount; ++index) {
        auto* item = CCSkillItem::create([this](engine::MenuItem& tapped) { onClickPetSkillItem(tapped); },
                                         CCSkillItem::kPetCell, CCSkillItem::Record(pet->cells[index]));
        // Each cell overlaps its left neighbour by 2. The falling z keeps earlier cells above
        // later ones.
        ui::add(menu, item, {.at = {x, y}, .anchor = ui::kTopLeft, .z = VXGamePetData::kSkillCellCount - index});
        x += item->width() - 2;
        // Four cells make a row: after index 3 the next cell goes back to x 0 and one row down.
        if (index % 4 == 3) {
            x = 0;
            y -= kCellRowStep;
        }
        // Both calls are needed: selected() changes the item's own state, and SetSelectItem tells
        // the menu, whose getSelectItem is what the guide and the later refresh ask.
        if (index == 0) {
            item->selected();
            menu->SetSelectItem(item);
        }
    }
    titleBar(panel, "pet/ktjn.png", bottomOf(*upper) + 2);
    addPetStrip(kPetSkillTab, kSkillStripTag, [this](const auto& selection) { return onSwallowDelegate(selection); });
    // Comes after the loop because it measures the selected item, which must already be in place
    // in the menu.
    guideOnPetSkillTab(*menu, *pet);
}

void DialogRole::guideOnPetSkillTab(CCMenuSimple& menu, const VXGamePetData& pet)
{
    auto* guide = shownGuide(kGuidePetSkill);
    if (!guide)
        return;
    auto* first = menu.getSelectItem();
    // The step makes sense only while the first cell is empty and the pet's quality is at least 2.
    // A pet of quality 1, or one whose first cell already holds a skill, makes the guide finish so
    // that the player is not held at a step that can't be done.
    if (first && pet.cells[0].skillId == 0 && pet.quality >= kMinQualityForGuide) {
        const auto box = first->worldBox();
        guide->appendClickPoint(box.origin(), box.size(), false);
    } else {
        guide->finishInNextUpdate();
    }
}

bool DialogRole::onSwallowDelegate(const CCPetOperateBagNode::Selection& /*selection*/)
{
    // Picking books changes nothing else on this tab, so there is no preview to update.
    return true;
}

// A tap has three outcomes: a filled cell opens the skill's description, an empty cell opens the
// list of skills to learn, and an empty cell with no book in the bag gives just a tip. In each
// case the strip first learns which cell is meant.
void DialogRole::onClickPetSkillItem(engine::MenuItem& tapped)
{
    ui::play(ui::Sound::Click);
    auto* item = dynamic_cast<CCSkillItem*>(&tapped);
    const auto* cell = item ? item->petCell() : nullptr;
    const auto* pet = petOf(selectedHead_);
    if (!cell || !pet)
        return;
    if (auto* strip = rightPanel_->childByTag<CCPetOperateBagNode>(kSkillStripTag))
        strip->setSelectedSkillCell(cell->index);
    // The item's corner in world coordinates, taken once because both popups are placed relative
    // to it.
    const Vec2 origin = item->toWorld({});
    if (cell->skillId != 0) {
        // Opened like the window itself, so that it lies over the window and not under it.
        if (auto* popup = ui::openDialog(DialogSkillDesc::create(level() + 1, DialogSkillDesc::kPetSkill, cell->skillId,
                                                                 cell->skillLevel, cell->index, selectedHead_)))
            if (auto* host = popup->parent())
                popup->setPosition(host->toLocal(origin) - Vec2{popup->width(), popup->height()});
        return;
    }
    if (!bagHoldsBook()) {
        ui::tip(kNoBook);
        return;
    }
    if (auto* list = DialogSkillList::open(level() + 2, selectedHead_, cell->index, cell->skillId, cell->skillLevel))
        list->setPosition({origin.x - list->width(), height() / 2 - list->height() / 2});
}

bool DialogRole::bagHoldsBook() const
{
    const auto& owned = roleData<GamePlayerArticlesList>();
    for (const auto& cell : roleData<GamePlayerBag>().cells()) {
        // A bag cell holds just a sequence id, so the article's class has to be found through the
        // owned articles. Empty and locked cells don't count, and an id without an entry in that
        // list is passed over.
        if (cell.isEmpty() || cell.isLocked())
            continue;
        const auto* item = owned.findMyArticles(cell.getArticlesSeqId());
        if (item && article::classOf(item->articlesId) == kBookClass)
            return true;
    }
    return false;
}

// After an operation

void DialogRole::refreshPetStrip()
{
    // Each tab gives its strip its own tag. Tags that are not in the panel find nothing and are
    // skipped, so the caller need not know which tab is open.
    for (const int tag : {kFeedStripTag, kSkillStripTag, kStarStripTag, kNurtureStripTag}) {
        if (auto* strip = rightPanel_->childByTag<CCPetOperateBagNode>(tag))
            strip->refresh();
    }
}

void DialogRole::onPetFed()
{
    // Replaces the preview that onClicpPetExpDan left in the box and bar. Each part is skipped if
    // its tab is no longer shown.
    if (auto* box = findTagged<CCPetAttrNode>(*rightPanel_, kFeedAttrTag))
        box->refresh();
    if (auto* bar = rightPanel_->childByTag<CCPetExpProgress>(kFeedBarTag))
        bar->refresh();
    playFeedEffect();
}

void DialogRole::onPetStarRaised()
{
    const auto* pet = petOf(selectedHead_);
    // A missing pet counts as quality 0, which empties the star row.
    const int quality = pet ? pet->quality : 0;
    if (auto* stars = starRow())
        stars->setCount(quality);
    // The banner is for a real rise, not for each operation. With lastQuality_ at 2 and the pet
    // now at 3 it appears once and 3 is stored; the next operation that leaves the pet at 3 adds
    // progress without a banner.
    if (quality > lastQuality_) {
        if (auto* banner = CCSuccessEffect::create("roleinfo/xjts.png"))
            ui::add(this, banner, {.at = ui::kCentered, .z = 10});
        lastQuality_ = quality;
    }
    if (auto* box = findTagged<CCPetAttrNode>(*rightPanel_, kStarAttrTag))
        box->refresh();
    if (auto* bar = rightPanel_->childByTag<CCPetUpStarExpProgress>(kStarBarTag))
        bar->refresh();
    playUpStarEffect();
}

// Returns false when there is no selected skill item, as when another tab is open. It returns true
// once an item was redrawn, even if no newer cell was found for it.
bool DialogRole::onPetSkillChanged(bool withEffect)
{
    auto* menu = rightPanel_->childByTag<CCMenuSimple>(kPetSkillMenuTag);
    auto* item = menu ? dynamic_cast<CCSkillItem*>(menu->getSelectItem()) : nullptr;
    if (!item)
        return false;
    // The item holds a copy of its cell: it takes the cell anew from the pet.
    const auto* cell = item->petCell();
    const auto* pet = petOf(selectedHead_);
    if (cell && pet) {
        // The index is read out before setRecord, because cell points into the record that
        // setRecord replaces; don't use cell after that call. The pet's cell is matched by its
        // stored index, not by its place in the array.
        const int index = cell->index;
        const auto found = std::ranges::find(pet->cells, index, &VXGamePetData::SkillCell::index);
        if (found != pet->cells.end())
            item->setRecord(CCSkillItem::Record(*found));
    }
    item->reFresh();
    if (withEffect)
        playSkillEffect();
    return true;
}

void DialogRole::onPetNurtured()
{
    if (auto* attributes = findTagged<CCPetNurtureAttrNode>(*rightPanel_, kNurtureAttrTag))
        attributes->refresh();
    playNurtureEffect();
}

void DialogRole::playFeedEffect()
{
    playOnPicture(*rightPanel_, kFeedHolderTag, kFeedPictureTag, kFeedEffectTag);
}

void DialogRole::playUpStarEffect()
{
    playOnPicture(*rightPanel_, kStarHolderTag, kStarPictureTag, kStarEffectTag);
}

void DialogRole::playNurtureEffect()
{
    playOnPicture(*rightPanel_, kNurtureHolderTag, kNurturePictureTag, kNurtureEffectTag);
}

void DialogRole::playSkillEffect()
{
    // Here the effect belongs to the selected skill item and not to the pet's picture, so
    // playOnPicture does not fit. The reuse of a running effect and the order of loading, fetching
    // and unloading follow the same rules as there.
    auto* menu = rightPanel_->childByTag<CCMenuSimple>(kPetSkillMenuTag);
    auto* item = menu ? menu->getSelectItem() : nullptr;
    if (!item)
        return;
    auto* effect = item->childByTag<engine::Sprite>(kSkillEffectTag);
    if (!effect)
        effect = ui::add(item, engine::make<engine::Sprite>(),
                         {.tag = kSkillEffectTag, .at = {item->width() / 2 + 5, 104}, .z = 2});
    effect->setScale(kScale);
    constexpr char kSheet[] = "weapon/dz_effect.plist";
    auto& cache = engine::frameCache();
    cache.loadSheet(kSheet);
    const auto frames = cache.numbered([](int n) { return fmt::format("dz_effect_{}.png", n); }, 0, 8);
    cache.unloadSheet(kSheet);
    effect->runAction(act::sequence({act::animate(frames, 0.15f), act::removeSelf()}));
}

// Inheritance

namespace {

constexpr TextId kPassedOn{1023};
constexpr TextId kInherits{884};
constexpr TextId kPassedTexts[] = {{103}, {527}, {469}, {875}};
constexpr TextId kChooseFirst{886};
constexpr TextId kLowerClass{1025};
constexpr TextId kInheritQuestion{790};
constexpr int kGivingControlTag = 2000050;
constexpr int kChooserTag = 2000051;
constexpr int kColumnTag = 2000052;
constexpr int kNamePlateTag = 2000053;
constexpr int kNameTag = 2000054;
constexpr int kPriceRowTag = 2000055;
constexpr int kPriceTag = 2000056;
constexpr int kPricePictureTag = 2000057;
constexpr int kCurrencyTag = 2000058;
constexpr int kInheritButtonTag = 2000059;
constexpr Size kMiddleSize{664 * kScale, 435 * kScale};
constexpr Size kColumnSize{97 * kScale, 250 * kScale};
constexpr Size kNamePlate{90 * kScale, 20 * kScale};
constexpr engine::Color kColumnColor{110, 87, 49, 255};
constexpr engine::Color kPassedColor{239, 206, 132};

} // namespace

void DialogRole::initPetInHeirt()
{
    // All three areas are emptied first, so entering this view again builds it anew and no tag
    // occurs twice. The price and button start in their blank state as a result.
    figureArea_->removeAllChildren();
    rightPanel_->removeAllChildren();
    middleArea_->removeAllChildren();
    initMidNode();

    auto* giving = CCPetInHeirtControl::create(level() + 1, selectedHead_, selectedHead_, false);
    ui::add(figureArea_, giving, {.tag = kGivingControlTag});
    figureArea_->setSize(giving->size());
    figureArea_->setPosition({8, 7});

    // The second id is the pet shown at first: the giving side starts with the selected pet, this
    // one with 0, which onClickInHeirtButton reads as no choice made.
    auto* chooser = CCPetInHeirtControl::create(level() + 1, selectedHead_, 0, true);
    chooser->setChooseDelegate([this](const VXGamePetData& pet) { return choosePetCallBack(pet); });
    ui::add(rightPanel_, chooser, {.tag = kChooserTag});
    rightPanel_->setSize(chooser->size());
    rightPanel_->setPosition({content().width() - 6, 7});
}

// Builds the middle column in its state before a choice: the giver's name is filled in, the
// receiver's plate is blank and the button is disabled. choosePetCallBack and onInHeirtCostBack
// fill in the rest through the tags set here.
void DialogRole::initMidNode()
{
    Node& middle = *middleArea_;
    middle.setSize(kMiddleSize);
    middle.setPosition({content().width() / 2, 2});
    ui::cover(middle, "commFrame/main_bg_7.png");

    auto* column = ui::colorLayer(
        middle, kColumnColor,
        {.size = kColumnSize, .tag = kColumnTag, .at = {(middle.width() - kColumnSize.width) / 2, 145.6f}});
    const float centre = column->width() / 2;
    const auto* giving = petOf(selectedHead_);
    auto* plate = ui::panel(column, "pet/namebg.png", {.size = kNamePlate, .at = {centre, column->height() - 20}});
    ui::label(plate, giving ? giving->nickname : std::string(),
              {.size = 20, .at = ui::kCentered, .anchor = ui::kMiddle});
    ui::label(column, text(kPassedOn),
              {.size = 20, .color = {2, 251, 31}, .at = {centre, column->height() - 50}, .anchor = ui::kMiddle});
    auto* second = ui::panel(column, "pet/namebg.png",
                             {.size = kNamePlate, .tag = kNamePlateTag, .at = {centre, column->height() - 80}});
    ui::label(second, "", {.size = 20, .tag = kNameTag, .at = ui::kCentered, .anchor = ui::kMiddle});
    ui::label(column, text(kInherits), {.size = 22, .at = {centre, 149.5f}, .anchor = ui::kMiddle});
    // The four lines go downwards from here in steps of 28.6, at 110.5, 81.9, 53.3 and 24.7.
    float y = 110.5f;
    for (const auto passed : kPassedTexts) {
        ui::label(column, text(passed), {.size = 20, .color = kPassedColor, .at = {centre, y}, .anchor = ui::kMiddle});
        y -= 28.6f;
    }

    auto* row = ui::node(middle, {.tag = kPriceRowTag, .at = {middle.width() / 2, 117}, .anchor = ui::kMiddle});
    ui::sprite(row, "pet/need.png", {.tag = kPricePictureTag, .anchor = ui::kLeft});
    // The white price reads over a dark shadow on the window's sand body.
    ui::label(row, "   ", {.size = 20, .shadow = true, .tag = kPriceTag, .anchor = ui::kLeft});
    ui::sprite(row, "pet/zs.png", {.tag = kCurrencyTag, .anchor = ui::kRight});
    // Must come after the three parts are added, since it returns without doing anything if one of
    // them is missing.
    layOutPriceRow(8);

    // Disabled until a price has arrived, so nothing can be confirmed before the cost is shown.
    // The button's own sound is off because onClickInHeirtButton plays the click itself.
    ui::controlButton(middle, {.skin = ui::kBtn2.withDisabled("commBtn/btn2_u.png"),
                               .size = {114, 46},
                               .picture = "pet/jc.png",
                               .enabled = false,
                               .tag = kInheritButtonTag,
                               .at = {middle.width() / 2, 40},
                               .anchor = ui::kBottom,
                               .z = 2,
                               .priority = ui::levelPriority(level()) - 2,
                               .sound = ui::Sound::None,
                               .onTap = [this] { onClickInHeirtButton(); }});
}

// The row is as wide as its parts and `spare`: the price picture, the price 4 to its right, the currency at the end.
void DialogRole::layOutPriceRow(float spare)
{
    auto* row = middleArea_->childByTag(kPriceRowTag);
    if (!row)
        return;
    auto* picture = row->childByTag(kPricePictureTag);
    auto* price = row->childByTag(kPriceTag);
    auto* currency = row->childByTag(kCurrencyTag);
    if (!picture || !price || !currency)
        return;
    // The tallest part sets the row's height and all three are centred on it. With widths of 60,
    // 20 and 30 and a spare of 8, the row is 118 wide: the price covers 64 to 84 and the currency,
    // anchored at its right, 88 to 118. A spare of 4 would close that last gap.
    const float height = std::max({picture->height(), price->height(), currency->height()});
    row->setSize({picture->width() + price->width() + currency->width() + spare, height});
    picture->setPosition({0, height / 2});
    price->setPosition({picture->width() + 4, height / 2});
    currency->setPosition({row->width(), height / 2});
}

engine::ControlButton* DialogRole::inheritButton() const
{
    return middleArea_->childByTag<engine::ControlButton>(kInheritButtonTag);
}

// Shows the chosen name at once, then asks for the price of this pair. The button is enabled by
// onInHeirtCostBack and not here.
bool DialogRole::choosePetCallBack(const VXGamePetData& pet)
{
    auto* column = middleArea_->childByTag(kColumnTag);
    auto* plate = column ? column->childByTag(kNamePlateTag) : nullptr;
    if (auto* name = plate ? plate->childByTag<engine::Label>(kNameTag) : nullptr)
        name->setText(pet.nickname);
    ui::showWait();
    roleData<VXGamePlayerPet>().onReqInHeirtCost(selectedHead_, pet.petseqid);
    return true;
}

// A price that comes after the wait dialog gave up may find the view gone: it is ignored then.
void DialogRole::onInHeirtCostBack(const vx::rsp_pet_inherit_price& answer)
{
    // The wait dialog is closed before the checks, so it goes away even when the answer is then
    // dropped.
    ui::closeWait();
    auto* row = middleArea_->childByTag(kPriceRowTag);
    auto* price = row ? row->childByTag<engine::Label>(kPriceTag) : nullptr;
    auto* currency = row ? row->childByTag(kCurrencyTag) : nullptr;
    auto* button = inheritButton();
    if (currentTab_ != kInheritState || !price || !currency || !button)
        return;
    button->setEnabled(true);
    price->setText(formatText("%d", answer.price()));
    // The currency is anchored at its right, so adding its own width puts its left edge at the end
    // of the new text. A price at x 64 and 50 wide with a currency of 30 gives x 144, and the
    // picture covers 114 to 144.
    currency->setPosition({price->x() + price->width() + currency->width(), row->height() / 2});
}

void DialogRole::onClickInHeirtButton()
{
    ui::play(ui::Sound::Click);
    const auto* chooser = rightPanel_->childByTag<CCPetInHeirtControl>(kChooserTag);
    const int receiving = chooser ? chooser->shownPet() : 0;
    if (receiving == 0)
        return ui::tip(kChooseFirst);
    const auto* giver = petOf(selectedHead_);
    const auto* taker = petOf(receiving);
    auto* monsters = VXGameMonsterMgr::getInstance();
    const auto* giverType = giver ? monsters->findMonsterType(giver->petid) : nullptr;
    const auto* takerType = taker ? monsters->findMonsterType(taker->petid) : nullptr;
    if (!giverType || !takerType)
        return;
    // A lower class may not receive from a higher one; equal classes pass. A taker of class 2 with
    // a giver of class 3 gets the tip, the reverse goes on to the question.
    if (takerType->monsterClass < giverType->monsterClass)
        return ui::tip(kLowerClass);
    // Both ids are copied into the callback, so the answer applies to the pair the question was
    // asked about, even if selectedHead_ changes while the question is open.
    const int giving = selectedHead_;
    ui::ask({.text = text(kInheritQuestion),
             .size = Size{280, 170} * kScale,
             .level = level() + 1,
             .owner = this,
             .onOk = [this, giving, receiving] { sureToInHeirt(giving, receiving); }});
}

void DialogRole::sureToInHeirt(int giving, int receiving)
{
    ui::showWait();
    // The giver is the pet operated on and the receiver goes in as the last argument. The values
    // between them say that this operation uses no articles and no skill cell.
    roleData<VXGamePlayerPet>().reqPetOperate(giving, vx::PETOPERATE_TYPE_INHERIT, {}, std::nullopt,
                                              VXGamePlayerPet::kNoSkillCell, receiving);
}

void DialogRole::onPetInherited()
{
    // Both sides are refreshed, since the operation concerns both pets. Either control may be
    // absent if the view has changed.
    for (auto* control : {figureArea_->childByTag<CCPetInHeirtControl>(kGivingControlTag),
                          rightPanel_->childByTag<CCPetInHeirtControl>(kChooserTag)}) {
        if (control)
            control->refresh();
    }
    auto* row = middleArea_->childByTag(kPriceRowTag);
    // Back to the state before a choice: with the price blank and the button disabled, the next
    // inheritance needs a new price answer. The row is laid out after the text changes because it
    // measures the label.
    if (auto* price = row ? row->childByTag<engine::Label>(kPriceTag) : nullptr)
        price->setText("  ");
    if (auto* button = inheritButton())
        button->setEnabled(false);
    layOutPriceRow(4);
    // The feed tab's notice is worked out for previousPet_, not for selectedHead_. The other tabs
    // keep their notices as they are.
    const auto* pet = petOf(previousPet_);
    for (const auto& child : tabColumn_->children()) {
        if (child->tag() == kPetFeedTab)
            refreshTabNotice(*child, kPetFeedTab, pet);
    }
}
