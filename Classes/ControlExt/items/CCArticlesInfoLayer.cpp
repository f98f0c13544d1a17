/*
 * Builds the item popup from an article of the catalogue or from the data of one piece, and closes
 * it again on a tap. Both factories make one main panel and hand it to `layOut`, which may set the
 * piece worn in the same slot to its left and then sizes the popup to fit. The mode decides which
 * buttons the main panel gets, and a tap on one calls a member function of this popup. The
 * sequence ids in `ownSeqId_` and `comparedSeqId_` have to be stored before a panel is built from
 * data, as the building reads them.
 */
#include "ControlExt/items/CCArticlesInfoLayer.h"

#include "ControlExt/items/ArticleInfoParts.h"
#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "ControlExt/ui/Shade.h"
#include "gamebase/Articles.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/gm_articles/GamePlayerArticlesList.h"
#include "logic/items/VXGameArtcilesJewelry.h"
#include "logic/items/VXGameArticlesEquip.h"
#include "logic/items/VXGameMakeArticlesMgr.h"
#include "logic/items/VXGamePlayerEquip.h"

#include <algorithm>
#include <cmath>
#include <utility>

using engine::Node;
using engine::Size;
using namespace article_info;

namespace {

constexpr TextId kWear{110};
constexpr TextId kUse{156};
constexpr TextId kPutOnMarket{323};
constexpr TextId kReleasePet{454};
constexpr TextId kTakeOff{624};
constexpr TextId kStrengthen{629};
constexpr TextId kSynthesise{743};
constexpr TextId kSell{1019};

constexpr engine::Color kCaptionColor{29, 4, 10};
constexpr float kButtonMargin = 6;
// A longer list of attributes scrolls inside this height, so that the panel cannot grow with it.
constexpr float kTallestAttributeArea = 331;
constexpr float kPanelGap = 10;
constexpr int kPanelZ = 2;
constexpr int kDimOpacity = 153;
// A move of up to this much along both axes still counts as part of a tap.
constexpr float kDragStep = 15;

} // namespace

// When the article is unknown the popup made here is dropped and the caller gets null.
CCArticlesInfoLayer* CCArticlesInfoLayer::createArticleInfo(int level, int articleId, int mode, bool compare, bool dim)
{
    auto* popup = engine::make<CCArticlesInfoLayer>(level);
    return popup->initArticleInfo(articleId, mode, compare, dim) ? popup : nullptr;
}

CCArticlesInfoLayer* CCArticlesInfoLayer::createNonConstInfo(int level, const GamePlayerArticlesData* data, int mode,
                                                             bool compare, bool dim, int ownSeqId)
{
    auto* popup = engine::make<CCArticlesInfoLayer>(level);
    return popup->initNonConst(data, mode, compare, dim, ownSeqId) ? popup : nullptr;
}

CCArticlesInfoLayer* CCArticlesInfoLayer::openCentered(CCArticlesInfoLayer* popup)
{
    // The popup's own centre depends on its size, so it has to be laid out before this call. In a
    // window of 960 by 640, a popup whose centre is at 200, 150 is placed at 280, 170.
    if (popup)
        popup->setPosition(engine::winSize().center() - popup->center());
    ui::open(popup);
    return popup;
}

bool CCArticlesInfoLayer::initArticleInfo(int articleId, int mode, bool compare, bool dim)
{
    const auto* article = findTemplate(articleId);
    if (!article)
        return false;
    // A wearable article without data still gets the wide panel, with the attributes of its
    // template; `ownSeqId_` stays 0 on this path.
    Node* main =
        article::isWearable(articleId) ? initNonConstWithId(*article, mode) : initConstInfoWithId(*article, mode);
    return layOut(main, articleId, mode, compare, dim);
}

bool CCArticlesInfoLayer::initNonConst(const GamePlayerArticlesData* data, int mode, bool compare, bool dim,
                                       int ownSeqId)
{
    // Stored first, because `initNonConstInfoWithData` reads it while the arguments of `layOut`
    // are worked out. Null data ends the next line before it is dereferenced.
    ownSeqId_ = ownSeqId;
    return data && layOut(initNonConstInfoWithData(*data, mode, false), data->articlesId, mode, compare, dim);
}

