/*
 * Lists the recipes of one operation activity in a table and hands the chosen exchange to the farm
 * manager. On opening it sorts the recipes if the activity manager already has them and otherwise
 * requests them, so the table may appear only later. Both registered notices lead back to the same
 * sort, which copies the list, moves possible exchanges to the front and creates or reloads the
 * table. Rows are filled from that copy. One test of materials, family level and remaining times
 * decides both the order and whether a row's button works.
 */
#include "dialogs/farm/DialogFarmExchange.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/items/Rewards.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Lists.h"
#include "Scene/map/NpcDialogs.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/farm/VXGameFarmConfMgr.h"
#include "logic/farm/VXGameFarmMgr.h"
#include "logic/items/VXGamePlayerBag.h"

#include <fmt/format.h>

namespace {

using Recipe = VXGameOptSynthesisObj;

constexpr TextId kMaterialsMissing{227};
constexpr TextId kNeeds{777};
constexpr TextId kFarmLevel{1212};
constexpr TextId kNoneLeft{1274};
constexpr TextId kTimesLeft{1275};

// The operation activity whose recipes these are.
constexpr int kActivityId = 10;
constexpr engine::Color kInk{100, 26, 0};
constexpr engine::Color kEnough{27, 157, 0};

// The farm bag's counts, taken once for a sort that counts every material of every recipe.
using ProduceCounts = std::unordered_map<int, int>;

// Produce is counted in the farm bag and everything else in the role's bag. Without a map the farm
// bag is asked directly; with one, only the map is read. A role without bag data holds nothing.
int heldCount(int articleId, const ProduceCounts* produce = nullptr)
{
    if (article::classOf(articleId) == farm::kProduceClass) {
        if (!produce)
            return VXGameFarmConfMgr::getInstance()->getFarmBagArtCntByArtId(articleId);
        const auto* count = findValue(*produce, articleId);
        return count ? *count : 0;
    }
    const auto* bag = findRoleData<VXGamePlayerBag>();
    return bag ? bag->getArticleCountById(articleId) : 0;
}

const VXGameFarmExCondition* conditionOf(const Recipe& recipe)
{
    return VXGameFarmConfMgr::getInstance()->getExchConditionById(recipe.synthesisId);
}

// A recipe without a condition has no level to meet. The required level itself is enough: for
// familyLevel 5, level 4 is too low and level 5 passes.
bool isLevelTooLow(const Recipe& recipe)
{
    const auto* condition = conditionOf(recipe);
    return condition && VXGameFarmMgr::getInstance()->getMyOwnFamilyLv() < condition->familyLevel;
}

// Nothing for a recipe without a limit.
std::optional<long long> timesLeft(const Recipe& recipe)
{
    // Only a negative maxCount means no limit; zero is a real limit that leaves nothing.
    if (recipe.maxCount < 0)
        return std::nullopt;
    // Widened before subtracting, so the difference cannot overflow an int. A limit of 5 with 3
    // exchanges made gives 2; more exchanges than the limit give a negative number, which isUsedUp
    // also takes as used up.
    return static_cast<long long>(recipe.maxCount) -
           VXGameFarmMgr::getInstance()->getExchangeCntById(recipe.synthesisId);
}

bool isUsedUp(const Recipe& recipe)
{
    const auto left = timesLeft(recipe);
    return left && *left <= 0;
}

void addHolding(engine::Node& row, articleItem material, float x)
{
    const int held = heldCount(material.id);
    auto* have =
        ui::label(row, std::to_string(held),
                  {.size = 20, .color = held >= material.count ? kEnough : engine::kRed, .anchor = ui::kBottomLeft});
    auto* need =
        ui::label(row, fmt::format("/{}", material.count), {.size = 20, .color = kInk, .anchor = ui::kBottomLeft});
    // The two labels are centred on x as one text. With x 100 and widths 20 and 30, the held count
    // starts at 75 and the needed count at 95. The first label must be placed before its right
    // edge is read.
    have->setPosition({x - (have->width() + need->width()) / 2, 5});
    need->setPosition({have->box().right(), 5});
}

// How often the exchange can still be made, or why it cannot.
void addStatus(engine::Node& row, const Recipe& recipe, float buttonX)
{
    const auto* condition = conditionOf(recipe);
    if (!condition)
        return;

    const auto atRight = [&](const std::string& words) {
        ui::label(row, words, {.size = 20, .color = kInk, .at = {row.width() - 9, 18}, .anchor = ui::kRight});
    };
    // The first reason that applies is shown. Once level and limit are ruled out, a failed
    // judgeCanExchange can only mean missing materials. A possible exchange without a limit gets
    // no words.
    if (isLevelTooLow(recipe))
        atRight(fmt::format("{}{}{}", text(kNeeds), text(kFarmLevel), condition->familyLevel));
    else if (isUsedUp(recipe))
        atRight(text(kNoneLeft));
    else if (!DialogFarmExchange::judgeCanExchange(recipe))
        ui::label(row, text(kMaterialsMissing), {.size = 20, .color = kInk, .at = {buttonX, 18}});
    else if (const auto left = timesLeft(recipe))
        atRight(fmt::format("{}:{}", text(kTimesLeft), *left));
}

} // namespace

