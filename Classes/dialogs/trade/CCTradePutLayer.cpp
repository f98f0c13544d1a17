/*
 * Shows the form for putting an item on the market beside a grid of the tradeable bag cells. A tap
 * on a slot remembers its cell and opens the item's popup; sureToPutArticles then takes the count,
 * makes that cell the chosen one and fills in the icon and the least price. The put button checks
 * the form and sends it, and the module's answers rebuild the grid and reset the form. The state
 * lives in the layer's fields, not in the controls, so the form panel can be thrown away and built
 * anew at any time.
 */
#include "dialogs/trade/CCTradePutLayer.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Input.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/trade/DialogSceneTrade.h"
#include "engine/MenuItem.h"
#include "engine/Numbers.h"
#include "gamebase/Articles.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/gm_articles/GamePlayerArticlesList.h"
#include "logic/items/VXGameArtcilesJewelry.h"
#include "logic/items/VXGamePlayerBag.h"
#include "logic/trade/VXGamePlayerTrade.h"

#include <fmt/format.h>

using engine::Color;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kChooseLead{305};
constexpr TextId kPriceCaption{309};
constexpr TextId kTimeCaption{311};
constexpr TextId kDays{289};
constexpr TextId kFeeCaption{866};
constexpr TextId kFee{867};
constexpr TextId kNoticeCaption{313};
constexpr TextId kNoticeCost{314};
constexpr TextId kPasswordCaption{1065};
constexpr TextId kNoItem{325};
constexpr TextId kNoPrice{326};
constexpr TextId kNoCount{327};
constexpr TextId kNoticeTooDear{328};
constexpr TextId kBelowWorth{788};

constexpr Size kFrame{412.1f, 429};
constexpr Size kPriceBox{153.4f, 33.8f};
constexpr Size kBagView{370, 418};
constexpr Size kButtonBar{299, 40.3f};
constexpr Color kCaptionColor{93, 61, 9};
constexpr Color kCostColor{12, 255, 0};
constexpr float kCaptionX = 26;
// Up to this many tradeable cells the grid stays at 6 rows of 5, filled up with empty slots.
constexpr int kSlotsShown = 30;
constexpr int kPerRow = 5;
constexpr int kRowsShown = 6;
constexpr float kSlotSide = 66;
constexpr int kSkillBookClass = 19;
constexpr int kNoticeGold = 10;

engine::Label* caption(engine::Node& panel, TextId id, Vec2 at, Color color = kCaptionColor, bool shadow = false)
{
    return ui::label(panel, text(id), {.size = 20, .color = color, .shadow = shadow, .at = at, .anchor = ui::kLeft});
}

// The article of the owned item in a bag cell, and that item; null when the cell is empty.
const GamePlayerArticlesItem* ownedIn(int cellIndex)
{
    // A cell holds only the item's sequence id; the item itself is in the player's article list.
    // The pair is looked up afresh at each use, as the bag can change between two taps.
    const auto* cell = roleData<GamePlayerBag>().getCell(cellIndex);
    return cell ? roleData<GamePlayerArticlesList>().findMyArticles(cell->getArticlesSeqId()) : nullptr;
}

} // namespace

CCTradePutLayer::CCTradePutLayer(int level) : level_(level) {}

CCTradePutLayer::~CCTradePutLayer() = default;

CCTradePutLayer* CCTradePutLayer::create(int level, Size size)
{
    auto* layer = engine::make<CCTradePutLayer>(level);
    return layer->init(size) ? layer : nullptr;
}

// Null when the market dialog is not open, or when the layer under its tag is of another type.
CCTradePutLayer* CCTradePutLayer::ofOpenMarket()
{
    auto* market = dynamic_cast<DialogSceneTrade*>(GameComm::getSceneLayer(DialogSceneTrade::kDialogTag));
    return market ? market->putLayer() : nullptr;
}

// One below the layer's own priority value, so that the controls get a touch before the layer,
// which swallows what reaches it.
int CCTradePutLayer::basePriority() const
{
    return ui::levelPriority(level_) - 1;
}