bool CCArticlesInfoLayer::layOut(Node* main, int articleId, int mode, bool compare, bool dim)
{
    if (!main)
        return false;
    // An item that is itself shown as worn would be compared with itself, so both worn modes rule
    // the second panel out.
    const bool compares = compare && article::isWearable(articleId) && mode != kWorn && mode != kWornViewOnly;
    Node* worn = compares ? initCmpNode(articleId) : nullptr;

    // The panels stand side by side with their tops level. With a worn panel of 300 by 400 and a
    // main one of 300 by 500 the popup is 610 by 500. This has to come before the panels are
    // added, since their places are taken from its width and height.
    setSize(worn ? Size{worn->width() + kPanelGap + main->width(), std::max(worn->height(), main->height())}
                 : main->size());
    ui::add(this, worn, {.at = {0, height()}, .anchor = ui::kTopLeft, .z = kPanelZ});
    ui::add(this, main, {.at = {width(), height()}, .anchor = ui::kTopRight, .z = kPanelZ});
    if (dim)
        ui::shade(*this, kDimOpacity);
    return true;
}

Node* CCArticlesInfoLayer::initCmpNode(int articleId)
{
    // The subclass of a wearable article serves as the number of its slot.
    const int seqId = roleData<VXGamePlayerEquip>().getEquip(article::subClassOf(articleId));
    const auto* worn = roleData<GamePlayerArticlesList>().findData<GamePlayerArticlesData>(seqId);
    if (!worn)
        return nullptr;
    // Has to be set before the call below, which takes this id instead of `ownSeqId_` for a
    // comparison.
    comparedSeqId_ = seqId;
    return initNonConstInfoWithData(*worn, kWorn, true);
}

Node* CCArticlesInfoLayer::initConstInfoWithId(const GameArticles& article, int mode)
{
    // The parts are stacked into one panel. The list may hold null, as `initBtnMenu` gives no row
    // in the modes that only show.
    return panel(kPlainWidth, {initBaseInfo(article), initPetStarNode(article), initDescNode(article, false),
                               initBtnMenu(article, mode)});
}

Node* CCArticlesInfoLayer::initNonConstWithId(const GameArticles& article, int mode)
{
    Node* attributes = scrolled(initSp(article));
    // No piece is owned here, so the cell and the header get no data and a sequence id of 0.
    return panel(kWearableWidth,
                 {initBaseInfo_equip(article, cellFor(article, mode, nullptr, 0), nullptr, false), attributes,
                  initDescNode(article, attributes != nullptr), initBtnMenu(article, mode)});
}

Node* CCArticlesInfoLayer::initNonConstInfoWithData(const GamePlayerArticlesData& data, int mode, bool isCompare)
{
    // Null travels up through `layOut`, and the factory then returns null too.
    const auto* article = findTemplate(data.articlesId);
    if (!article)
        return nullptr;
    // Kept for the take-off and strengthen buttons, which act on a slot and not on a bag cell. A
    // worn panel built for comparison writes it again, from the piece in that same slot.
    equipSlot_ = article::subClassOf(data.articlesId);

    const int seqId = isCompare ? comparedSeqId_ : ownSeqId_;
    // Only an owned ring: the text names the role's own marriage.
    if (auto* owned = roleData<GamePlayerArticlesList>().findData<VXGamePlayerArticlesJewelryData>(seqId))
        owned->spliceDesc();

    Node* cell = cellFor(*article, mode, &data, seqId);
    Node* header = initBaseInfo_equip(*article, cell, &data, isCompare && mode == kWorn);
    // The panel of the worn piece has no buttons, so those on show belong to the main item.
    Node* buttons = isCompare ? nullptr : initBtnMenu(*article, mode);
    // The type of the data decides the layout, not the article id: an ornament brings its own
    // attributes and its own description.
    if (const auto* ornament = dynamic_cast<const VXGamePlayerArticlesJewelryData*>(&data)) {
        return panel(kWearableWidth, {header, scrolled(initSpExclusiveWithData(*ornament)),
                                      initDescNodeOfSp(*ornament, true), buttons});
    }
    // Data that is neither an ornament nor equipment leaves this null, and the panel then has no
    // attribute area.
    const auto* piece = dynamic_cast<const VXGamePlayerArticlesEquipData*>(&data);
    return panel(kWearableWidth, {header, piece ? scrolled(initEquipExclusiveWithData(*piece)) : nullptr,
                                  initDescNode(*article, true), buttons});
}

Node* CCArticlesInfoLayer::cellFor(const GameArticles& article, int mode, const GamePlayerArticlesData* data, int seqId)
{
    // Another player's item is drawn from the data handed over; a sequence id would look among the
    // role's own items.
    if (mode == kOtherPlayer)
        return CCArticleWithCount::createForQuery(article.getArticlesID(), data);
    return CCArticleWithCount::create(article.getArticlesID(), 0, kArticleCell, kCountDigits, false, false, seqId);
}