DialogFarmExchange::DialogFarmExchange(int level) : DialogSceneComm(level)
{
    // A new recipe list and a finished exchange both need the full refresh, because an exchange
    // can change the counts held and the times left, and with them the order.
    const auto refresh = [this] { return MakeDelegate(this, &DialogFarmExchange::onRspProtoSynToUI); };
    registrations() += VXGameOpreationActivityMgr::getInstance()->regObserver(refresh());
    registrations() += VXGameFarmMgr::getInstance()->regObserver(refresh(), VXGameFarmMgr::kExchanged);
}

DialogFarmExchange::~DialogFarmExchange() = default;

DialogFarmExchange* DialogFarmExchange::create(int level)
{
    auto* dialog = engine::make<DialogFarmExchange>(level);
    return dialog->initSelf() ? dialog : nullptr;
}

DialogFarmExchange* DialogFarmExchange::open(ui::Parent host, int level)
{
    return ui::add(host, create(level), npcDialogSlot());
}

bool DialogFarmExchange::initSelf()
{
    // This is the inherited overload with arguments, which the using declaration in the class
    // keeps visible beside the one without.
    if (!initSelf("farm/title_exchange.png", true, {785, 540}))
        return false;
    ui::panel(content(), "commFrame/main_bg_3.png",
              {.size = content().size() - ui::Size{10, 10},
               .source = {0, 0, 115, 511},
               .insets = {40, 200, 35, 100},
               .at = ui::kCentered});

    auto& activities = *VXGameOpreationActivityMgr::getInstance();
    // When the recipes are not there yet, table_ stays null until the activity manager's notice
    // runs the sort.
    if (activities.isOptSynCompleteById(kActivityId))
        sortExchangeData();
    else
        activities.onReqOptSynthesis(kActivityId);
    return true;
}

namespace {

// All three conditions must hold. A recipe without costs passes the material test, since all_of is
// true for an empty list.
bool canExchange(const Recipe& recipe, const ProduceCounts* produce)
{
    const auto isHeld = [produce](const articleItem& material) {
        return heldCount(material.id, produce) >= material.count;
    };
    return std::ranges::all_of(recipe.costs, isHeld) && !isLevelTooLow(recipe) && !isUsedUp(recipe);
}

} // namespace

bool DialogFarmExchange::judgeCanExchange(const Recipe& recipe)
{
    return canExchange(recipe, nullptr);
}

void DialogFarmExchange::sortExchangeData()
{
    // Without a list the copy is empty and the table shows no rows.
    const auto* list = VXGameOpreationActivityMgr::getInstance()->getOptSynData(kActivityId);
    recipes_ = list ? list->recipes : std::vector<Recipe>();
    const auto produce = VXGameFarmConfMgr::getInstance()->getFarmBagArtCounts();
    // The partition is stable, so each group keeps the order of the source list: if only B and D
    // of A, B, C, D can be made, the result is B, D, A, C.
    std::stable_partition(recipes_.begin(), recipes_.end(),
                          [&produce](const Recipe& recipe) { return canExchange(recipe, &produce); });
    initUI();
}

