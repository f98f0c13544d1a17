/*
 * Lists the bag articles that suit one pet tab and sends the chosen ones to the server as a pet
 * operation. The tab decides which articles are listed, which conditions the pet must meet and
 * which operation is requested. The cells hold the selection themselves: taps and the select-all
 * button change it there, keep a running total and tell the delegate, and the operate button
 * gathers it from the cells. A refresh builds the cells anew.
 */
#include "dialogs/pets/CCPetOperateBagNode.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/items/CCPetBagMenuItem.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "engine/ControlButton.h"
#include "engine/ScrollView.h"
#include "gamebase/Articles.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Saturated.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/gm_articles/GamePlayerArticlesList.h"
#include "gamebase/gm_articles/GamePlayerBag.h"
#include "logic/pets/VXGamePlayerPet.h"
#include "proto/msg_pet.pb.h"

#include <fmt/format.h>

using engine::Size;

namespace {

constexpr TextId kNoCellChosen{733};
constexpr TextId kEmptyCell{734};
constexpr TextId kFixedSkill{770};
constexpr TextId kSkillAtTop{752};
constexpr TextId kAllStars{223};
constexpr TextId kCannotNurture{836};

constexpr float kScale = 1.3f;
constexpr Size kNodeSize{305 * kScale, 111 * kScale};
constexpr int kPillClass = 18;
constexpr int kBookClass = 19;
constexpr int kStoneClass = 35;
constexpr int kNurtureKind = 1015;
// Skills that skillCellAllows() refuses to raise, whatever their level.
constexpr int kFixedSkills[] = {333887, 333888, 333889};
constexpr int kTopSkillLevel = 10;
constexpr int kPerRow = 4;
constexpr float kStep = 78;
constexpr int kGuideUpStar = 21;
constexpr int kGuideNurture = 27;

struct TabLook {
    int tab;
    const char* operatePicture;
    vx::petoperate_type operation;
};

// One row for each tab, with the operate button's picture and the request it sends. A new tab also
// needs its case in lists(), or no article will show on it.
constexpr TabLook kLooks[] = {
    {CCPetOperateBagNode::kFeed, "pet/swallow.png", vx::PETOPERATE_TYPE_USE_ITEM},
    {CCPetOperateBagNode::kSkills, "pet/swallow.png", vx::PETOPERATE_TYPE_UP_SKILL},
    {CCPetOperateBagNode::kUpStar, "pet/sx.png", vx::PETOPERATE_TYPE_UP_STAR},
    {CCPetOperateBagNode::kNurture, "pet/nurture.png", vx::PETOPERATE_TYPE_BREED},
};

const TabLook& lookOf(int tab)
{
    const auto* found = std::ranges::find(kLooks, tab, &TabLook::tab);
    // A tab without a row here gets the look and the operation of the first row.
    return found != std::end(kLooks) ? *found : kLooks[0];
}

const VXGamePetData* findPet(int petSeqId)
{
    const auto* pets = findRoleData<VXGamePlayerPet>();
    return pets ? pets->findPetDataBySeqId(petSeqId) : nullptr;
}

// The button is silent because the handlers behind it play the click themselves; a sound here
// would be heard on top of theirs.
engine::ControlButton* pictureButton(engine::Node& parent, ui::Skin skin, Size size, std::string_view caption,
                                     ui::At at, engine::Vec2 anchor, int priority, std::function<void()> onTap)
{
    auto* button = ui::controlButton(parent, {.skin = skin,
                                              .size = size,
                                              .picture = caption,
                                              .at = at,
                                              .anchor = anchor,
                                              .priority = priority,
                                              .sound = ui::Sound::None,
                                              .onTap = [onTap = std::move(onTap)] { onTap(); }});
    return button;
}

} // namespace

CCPetOperateBagNode* CCPetOperateBagNode::create(int level, int tab, int petSeqId, Delegate delegate)
{
    auto* node = engine::make<CCPetOperateBagNode>();
    return node->initSelf(level, tab, petSeqId, std::move(delegate)) ? node : nullptr;
}

bool CCPetOperateBagNode::initSelf(int level, int tab, int petSeqId, Delegate delegate)
{
    tab_ = tab;
    petSeqId_ = petSeqId;
    level_ = level;
    priority_ = ui::levelPriority(level);
    delegate_ = std::move(delegate);
    setSize(kNodeSize);

    // The menu is made without a parent and then handed to the scroll view as its content. Both
    // must exist before refresh(), which fills the one and resizes the other.
    menu_ = ui::menu<CCMenuSimple>(nullptr, {.size = Size{230, 110} * kScale, .priority = priority_ - 1});
    view_ = ui::scroll(this, menu_, {.size = {305.5f, height()}, .at = {5, 0}, .priority = priority_ - 2});
    refresh();

    selectAll_ = pictureButton(*this, {"pet/select_all_n.png", "pet/select_all_s.png"}, {75, 38}, "pet/all.png",
                               {width(), height()}, ui::kTopRight, priority_ - 1, [this] { onClickSelAll(); });
    operate_ = pictureButton(*this, ui::kBtn7, {74, 103}, lookOf(tab_).operatePicture, {width(), 0}, ui::kBottomRight,
                             priority_ - 1, [this] { onClickPetOperateBtn(); });
    return true;
}