// The form and the grid are both built here, since the two callbacks registered first work on
// their panels and the scroll view.
bool CCTradePutLayer::init(Size size)
{
    module_ = &roleData<VXGamePlayerTrade>();
    subscriptions_ +=
        module_->regServers(MakeDelegate(this, [this] { return onPutTradeCallBack(); }), GamePlayerTrade::kPutUp);
    subscriptions_ +=
        module_->regServers(MakeDelegate(this, [this] { return onTakeOffCallBack(); }), GamePlayerTrade::kOperated);

    setSize(size);
    // The two backgrounds are children of the layer, not of the panels above them, so rebuilding
    // the form leaves them in place.
    for (const float x : {6.0f, size.width - 6 - kFrame.width})
        ui::panel(this, "commFrame/bg_act.png",
                  {.size = kFrame, .insets = {10, 9, 10, 9}, .at = {x, size.height - 7}, .anchor = ui::kTopLeft});
    initTradeLayer();
    initBagLayer();

    auto* menu = ui::menu(this, {.size = kButtonBar, .at = {50, 11}, .priority = basePriority()});
    const Size button = ui::pictureSize(ui::kBtn4.normal);
    ui::button(menu, {.skin = ui::kBtn4,
                      .picture = "trade/TTF_reset.png",
                      .at = {button.width / 2, kButtonBar.height / 2},
                      .anchor = ui::kMiddle,
                      .sound = ui::Sound::Click,
                      .onTap = [this] { resetTradeLayer(); }});
    // No sound on the button itself, because onClickSurePut plays the click.
    ui::button(menu, {.skin = ui::kBtn4,
                      .picture = "trade/TTF_put.png",
                      .at = {kButtonBar.width - button.width / 2, kButtonBar.height / 2},
                      .anchor = ui::kMiddle,
                      .sound = ui::Sound::None,
                      .onTap = [this] { onClickSurePut(); }});

    // While the layer is shown it claims and swallows the touches its controls leave over, so they
    // do not reach what lies beneath.
    setTouchEnabled(true);
    setTouchPriority(ui::levelPriority(level_));
    setSwallowsTouches(true);
    return true;
}

bool CCTradePutLayer::ccTouchBegan(const engine::Touch&)
{
    return isShown();
}

