// The depository page: the farm bag by class, and the use of its items.

#include "deputy/farm/VXDeputyFarm.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/items/Rewards.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/farm/CCFarm.h"
#include "Scene/farm/CCFarmItem.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/MapPaths.h"
#include "engine/Environment.h"
#include "gamebase/Rows.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/farm/VXGameFarmConfMgr.h"
#include "logic/farm/VXGameFarmMgr.h"
#include "logic/items/ArticleKinds.h"
#include "logic/map/VXGameMapMgr.h"

#include <fmt/format.h>

namespace {

constexpr TextId kUse{156};
constexpr TextId kExchange{352};
constexpr TextId kCount{785};
constexpr TextId kTooFast{996};

struct ItemClass {
    int id;
    TextId name;
    TextId noneHeld;
};
// The order here is the order of the tabs, and noneHeld is what the girl says when the class is
// empty.
constexpr ItemClass kClasses[] = {
    {farm::kSeedClass, {1250}, {1231}},
    {farm::kPropClass, {1252}, {1248}},
    {farm::kProduceClass, {1251}, {1249}},
};

constexpr int kSecondsBetweenUses = 3;
// The one prop that is used where the player stands.
constexpr int kPlacedProp = 24000001;
constexpr int kOnOthersFarm = 1;
constexpr std::size_t kLongName = 20;
constexpr float kNameWidth = 138;
// Fills the place of a position, an NPC or a land type where there is none.
constexpr int kNone = -1;

bool canUseHere(int articleId)
{
    const bool visiting = VXGameFarmMgr::getInstance()->getisOther();
    // A prop's button works only where the prop belongs: one with gettowho() of 1 on another
    // player's farm, the rest at home. Items without such a template work in both places, except
    // seeds, which need the player's own farm.
    if (const auto* prop = findTemplate<VXGameArticlesFarmBuff>(articleId))
        return visiting == (prop->gettowho() == kOnOthersFarm);
    return !visiting || article::classOf(articleId) != farm::kSeedClass;
}

void useProp(const VXGameFarmBagObj& item)
{
    // Only kPlacedProp sends where the player stands; other props send -1 for both coordinates.
    const auto at = item.articleId == kPlacedProp ? CCMyPlayer::getMyPlayer()->position() : engine::Vec2{kNone, kNone};
    VXGameFarmMgr::getInstance()->onReq_use_item(item.seqId, wholePart(at.x), wholePart(at.y));
}

void walkToNpc(int npcId)
{
    // If the map has no such NPC, the player stays where they are.
    if (const auto* npc = VXGameMapMgr::getInstance()->findMapNpc(farm::kMapId, npcId))
        CCMyPlayer::getMyPlayer()->MoveToAddr(farm::kMapId, npcId, npc->point, kNone);
}

} // namespace

void VXDeputyFarm::initDepository()
{
    const float middle = kPanelSize.width / 2;
    auto* frame = ui::panel(content_, "commFrame/main_bg_3_1.png",
                            {.size = kPanelSize - ui::Size{20, 95}, .at = {middle, 20}, .anchor = ui::kBottom});
    const auto view = frame->size() - ui::Size{2, 2};
    // Stored in the member before it gets a parent, because filling a row leads to addRowMenu,
    // which reads table_.
    table_ =
        ui::table(nullptr, {.size = view,
                            .rowSize = {view.width, 100},
                            .priority = kTablePriority,
                            .count = [this] { return std::ssize(depositoryItems()); },
                            .fill = [this](Node& cell, int index) { fillBagRow(cell, depositoryItems()[index]); }});
    ui::add(frame, table_.get(), {.at = {2, 2}});
    renewDepositoryTip();

    std::vector<ui::Tab> tabs;
    for (const auto& itemClass : kClasses)
        tabs.push_back({itemClass.id, text(itemClass.name)});
    auto* menu = ui::menu<CCMenuSelectEffect>(content_, {.priority = kTablePriority});
    // The tabs are 111 apart and centred on the panel: with its middle at 199 they stand at 88,
    // 199 and 310, all at height 604 - 14 - 27 = 563.
    ui::tabs(*menu, {.skin = {"mail/bg_email.png", "mail/bg_email_2.png"},
                     .size = {100, 54},
                     .tabs = tabs,
                     .fontSize = 30,
                     .color = {84, 52, 0},
                     .first = {middle - 111, kPanelSize.height - 14 - 27},
                     .step = {111, 0},
                     .sound = ui::Sound::Click,
                     .onSelect = [this](int id) { clickDepository(id); }});
    // depositoryClass_ outlives the page, so coming back opens the class that was shown last.
    ui::selectTab(*menu, depositoryClass_);
}

std::vector<VXGameFarmBagObj> VXDeputyFarm::depositoryItems() const
{
    // The row count, the rows and the tip each ask the manager anew. After a change in the bag the
    // table has to be reloaded, or row indexes from the old list would be applied to the new one.
    return VXGameFarmConfMgr::getInstance()->getBagItemVecByType(depositoryClass_);
}

void VXDeputyFarm::clickDepository(int articleClass)
{
    depositoryClass_ = articleClass;
    // The reload comes before the scrolling, since the position of the top depends on the height
    // of the new content.
    table_->reloadData();
    table_->scrollToTop();
    renewDepositoryTip();
}