// Pills, books and stones are told apart by class, but nurture articles by kind, so the two
// numberings must not be mixed up. An unknown tab lists nothing.
bool CCPetOperateBagNode::lists(int articleId) const
{
    switch (tab_) {
    case kFeed:
        return article::classOf(articleId) == kPillClass;
    case kSkills:
        return article::classOf(articleId) == kBookClass;
    case kUpStar:
        return article::classOf(articleId) == kStoneClass;
    case kNurture:
        return article::kindOf(articleId) == kNurtureKind;
    default:
        return false;
    }
}

std::string CCPetOperateBagNode::iconOf(int articleId) const
{
    const auto* catalogue = GameArticlesMgr::getInstance();
    const auto* article = catalogue ? catalogue->findArticles(articleId) : nullptr;
    const std::string image = article ? article->getImage() : std::string();
    // The folder depends on the tab and not on the article: on the skills tab a book is shown with
    // a skill picture.
    return (tab_ == kSkills ? "skill/" : "equip/") + image + ".png";
}

void CCPetOperateBagNode::refresh()
{
    // The cells that held the selection are removed here, so the total starts again from zero with
    // them.
    total_ = 0;
    menu_->removeAllChildren();

    std::vector<CCPetBagMenuItem*> cells;
    const auto& owned = roleData<GamePlayerArticlesList>();
    for (const auto& cell : roleData<GamePlayerBag>().cells()) {
        // Locked cells are passed over, so their contents can be neither seen nor chosen here.
        if (cell.isEmpty() || cell.isLocked())
            continue;
        const auto* item = owned.findMyArticles(cell.getArticlesSeqId());
        if (!item || !lists(item->articlesId))
            continue;
        auto* entry = CCPetBagMenuItem::create(
            level_ + 1, iconOf(item->articlesId), item->articlesId, cell.getArticlesCount(),
            [this](engine::MenuItem& tapped) { onClickArticlesItem(static_cast<CCPetBagMenuItem&>(tapped)); });
        // The bag's own cell index is kept because the request names cells, not articles, and the
        // position in this list differs from it once other articles are filtered out.
        entry->setCellIndex(cell.getIndex());
        cells.push_back(entry);
    }
    // Short lists are filled up with blank entries, which have no article, no count and no tap
    // handler, so that the grid does not look bare.
    while (cells.size() < kMinCells)
        cells.push_back(CCPetBagMenuItem::create(1, {}, 0, 0));

    const int count = static_cast<int>(cells.size());
    // Every row after the first adds 60 * 1.3 = 78, the same as kStep, so the two must change
    // together. Nine cells make three rows: (2 * 60 + 50) * 1.3 = 221.
    menu_->setSize(Size{230, static_cast<float>((count - 1) / kPerRow) * 60 + 50} * kScale);
    for (int index = 0; index < count; ++index) {
        const float x = static_cast<float>(index % kPerRow) * kStep;
        const float y = menu_->height() - static_cast<float>(index / kPerRow) * kStep;
        ui::add(menu_, cells[index], {.at = {x, y}, .anchor = ui::kTopLeft});
    }
    // The view learns the new height only here, after the menu has been resized, and then goes
    // back to the first row.
    view_->setContentSize(menu_->size());
    view_->scrollToTop();
}

// Blank filler entries are included as well; onClickPetOperateBtn() drops them because their
// selected count stays below 1.
std::vector<CCPetBagMenuItem*> CCPetOperateBagNode::items() const
{
    std::vector<CCPetBagMenuItem*> all;
    for (const auto& child : menu_->children()) {
        if (auto* item = dynamic_cast<CCPetBagMenuItem*>(child.get()))
            all.push_back(item);
    }
    return all;
}

// Each refusal shows its own tip, and the first that applies wins: no cell or no pet, an empty
// cell, a fixed skill, then a skill already at level 10.
bool CCPetOperateBagNode::skillCellAllows() const
{
    const auto* pet = findPet(petSeqId_);
    if (skillCell_ == kNoCell || !pet) {
        ui::tip(kNoCellChosen);
        return false;
    }
    // The cell is found by its index field, not by its position in the container.
    const auto found = std::ranges::find(pet->cells, skillCell_, &VXGamePetData::SkillCell::index);
    if (found == pet->cells.end() || found->skillId == 0) {
        ui::tip(kEmptyCell);
        return false;
    }
    if (std::ranges::find(kFixedSkills, found->skillId) != std::end(kFixedSkills)) {
        ui::tip(kFixedSkill);
        return false;
    }
    if (found->skillLevel == kTopSkillLevel) {
        ui::tip(kSkillAtTop);
        return false;
    }
    return true;
}