Node* CCArticlesInfoLayer::scrolled(Node* area) const
{
    if (!area)
        return nullptr;
    // An area 200 high keeps its height, while one of 500 is seen through a window of 331.
    const Size view{kWearableWidth, std::min(area->height(), kTallestAttributeArea)};
    return ui::scroll(nullptr, area, {.size = view, .priority = controlPriority()});
}

// The order of the offers is the order of the buttons from left to right. The list can be empty,
// as for an article on the market page that cannot be traded.
std::vector<CCArticlesInfoLayer::Action> CCArticlesInfoLayer::actionsFor(const GameArticles& article, int mode)
{
    using Self = CCArticlesInfoLayer;
    const int id = article.getArticlesID();
    const bool isPet = article::classOf(id) == article::kPetClass;

    std::vector<Action> actions;
    const auto offer = [&](bool allowed, Action action) {
        if (allowed)
            actions.push_back(action);
    };
    if (mode == kBag) {
        // A pet is released instead of sold, so these two buttons never appear together.
        offer(article.canSell() && !isPet, {kSell, &Self::onClickSell});
        offer(isPet, {kReleasePet, &Self::onClickDropPet});
        // The rule is used as a yes or no here: null means that nothing can be made from this
        // article.
        offer(VXGameMakeArticlesMgr::getInstance()->getSynthesisRuleByMaretial(id),
              {kSynthesise, &Self::onClickSynthetic});
        offer(article.canWear(), {kWear, &Self::onClickWearEquip});
        offer(article.canUse(), {kUse, &Self::onClickUse});
    }
    offer(mode == kWorn, {kStrengthen, &Self::onClickStrong});
    offer(mode == kWorn, {kTakeOff, &Self::onClickTakeOff});
    offer(mode == kMarket && article.canTrade(), {kPutOnMarket, &Self::onClickPutOn});
    return actions;
}

Node* CCArticlesInfoLayer::initBtnMenu(const GameArticles& article, int mode)
{
    // Null rather than an empty row, so that the panel holds no strip for buttons.
    if (mode == kWornViewOnly || mode == kOtherPlayer || mode == kCatalogue)
        return nullptr;

    const std::vector<Action> actions = actionsFor(article, mode);
    const Size button = ui::pictureSize(ui::kBtn3.normal);
    auto* row = ui::menu(
        nullptr, {.size = Size{panelWidth(article), button.height + kButtonMargin}, .priority = controlPriority()});
    const auto count = static_cast<float>(actions.size());
    // The distance between the right edges of neighbouring buttons, with equal gaps between them
    // and at both ends. Two buttons of 120 in a row of 420 leave gaps of 60, so the step is 180
    // and the right edges lie at 180 and 360. The added 1 also keeps an empty list from dividing
    // by zero.
    const float step = (row->width() - count * button.width) / (count + 1) + button.width;

    float right = 0;
    for (const Action& action : actions) {
        right += step;
        // The handler is copied into the callback because `actions` is gone when this method
        // returns. The button itself is silent, as `beginAction` plays the click.
        const auto* item = ui::button(row, {.skin = ui::kBtn3,
                                            .caption = text(action.caption),
                                            .fontSize = 28,
                                            .color = kCaptionColor,
                                            .at = {right, kButtonMargin},
                                            .anchor = ui::kBottomRight,
                                            .sound = ui::Sound::None,
                                            .onTap = [this, handler = action.handler] { (this->*handler)(); }});
        // Long captions shrink until a margin is left on both sides.
        shrinkToFit(*ui::captionOf(*item), button.width - 2 * kButtonMargin);
    }
    return row;
}

bool CCArticlesInfoLayer::ccTouchBegan(const engine::Touch& touch)
{
    // Taking the touch here leaves the decision to `ccTouchEnded`, which can tell a tap from a
    // drag.
    if (tapClosesAnywhere_ || containsWorldPoint(touch.location))
        return true;
    close();
    return false;
}

void CCArticlesInfoLayer::ccTouchMoved(const engine::Touch& touch)
{
    // One large move is enough, and the mark stays until the touch ends or is cancelled. A move of
    // 15 does not set it, one of 16 on either axis does.
    if (std::abs(touch.delta().x) > kDragStep || std::abs(touch.delta().y) > kDragStep)
        moved_ = true;
}

void CCArticlesInfoLayer::ccTouchEnded(const engine::Touch&)
{
    // Reads the mark and clears it in one step, so that the next touch starts fresh. After a drag,
    // as when scrolling the attributes, the popup stays open.
    if (!std::exchange(moved_, false))
        close();
}