void VXDeputyFarm::reinitDopository()
{
    // The bag can change while another page is open, and then table_ is not this page's table.
    if (page_ != kDepository)
        return;

    // Keeps the rows in place under the player's eyes. The offset counts from the bottom of the
    // content, so a plain reload would shift them when the number of rows changes. With 8 rows of
    // 100 and an offset of -300, the top edge is at 500; after one row is used up, 500 - 700 gives
    // -200, and the top edge is at 500 again.
    const float fromTop = table_->contentOffset().y + table_->contentSize().height;
    table_->reloadData();
    table_->setContentOffset({0, fromTop - table_->contentSize().height});
    renewDepositoryTip();
}

void VXDeputyFarm::renewDepositoryTip()
{
    // depositoryClass_ must be one of the ids in kClasses, since the row found is used directly.
    // The constructor and the tabs set it to such ids.
    const TextId noneHeld = findRow(kClasses, &ItemClass::id, depositoryClass_)->noneHeld;
    girlTip(depositoryItems().empty() ? std::optional(noneHeld) : std::nullopt);
}

void VXDeputyFarm::fillBagRow(Node& cell, const VXGameFarmBagObj& item)
{
    const auto* article = findTemplate(item.articleId);
    // An item without a template leaves its cell empty, but still takes up a row.
    if (!article)
        return;

    auto* row = ui::panel(cell, "mail/bg_email.png", {.size = {cell.width() - 12, 88}, .at = ui::kCentered});
    auto* menu = addRowMenu(*row);
    const float middle = row->height() / 2;
    const auto icon = ui::reward(menu, {item.articleId, 0},
                                 {.at = {18, middle},
                                  .anchor = ui::kLeft,
                                  .sound = ui::Sound::Click,
                                  .onTap = [this](int id) { clickArticle(id); }})
                          ->box();

    const float textLeft = icon.right() + 18;
    auto* name =
        ui::label(row, article->getName(), {.color = kSoftInk, .at = {textLeft, icon.top()}, .anchor = ui::kTopLeft});
    // A long name is scaled to a width of 138: one that is 184 wide gets the factor 0.75. The test
    // of the width keeps the division from meeting zero.
    if (name->text().size() > kLongName && name->width() > 0)
        name->setScale(kNameWidth / name->width());
    ui::label(row, fmt::format("{}{}", text(kCount), item.count),
              {.color = kSoftInk, .at = {textLeft, icon.y}, .anchor = ui::kBottomLeft});

    // The tap handler keeps a copy of seqId and not the item, because item belongs to a temporary
    // list that is gone once the row is filled.
    ui::button(menu, {.skin = ui::kBtn6.withDisabled("commBtn/btn6_u.png"),
                      .caption = text(depositoryClass_ == farm::kProduceClass ? kExchange : kUse),
                      .fontSize = 33,
                      .color = kSoftInk,
                      .enabled = canUseHere(item.articleId),
                      .tag = item.seqId,
                      .at = {row->width() - 13, middle},
                      .anchor = ui::kRight,
                      .sound = ui::Sound::Click,
                      .onTap = [this, seqId = item.seqId] { clickOprationArticle(seqId); }});
}

void VXDeputyFarm::clickArticle(int articleId)
{
    ui::add(this, CCArticlesInfoLayer::createArticleInfo(2, articleId, CCArticlesInfoLayer::kCatalogue, false, true),
            {.at = {96, height() / 2}, .anchor = ui::kLeft, .z = 2});
}

void VXDeputyFarm::clickOprationArticle(int seqId)
{
    const auto now = engine::nowSeconds();
    // Times are whole seconds: after a use at second 10, a tap at 12 is refused and one at 13 goes
    // through. The first tap has no earlier time to be measured against.
    if (lastUseTime_ && now - *lastUseTime_ < kSecondsBetweenUses)
        return ui::tip(kTooFast);
    // Noted before the item is looked up, so a tap that leads nowhere starts the wait as well.
    // Taps on seeds and produce count like those on props.
    lastUseTime_ = now;

    // Looked up again by its id, as the item may have left the bag since the row was drawn.
    const auto* item = VXGameFarmConfMgr::getInstance()->getFarmBagObjBySeqId(seqId);
    if (!item)
        return;
    // Only props take effect from here. For seeds and produce the tap just sends the player to the
    // place where they are handled.
    switch (article::classOf(item->articleId)) {
    case farm::kPropClass:
        return useProp(*item);
    case farm::kSeedClass:
        return walkToPlant(item->articleId);
    case farm::kProduceClass:
        return walkToNpc(farm::kExchangeNpc);
    default:
        return;
    }
}

void VXDeputyFarm::walkToPlant(int seedId)
{
    const auto* seed = findTemplate<VXGameArticlesFarmSeed>(seedId);
    const int landType = seed ? seed->getseedtype() : kNone;
    // Animals and fish are left to their keepers, so the walk goes to an NPC and no free land is
    // looked for.
    if (landType == farm::kPen)
        return walkToNpc(farm::kAnimalKeeperNpc);
    if (landType == farm::kPond)
        return walkToNpc(farm::kFishKeeperNpc);
    if (landType != farm::kPlot)
        return;

    const auto* land = VXGameFarmMgr::getInstance()->getFreeLand(farm::kPlot);
    const auto* farmLayer = CCFarmItem::getFarmLayer();
    // Without a free plot, a farm layer or a plot item for that land, the tap has no effect.
    if (auto* plot = land && farmLayer ? farmLayer->findExistItem(*land) : nullptr) {
        CCMyPlayer::getMyPlayer()->MoveToAddr(farm::kMapId, kNone, placeBeside(*plot), kNone);
        // From here update takes over: when the player comes within 15 of the spot, it opens the
        // keeper for this plot.
        targetLand_ = plot;
    }
}