// Despite being a query this shows a tip when it refuses, so it should be called once for a tap
// and not to probe the state. Feeding has no condition.
bool CCPetOperateBagNode::isCanClickBtn() const
{
    switch (tab_) {
    case kSkills:
        return skillCellAllows();
    case kUpStar:
        if (const auto* pet = findPet(petSeqId_); pet && pet->quality == VXGamePetData::kMaxQuality) {
            ui::tip(kAllStars);
            return false;
        }
        return true;
    case kNurture:
        if (const auto* pet = findPet(petSeqId_); !pet || !pet->isPetCanNurture()) {
            ui::tip(kCannotNurture);
            return false;
        }
        return true;
    default:
        return true;
    }
}

void CCPetOperateBagNode::tell(Code code, int value) const
{
    if (delegate_)
        delegate_({code, value});
}

void CCPetOperateBagNode::onClickArticlesItem(CCPetBagMenuItem& item)
{
    ui::play(ui::Sound::Click);
    if (!isCanClickBtn())
        return;
    // The change is signed: +1 raises the total and is told as selected, -1 lowers it and is told
    // as deselected. A tap that changes nothing is not told at all.
    const int change = item.changeSelNumber();
    total_ += change;
    if (change == 0)
        return;
    // Read before the delegate is told, so nothing after that call needs the item, which a
    // refresh() from the delegate would remove.
    const int articleId = item.articleId();
    tell(change < 0 ? kDeselected : kSelected, change);
    // Choosing a book also opens its description; taking one back does not.
    if (tab_ == kSkills && change > 0) {
        CCArticlesInfoLayer::openCentered(
            CCArticlesInfoLayer::createArticleInfo(3, articleId, CCArticlesInfoLayer::kCatalogue, false, true));
    }
}

void CCPetOperateBagNode::onClickSelAll()
{
    ui::play(ui::Sound::Click);
    if (!isCanClickBtn())
        return;
    allSelected_ = !allSelected_;
    // The changes are added up in 64 bits and cut to the range of int only for the delegate.
    // Changes of 3 and 5 are told as kAllSelected with 8; a sum of 0 or less is told as
    // kAllCleared.
    std::int64_t sum = 0;
    for (auto* item : items()) {
        const int change = allSelected_ ? item->selectAll() : item->clearData();
        total_ += change;
        sum += change;
    }
    tell(sum > 0 ? kAllSelected : kAllCleared, saturated(sum));
}

void CCPetOperateBagNode::send(int type, const std::vector<PetOperateArticles>& chosen) const
{
    ui::showWait();
    // The skill cell goes along only when a skill is raised. Other operations send the value for
    // no cell, even if one was chosen earlier.
    roleData<VXGamePlayerPet>().reqPetOperate(petSeqId_, static_cast<vx::petoperate_type>(type), chosen, std::nullopt,
                                              type == vx::PETOPERATE_TYPE_UP_SKILL ? skillCell_
                                                                                   : VXGamePlayerPet::kNoSkillCell);
}

void CCPetOperateBagNode::onClickPetOperateBtn()
{
    ui::play(ui::Sound::Click);
    std::vector<PetOperateArticles> chosen;
    for (const auto* item : items()) {
        if (item->selectedCount() >= 1)
            chosen.push_back({item->cellIndex(), item->selectedCount()});
    }
    // With nothing chosen the button does nothing, and as this comes before the check below, no
    // tip appears either.
    if (chosen.empty())
        return;
    // The conditions held when the articles were tapped, but the pet or the chosen skill cell may
    // have changed since, so they are checked again before sending.
    if (tab_ != kFeed && !isCanClickBtn())
        return;
    send(lookOf(tab_).operation, chosen);
}

void CCPetOperateBagNode::setGuideClickPosition()
{
    auto* guide = GameComm::isExistGuideLayer() ? GameComm::getGuideLayer() : nullptr;
    // Only these two guide steps take both buttons as places to touch; at any other step the guide
    // is left as it is.
    if (!guide || (guide->getCurGuideId() != kGuideUpStar && guide->getCurGuideId() != kGuideNurture))
        return;
    for (const engine::Node* button : {static_cast<engine::Node*>(selectAll_), static_cast<engine::Node*>(operate_)}) {
        // The box is in world coordinates, so this must run once the node stands in its final
        // place.
        const auto box = button->worldBox();
        guide->appendClickPoint(box.origin(), box.size(), false);
    }
}