// Builds the form, and builds it again for each reset. Removing the old panel takes its edit boxes
// and the item icon along, so priceBox_ and passwordBox_ have to be set anew here. The fields are
// not reset by this method.
void CCTradePutLayer::initTradeLayer()
{
    if (tradePanel_)
        tradePanel_->removeFromParent();
    tradePanel_ = ui::layer(this, {.size = kFrame, .at = {6, height() - 7 - kFrame.height}});
    auto& panel = *tradePanel_;
    const float middle = kFrame.width / 2;

    auto* banner = ui::sprite(panel, "trade/bg_notic.png", {.at = {middle, kFrame.height - 8}, .anchor = ui::kTop});
    ui::label(banner, text(kChooseLead), {.size = 20, .at = ui::kCentered, .anchor = ui::kMiddle});
    ui::sprite(panel, "commFrame/bg_article.png",
               {.tag = kItemFrameTag, .at = {middle, banner->y() - banner->height() - 8}, .anchor = ui::kTop});

    // The rows are placed downwards from here: 429 * 0.6 = 257.4 for the price, then 207.4, 177.4,
    // 112.4 and 62.4.
    float y = kFrame.height * 0.6f;
    caption(panel, kPriceCaption, {kCaptionX, y});
    // Five digits let the player type 99999 at most. The starting text agrees with price_ only
    // because resetTradeLayer sets that to 0 before the form is rebuilt.
    priceBox_ = ui::editBox(panel, {.background = "trade/bg_price.png",
                                    .size = kPriceBox,
                                    .insets = {20, 9, 20, 9},
                                    .text = "0",
                                    .fontSize = 20,
                                    .maxLength = 5,
                                    .numeric = true,
                                    .at = {middle, y},
                                    .anchor = ui::kMiddle,
                                    .priority = basePriority()});
    priceBox_->setDelegate(this);
    ui::sprite(panel, "comm/blue_s.png", {.at = {middle + kPriceBox.width / 2 + 8, y}, .anchor = ui::kLeft});

    y -= 50;
    auto* time = caption(panel, kTimeCaption, {kCaptionX, y});
    ui::label(panel, formatText("3%s", text(kDays)),
              {.size = 20, .color = kCaptionColor, .at = {time->x() + time->width() + 7, y}, .anchor = ui::kLeft});

    y -= 30;
    auto* fee = caption(panel, kFeeCaption, {kCaptionX, y});
    caption(panel, kFee, {fee->x() + fee->width() + 7, y});

    y -= 65;
    auto* boxMenu = ui::menu(panel, {.size = kFrame, .priority = basePriority()});
    // Two separate sprites of the same square, since a node can have only one parent; the second
    // one carries the tick.
    auto* unticked = ui::sprite(nullptr, "set/square.png");
    auto* ticked = ui::sprite(nullptr, "set/square.png");
    ui::sprite(ticked, "set/select.png", {.at = ui::kCentered, .anchor = ui::kMiddle});
    auto* toggle = engine::MenuItemToggle::create(
        {engine::MenuItemSprite::create(unticked, nullptr), engine::MenuItemSprite::create(ticked, nullptr)},
        [this] { onClickNotice(); });
    // onClickNotice flips worldNotice_ without reading the toggle, so the tick has to start from
    // the field or the two would stay opposite.
    toggle->setSelectedIndex(worldNotice_ ? 1 : 0);
    ui::add(boxMenu, toggle, {.at = {kCaptionX, y}, .anchor = ui::kLeft});
    auto* notice = caption(panel, kNoticeCaption, {65.3f, y});
    // The bright green cost carries a dark shadow over the frame that the brown captions share.
    caption(panel, kNoticeCost, {notice->x() + notice->width() + 5, y}, kCostColor, true);

    y -= 50;
    caption(panel, kPasswordCaption, {kCaptionX, y});
    // The text gets into password_ only through editBoxEditingDidEnd, which needs the delegate set
    // below.
    passwordBox_ = ui::editBox(panel, {.background = "trade/bg_price.png",
                                       .size = kPriceBox,
                                       .insets = {20, 9, 20, 9},
                                       .fontSize = 20,
                                       .maxLength = 12,
                                       .numeric = true,
                                       .tag = kPasswordTag,
                                       .at = {middle, y},
                                       .anchor = ui::kMiddle,
                                       .priority = basePriority()});
    passwordBox_->setDelegate(this);
}

// The grid is a menu inside a scroll view. The menu must exist before the view that holds it, and
// the view before setClipNode; initBagArticles comes last because it reads both.
void CCTradePutLayer::initBagLayer()
{
    bagPanel_ = ui::layer(
        this, {.size = kFrame, .tag = kBagPanelTag, .at = {width() - 6 - kFrame.width, height() - 7 - kFrame.height}});
    auto* menu = engine::make<CCMenuSimple>();
    menu->setTag(kContainerTag);
    menu->setSize({kBagView.width, kRowsShown * kRowStep});
    menu->setTouchPriority(basePriority() - 1);
    container_ = menu;
    bagView_ = ui::scroll(bagPanel_, menu,
                          {.size = kBagView,
                           .tag = kScrollTag,
                           .at = {(kFrame.width - kBagView.width) / 2, 0},
                           .priority = basePriority() - 2});
    menu->setClipNode(bagView_);
    initBagArticles();
}

// Zero until the grid has been filled once, which is how initBagArticles tells the first build
// from a later one.
int CCTradePutLayer::slotCount() const
{
    return container_ ? static_cast<int>(container_->children().size()) : 0;
}

