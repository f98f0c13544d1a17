/*
 * Lists the pet skill books found in the player's bag and sends a learn request for the one
 * tapped. initSelf() works in two passes: it collects the matching bag cells, then sizes the menu
 * for that many rows and adds them from the top down. Each row carries its bag cell index, which
 * is what the request names, together with the pet and skill cell stored at the start. On entering
 * the scene the popup may also point the guide at its first row.
 */
#include "dialogs/role/DialogSkillList.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "engine/ScrollView.h"
#include "gamebase/Articles.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/gm_articles/GamePlayerArticlesList.h"
#include "gamebase/gm_articles/GamePlayerBag.h"
#include "logic/items/ArticleKinds.h"
#include "logic/pets/VXGamePlayerPet.h"
#include "proto/msg_pet.pb.h"

#include <fmt/format.h>

#include <cstdint>

using engine::Size;

namespace {

constexpr TextId kLearn{714};
constexpr float kRowHeight = 58.5f;
// Book ids run from 19,000,000 to 19,999,999. This is the lower end; the filter in initSelf()
// checks the upper one as an offset.
constexpr int kFirstBook = 19'000'000;
constexpr int kBookClass = 19;
constexpr int kGuideOfPetSkills = 23;

} // namespace

DialogSkillList* DialogSkillList::create(int level, int petSeqId, int cellIndex, int skillId, int skillLevel)
{
    auto* list = engine::make<DialogSkillList>(level);
    return list->initSelf(petSeqId, cellIndex, skillId, skillLevel) ? list : nullptr;
}

DialogSkillList* DialogSkillList::open(int level, int petSeqId, int cellIndex, int skillId, int skillLevel)
{
    return ui::openDialog(create(level, petSeqId, cellIndex, skillId, skillLevel));
}

bool DialogSkillList::initSelf(int petSeqId, int cellIndex, int skillId, int skillLevel)
{
    // The pet and its cell are kept for the learn request. The skill and its level only filter the
    // list below and are not stored.
    petSeqId_ = petSeqId;
    cellIndex_ = cellIndex;
    const Size size{312, 481};
    setSize(size);
    frame_ = ui::panel(this, "commFrame/bg_info.png",
                       {.size = size, .source = {0, 0, 53, 54}, .insets = {20, 20, 10, 10}, .anchor = ui::kBottomLeft});
    closeOnTouchOutside(*frame_);

    // Leaves a margin of 5 on each side: 302 by 471, room for eight whole rows of 58.5.
    const Size view = size - Size{10, 10};
    struct Book {
        int cell;
        int count;
        const VXGameArticlesPetSkillBook* book;
    };
    // Collected first because the menu's height, and with it the top of the first row, depends on
    // the number of books.
    std::vector<Book> books;
    const auto& owned = roleData<GamePlayerArticlesList>();
    for (const auto& cell : roleData<GamePlayerBag>().cells()) {
        if (cell.isEmpty() || cell.isLocked())
            continue;
        const auto* item = owned.findMyArticles(cell.getArticlesSeqId());
        // A missing article gives -1, so the range test below stops before it reads the null
        // pointer. Widening to 64 bits first keeps the subtraction from overflowing a 32-bit id.
        const std::int64_t offset = item ? std::int64_t{item->articlesId} - kFirstBook : -1;
        // Id 19,000,105 has offset 105 and passes the range test; 20,000,000 has offset 1,000,000
        // and is skipped.
        if (offset < 0 || offset > 999'999 || article::classOf(item->articlesId) != kBookClass)
            continue;
        const auto* book = findTemplate<VXGameArticlesPetSkillBook>(item->articlesId);
        // Both the skill and the level must match for a book to be left out: the same skill at
        // another level stays in the list.
        if (!book || (book->skillId == skillId && book->skillLevel == skillLevel))
            continue;
        // One entry for each bag cell, so the same book in two cells makes two rows.
        books.push_back({cell.getIndex(), cell.getArticlesCount(), book});
    }

    // Three books give 175.5, with row tops at 175.5, 117 and 58.5; the last row then ends at 0.
    const float height = std::max(kRowHeight * static_cast<float>(books.size()), 0.0f);
    // Created without a host, since the scroll view takes it once the rows are in.
    menu_ = ui::menu<CCMenuSimple>(nullptr, {.size = Size{view.width, height}});
    for (std::size_t index = 0; index < books.size(); ++index) {
        const auto& [cell, count, book] = books[index];
        addRow(cell, count, book->getName(), fmt::format("skill/{}.png", book->getImage()),
               height - kRowHeight * index);
    }
    ui::scroll(this, menu_, {.size = view, .at = {5, 5}, .priority = touchPriority() - 2});
    return true;
}

void DialogSkillList::addRow(int bagCell, int count, const std::string& name, const std::string& picture, float top)
{
    const float width = menu_->width();
    // The whole row takes the tap; the picture of a button at its right is only a sprite. The cell
    // index is captured by value, so each row keeps its own.
    auto* row = ui::button(
        menu_, {.size = {width, kRowHeight}, .at = {0, top}, .anchor = ui::kTopLeft, .onTap = [this, bagCell] {
                    onClickLearn(bagCell);
                }});
    rows_.push_back(bagCell);
    auto* icon = ui::sprite(row, picture, {.scale = 1.3f});
    // Scaled, it begins at the row's left edge.
    const float iconWidth = icon->width() * 1.3f;
    icon->setPosition({0.65f * icon->width(), kRowHeight / 2});
    auto* button = ui::sprite(row, "commBtn/btn3_n.png", {.at = {width, kRowHeight / 2}, .anchor = ui::kRight});
    // A long name wraps in the room between the icon and the button.
    const float left = icon->x() + iconWidth / 2 + 5;
    ui::label(row, fmt::format("{}x{}", name, count),
              {.size = 20,
               .box = {width - button->width() - left - 5, 0},
               .at = {left, kRowHeight / 2},
               .anchor = ui::kLeft});
    ui::label(button, text(kLearn), {.size = 18, .color = engine::kBlack, .at = ui::kCentered, .anchor = ui::kMiddle});
    ui::sprite(row, "roleinfo/aoline.png", {.stretch = {width, 0}, .anchor = ui::kBottomLeft});
}

void DialogSkillList::onClickLearn(int bagCell)
{
    ui::showWait();
    // Offers one book from the given bag cell, to be learnt into the stored skill cell of the pet.
    if (auto* pets = findRoleData<VXGamePlayerPet>())
        pets->reqPetOperate(petSeqId_, vx::PETOPERATE_TYPE_LEARN_SKILL, {{bagCell, 1}}, std::nullopt, cellIndex_, 0);
    close();
}

void DialogSkillList::onEnter()
{
    Modal::onEnter();
    auto* guide = GameComm::getGuideLayer();
    // The first child is the top row. With no books there is nothing to point at, so the guide is
    // left alone.
    const auto children = menu_->children();
    if (!guide || guide->getCurGuideId() != kGuideOfPetSkills || children.empty())
        return;
    // Taken here rather than in initSelf() because a world box depends on where the popup stands
    // in the scene.
    const engine::Rect box = children.front()->worldBox();
    guide->appendClickPoint({box.x, box.y}, {box.width, box.height});
}