void DialogFarmExchange::initUI()
{
    // The table's callbacks read recipes_ through this whenever they run, so after a new sort a
    // reload is enough and the table is built only once.
    if (table_)
        return table_->reloadData();

    const auto view = content().size() - ui::Size{10, 10};
    table_ = ui::table(nullptr, {.size = view,
                                 .rowSize = {view.width, 115},
                                 .priority = menuPriority() - 2,
                                 .count = [this] { return std::ssize(recipes_); },
                                 .fill = [this](Node& cell, int index) { fillRow(cell, recipes_[index]); }});
    ui::add(content(), table_.get(), {.at = {0, 5}, .z = 1});
}

void DialogFarmExchange::fillRow(Node& cell, const Recipe& recipe)
{
    auto* row = ui::panel(
        cell, "mail/bg_email.png",
        {.size = {cell.width() - 20, 100}, .insets = {6, 8, 12, 28}, .at = {10, 0}, .anchor = ui::kBottomLeft});
    auto* menu = ui::menu<CCMenuClip>(row, {.size = row->size(), .z = 2, .priority = menuPriority() - 1});
    menu->setClipNode(table_);

    const auto* product = addArticle(*menu, recipe.target, 20);
    const Node* previous =
        ui::sprite(row, "dbdr/equal.png", {.at = {product->width() + 40, row->height() / 2 + 12}, .anchor = ui::kLeft});
    // Each icon starts 20 to the right of the one before, beginning at the equals sign. The icon
    // is given a count of 1 because addHolding writes the needed amount beneath it.
    for (const auto& material : recipe.costs) {
        previous = addArticle(*menu, {material.id, 1}, previous->box().right() + 20);
        addHolding(*row, material, previous->box().center().x);
    }

    // The tap handler copies the id and keeps no reference to the recipe, because each sort
    // replaces the contents of recipes_.
    const auto* button = ui::button(menu, {.skin = ui::kBtn4.withDisabled("commBtn/btn4_u.png"),
                                           .picture = "dbdr/exchange.png",
                                           .enabled = judgeCanExchange(recipe),
                                           .tag = recipe.synthesisId,
                                           .at = {row->width() - 10, 60},
                                           .anchor = ui::kRight,
                                           .sound = ui::Sound::Click,
                                           .onTap = [id = recipe.synthesisId] { onClickExchange(id); }});
    addStatus(*row, recipe, button->box().center().x);
}

engine::Node* DialogFarmExchange::addArticle(engine::Menu& menu, articleItem item, float x)
{
    return ui::reward(menu, item,
                      {.at = {x, menu.height() - 5},
                       .anchor = ui::kTopLeft,
                       .sound = ui::Sound::Click,
                       .onTapCell = [this](engine::MenuItem& sender) { onClickArticleInfo(sender); }});
}

void DialogFarmExchange::onClickArticleInfo(const Node& sender)
{
    // The tag serves as the article id, so an icon without a positive one opens nothing.
    if (sender.tag() <= 0)
        return;
    // The information opens at the icon's lower right corner. The corner is measured in world
    // coordinates, so it must be converted before it can place a child of this dialog.
    const auto cell = sender.worldBox();
    ui::add(this,
            CCArticlesInfoLayer::createArticleInfo(level() + 1, sender.tag(), CCArticlesInfoLayer::kCatalogue, false,
                                                   false),
            {.at = toLocal({cell.right(), cell.y})});
}

// Nothing on the screen changes here; the rows follow once the farm manager reports the exchange
// to the observer registered in the constructor.
void DialogFarmExchange::onClickExchange(int synthesisId)
{
    if (synthesisId >= 1)
        VXGameFarmMgr::getInstance()->onReqFamilyExchange(synthesisId, 1);
}