// Replaces all slots with the bag's present tradeable cells. It needs the container and the scroll
// view, so it must not run before initBagLayer has made them.
void CCTradePutLayer::initBagArticles()
{
    const auto& bag = roleData<VXGamePlayerBag>();
    tradeableCells_.clear();
    bag.getCanTradeCellIndex(tradeableCells_);

    // These three values describe the old grid and have to be read before the slots are removed
    // and the container is resized.
    const bool rebuild = slotCount() > 0;
    const float oldOffset = bagView_->contentOffset().y;
    const int oldRows = static_cast<int>(container_->height()) / kRowStep;
    container_->removeAllChildren();

    const int count = static_cast<int>(tradeableCells_.size());
    // 32 cells give 31 / 5 + 1 = 7 rows and 35 slots, the last three empty. 30 cells still fit the
    // fixed 6 rows.
    const int rows = count > kSlotsShown ? (count - 1) / kPerRow + 1 : kRowsShown;
    container_->setSize({kBagView.width, static_cast<float>(rows * kRowStep)});
    const int slots = count > kSlotsShown ? rows * kPerRow : kSlotsShown;

    for (int k = 0; k < slots; ++k) {
        auto* slot = makeSlot(k < count ? std::optional{tradeableCells_[k]} : std::nullopt);
        // Slots run from left to right and from the top down: k = 7 lands in column 2 of the
        // second row. The y axis points up, so the top row is measured from the container's
        // height.
        const float x = static_cast<float>(k % kPerRow * kRowStep);
        const float y = container_->height() - 66 - static_cast<float>(k / kPerRow * kRowStep);
        ui::add(container_, slot, {.at = {x, y}, .anchor = ui::kBottomLeft});
    }
    const float top = bagView_->height() - container_->height();
    // The first build shows the top of the grid. Later ones keep the rows in view: the offset
    // counts from the bottom, so a shrink from 7 to 6 rows raises it by one row step.
    bagView_->setContentOffset({0, rebuild ? oldOffset + static_cast<float>((oldRows - rows) * kRowStep) : top});
}

// Gives a slot for a bag cell, or an empty one without a cell. An empty slot keeps its background,
// so the grid has no holes, but it is disabled and carries no cell index.
engine::MenuItem* CCTradePutLayer::makeSlot(std::optional<int> cellIndex)
{
    auto* slot =
        CCMenuItemWithParticles::create([this](engine::MenuItem& tapped) { onClickBagArticlesItem(tapped.tag()); }, {});
    auto* background = ui::sprite(slot, "commFrame/bg_article.png");
    slot->setSize(background->size());
    background->setPosition({slot->width() / 2, slot->height() / 2});
    // Five slots fill the view's width only when each is at most this wide.
    if (slot->width() > kSlotSide)
        slot->setScale(kSlotSide / slot->width());
    // A cell whose item or template cannot be found is treated like an empty slot.
    const auto* owned = cellIndex ? ownedIn(*cellIndex) : nullptr;
    const auto* article = owned ? findTemplate(owned->articlesId) : nullptr;
    if (!owned || !article) {
        slot->setEnabled(false);
        return slot;
    }
    // The tag is the bag cell's index, not the slot's place in the grid; the tap handler passes it
    // on to onClickBagArticlesItem.
    slot->setTag(*cellIndex);
    const int kind = article::classOf(owned->articlesId);
    const char* folder = kind == kSkillBookClass ? "skill" : "equip";
    auto* icon = ui::sprite(slot, fmt::format("{}/{}.png", folder, article->getImage()),
                            {.at = ui::kCentered, .anchor = ui::kMiddle, .scale = 1.3f});
    if (const auto* ornament = owned->dataAs<VXGamePlayerArticlesJewelryData>();
        kind == article::kOrnamentClass && ornament) {
        // An ornament with 3 or 4 such values gets one mark, one with 5 or more the other, and one
        // with fewer none.
        if (const int values = ornament->getFightSpanValueCount(); values >= 3)
            ui::sprite(icon, values >= 5 ? "roleinfo/j.png" : "roleinfo/y.png",
                       {.at = {icon->width() - 2, 2}, .anchor = ui::kBottomRight, .z = 5, .scale = 0.8f});
    }
    // The count belongs to the cell, not to the owned item, so the cell is fetched once more.
    const auto* cell = roleData<GamePlayerBag>().getCell(*cellIndex);
    ui::label(slot, fmt::format("{}", cell ? cell->getArticlesCount() : 0),
              {.size = 16, .at = {slot->width() - 5, 5}, .anchor = ui::kBottomRight});
    return slot;
}

// The item is looked up again because the slot may be older than the bag's last change; if it has
// gone, the tap does nothing more and the former pending cell stays.
void CCTradePutLayer::onClickBagArticlesItem(int cellIndex)
{
    ui::play(ui::Sound::Click);
    const auto* owned = ownedIn(cellIndex);
    if (!owned)
        return;
    // Only the count chooser's answer makes it the chosen item.
    pendingCell_ = cellIndex;
    CCArticlesInfoLayer* popup = nullptr;
    // A wearable item is shown with its own data and sequence id, since two of the same article
    // can differ; for others the article id is enough.
    if (article::isWearable(owned->articlesId))
        popup = CCArticlesInfoLayer::createNonConstInfo(level_ + 1, owned->data.get(), CCArticlesInfoLayer::kMarket,
                                                        false, true, owned->seqId);
    else
        popup = CCArticlesInfoLayer::createArticleInfo(level_ + 1, owned->articlesId, CCArticlesInfoLayer::kMarket,
                                                       false, true);
    if (!popup)
        return;
    popup->setCellIndex(cellIndex);
    CCArticlesInfoLayer::openCentered(popup);
}

// Takes the count for the pending cell. A count below 1 is answered with a tip; an item that has
// left the bag meanwhile is passed over silently. In both cases the earlier choice stays as it
// was.
void CCTradePutLayer::sureToPutArticles(int count)
{
    if (count < 1)
        return ui::tip(kNoCount);
    if (!pendingCell_ || !ownedIn(*pendingCell_))
        return;
    // The cell and the count must be set before the two calls below, which read them from the
    // fields.
    chosenCell_ = pendingCell_;
    count_ = count;
    setTradeImage();
    setDefaultPrice();
}

// The old icon goes first, so the panel never holds two. If the chosen item can no longer be
// found, the frame is left empty.
void CCTradePutLayer::setTradeImage()
{
    if (auto* old = tradePanel_->childByTag(kItemMenuTag))
        old->removeFromParent();
    const auto* owned = chosenCell_ ? ownedIn(*chosenCell_) : nullptr;
    auto* frame = tradePanel_->childByTag(kItemFrameTag);
    if (!owned || !frame)
        return;
    // Only ornaments pass on their sequence id; for everything else 0 is passed.
    const int seqId = article::classOf(owned->articlesId) == article::kOrnamentClass ? owned->seqId : 0;
    auto* icon = CCArticleWithCount::create(owned->articlesId, count_, "", kCountDigits, false, false, seqId);
    // The frame is anchored at its top middle, so its centre lies half its height below its y.
    // Taking off half the icon's size centres the menu there.
    auto* menu = ui::menu(
        tradePanel_, {.size = icon->size(),
                      .tag = kItemMenuTag,
                      .at = {frame->x() - icon->width() / 2, frame->y() - frame->height() / 2 - icon->height() / 2},
                      .priority = basePriority()});
    auto* item = ui::button(
        menu,
        {.size = icon->size(), .at = {0, 0}, .anchor = ui::kBottomLeft, .sound = ui::Sound::None, .onTap = [this] {
             onClearImage();
         }});
    ui::add(item, icon, {.tag = kItemIconTag});
}

// Sets the price to the item's worth in gold and makes that the least the player may ask. A price
// typed before the item was chosen is overwritten.
void CCTradePutLayer::setDefaultPrice()
{
    const auto* owned = chosenCell_ ? ownedIn(*chosenCell_) : nullptr;
    const auto* article = owned ? findTemplate(owned->articlesId) : nullptr;
    int gold = 0;
    int coin = 0;
    if (article)
        article->getPrice(gold, coin);
    // The product is taken in 64 bits and then limited: 300 gold times 5 gives 1500, while
    // 3,000,000 times 1,000 would not fit an int and becomes 2,147,483,647.
    const long long worth = static_cast<long long>(gold) * count_;
    price_ = static_cast<int>(std::clamp<long long>(worth, 0, INT32_MAX));
    minimumPrice_ = price_;
    priceBox_->setText(fmt::format("{}", price_));
}

// A tap on the chosen icon takes the item out of the form. The price stays on view until the next
// choice replaces it; without a chosen cell, canTradeItem refuses the form anyway.
void CCTradePutLayer::onClearImage()
{
    ui::play(ui::Sound::Click);
    if (auto* menu = tradePanel_->childByTag(kItemMenuTag))
        menu->removeFromParent();
    chosenCell_.reset();
    count_ = 0;
}

// The field is the one that counts: canTradeItem and the request read it, not the toggle.
void CCTradePutLayer::onClickNotice()
{
    ui::play(ui::Sound::Click);
    worldNotice_ = !worldNotice_;
}

// Brings typed text into the fields when editing ends, for both boxes. The password is kept as
// typed; the price is checked first.
void CCTradePutLayer::editBoxEditingDidEnd(engine::EditBox& box)
{
    if (&box == passwordBox_ || box.tag() == kPasswordTag) {
        password_ = box.text();
        return;
    }
    if (&box != priceBox_)
        return;
    int value = engine::leadingInt(box.text());
    // With a minimum of 1500, a typed 1200 brings the tip and both the box and price_ go to 1500.
    // Before an item has been chosen the minimum is 0.
    if (value < minimumPrice_) {
        ui::tip(kBelowWorth);
        box.setText(fmt::format("{}", minimumPrice_));
        value = minimumPrice_;
    }
    price_ = value;
}

// The checks stop at the first failure, so the player sees one tip at a time. Nothing is spent or
// changed here.
bool CCTradePutLayer::canTradeItem() const
{
    if (!chosenCell_) {
        ui::tip(kNoItem);
        return false;
    }
    // This happens when the item has no worth in gold and no price was typed.
    if (price_ <= 0) {
        ui::tip(kNoPrice);
        return false;
    }
    // The gold matters only if the notice is ticked: 9 gold is refused, 10 is enough.
    if (worldNotice_ && ownRole().getAttr(attr::kGoldUser) < kNoticeGold) {
        ui::tip(kNoticeTooDear);
        return false;
    }
    return true;
}

// The form is not cleared here. It keeps its entries until onPutTradeCallBack, so they are still
// there if that answer does not come.
void CCTradePutLayer::onClickSurePut()
{
    ui::play(ui::Sound::Click);
    if (!canTradeItem())
        return;
    // Reading chosenCell_ is allowed only because canTradeItem has made sure it holds a value. An
    // empty password is sent as none at all.
    module_->consignItem(count_, priceType_, price_, listingTime_, *chosenCell_, worldNotice_,
                         password_.empty() ? std::nullopt : std::optional{password_});
    ui::showWait();
}

// Puts the fields back to their starting values and then rebuilds the form from them. The rebuild
// comes last because it reads worldNotice_ for the tick.
void CCTradePutLayer::resetTradeLayer()
{
    priceType_ = 1;
    listingTime_ = 1;
    chosenCell_.reset();
    price_ = 0;
    worldNotice_ = false;
    count_ = 0;
    minimumPrice_ = 0;
    password_.clear();
    initTradeLayer();
}

// The listed item may have left its cell or shrunk in number, so the grid is read again before the
// form is emptied for the next one.
bool CCTradePutLayer::onPutTradeCallBack()
{
    initBagArticles();
    resetTradeLayer();
    return true;
}

// Taking a listing off can change the bag as well. The reset also drops whatever the player had
// chosen or typed in the form by then.
bool CCTradePutLayer::onTakeOffCallBack()
{
    initBagArticles();
    resetTradeLayer();
    return true;
}
