/*
 * Builds a window for one article from top to bottom and keeps a single count that the step
 * buttons, the typed number and the maximum button change. Each change ends in showCount(), which
 * rewrites the number and, once a price is set, the total. initDialog() must run first, because
 * the rows added later hang from the height it works out; the caller then supplies the action's
 * data and, where a total is wanted, the price. Confirming passes the count to the bag, the shop,
 * the market panel, the pets or a delegate, according to the kind, and closes the window.
 */
#include "dialogs/items/DialogChoseCount.h"

#include "ControlExt/CCRichText.h"
#include "ControlExt/SpecialButtons.h"
#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Input.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/trade/CCTradePutLayer.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "gamebase/Articles.h"
#include "gamebase/GameComm.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/gm_articles/GamePlayerBag.h"
#include "logic/items/VXGameArticlesEquip.h"
#include "logic/items/VXGamePlayerBag.h"
#include "logic/pets/VXGamePlayerPet.h"
#include "logic/trade/VXGamePlayerShop.h"
#include "proto/msg_pet.pb.h"

#include <array>
#include <fmt/format.h>

using engine::Color;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kFirstClass{4};
constexpr TextId kLevel{192};
constexpr TextId kTradable{85};
constexpr TextId kBound{84};
constexpr TextId kCount{881};
constexpr TextId kMax{882};
constexpr TextId kTotal{767};
constexpr TextId kYouHave{768};
constexpr TextId kYourCoins{782};
constexpr TextId kYourBadges{783};
constexpr TextId kNoLongerSold{1233};
constexpr TextId kBagFull{269};
constexpr TextId kNoPet{445};

// The confirm button's text id and the window's size. Buying and selling get a height of 440
// instead of 351, which leaves room for two amount rows: the count row then lies at 229, the total
// at 186 and the player's money at 143, above the 67 high bottom band.
struct Kind {
    int confirmText;
    Size size;
};
// By DIALOG_TYPE.
constexpr std::array kKinds{Kind{156, {350, 351}}, Kind{238, {350, 440}}, Kind{1019, {350, 440}},
                            Kind{109, {350, 351}}, Kind{323, {350, 351}}, Kind{454, {350, 351}}};

constexpr Color kBrown{93, 61, 9};
constexpr Size kControl{110, 23};
constexpr float kRowGap = 43;
constexpr int kShopTab = 1;

bool isPetExperience(int articleId)
{
    return articleId >= 18'000'000 && articleId <= 18'999'999;
}

// An empty name means that the currency has no picture, and addAmountRow() then shows the bare
// number.
std::string_view currencyIcon(int currencyId)
{
    switch (currencyId) {
    case article::kCoin:
        return "comm/coin.png";
    case article::kGold:
    case article::kAnyGold:
        return "comm/redAndblue.png";
    case article::kUserGold:
        return "comm/blue.png";
    case article::kHonour:
        return "arena/badge.png";
    default:
        return "";
    }
}

// The label before what the player owns, and how much that is.
std::pair<TextId, long long> ownMoney(int currencyId)
{
    const auto& role = ownRole();
    switch (currencyId) {
    case article::kCoin:
        return {kYourCoins, role.getAttr(attr::kCoin)};
    case article::kGold:
    case article::kAnyGold:
        // The two kinds of gold are added up, so 300 of the one and 50 of the other read as 350.
        // The first is widened before the addition, which keeps a large sum from overflowing an
        // int.
        return {kYouHave, static_cast<long long>(role.getAttr(attr::kGoldSys)) + role.getAttr(attr::kGoldUser)};
    case article::kUserGold:
        return {kYouHave, role.getAttr(attr::kGoldUser)};
    case article::kHonour:
        return {kYourBadges, role.getArenaData().honor};
    default:
        return {kYouHave, role.getAttr(attr::kPhyle)};
    }
}

} // namespace

DialogChoseCount::~DialogChoseCount() = default;

DialogChoseCount* DialogChoseCount::create(int level, int articleId, int maxCount, DIALOG_TYPE kind)
{
    auto* dialog = engine::make<DialogChoseCount>(level);
    return dialog->initDialog(articleId, maxCount, kind) ? dialog : nullptr;
}

DialogChoseCount* DialogChoseCount::open(ui::Parent host, int level, int articleId, int maxCount, DIALOG_TYPE kind,
                                         const ui::Placement& placement)
{
    auto* dialog = create(level, articleId, maxCount, kind);
    if (!host.get())
        return ui::openDialog(dialog);
    return ui::add(host, dialog, placement);
}

bool DialogChoseCount::initDialog(int articleId, int maxCount, DIALOG_TYPE kind)
{
    // The kind is an index into kKinds, so it is checked before the table is read. A new kind
    // needs its own entry there and a wider check here.
    if (kind < kUse || kind > kDropPet)
        return false;
    kind_ = kind;
    maxCount_ = maxCount;
    confirmText_ = kKinds[kind].confirmText;
    if (!initSelf(kKinds[kind].size, true))
        return false;
    // The order matters: addDescription() sets countRowY_, and addCountRow() places its parts by
    // it.
    addBottomBand();
    addItemRow(articleId);
    addDescription(articleId);
    addCountRow();

    auto& panel = frame();
    auto* menu = ui::menu(panel, {.size = Size{87, 38}, .at = {(panel.width() - 87) / 2, 4}});
    ui::button(menu, {.skin = ui::kBtn6,
                      .caption = text(TextId{confirmText_}),
                      .color = kBrown,
                      .at = ui::kCentered,
                      .sound = ui::Sound::Click,
                      .onTap = [this] { onClickSure(); }});
    return true;
}

void DialogChoseCount::addBottomBand()
{
    auto& panel = frame();
    auto* band = ui::panel(panel, "commFrame/bg_bottom.png", {.size = {panel.width(), 67}, .anchor = ui::kBottomLeft});
    ui::sprite(band, "commFrame/light2.png",
               {.stretch = {panel.width(), 0}, .at = {panel.width() / 2, 67}, .anchor = ui::kTop});
}

void DialogChoseCount::addItemRow(int articleId)
{
    auto& panel = frame();
    const float middle = panel.height() - 75 + 51.0f / 2;
    auto* icon = CCArticleWithCount::create(articleId, 0, "commFrame/bg_article.png", "shop/goldn.png");
    ui::add(panel, icon, {.at = {15, middle - icon->height() / 2}});
    // Without a template only the icon is shown, and the texts beside it are left out.
    const auto* definition = findTemplate(articleId);
    if (!definition)
        return;

    // The name above; the kind, the level and whether it can be traded below. The white and the green read over a
    // dark shadow on the window's light body.
    const float x = 15 + icon->width() + 10;
    ui::label(panel, definition->getName(), {.size = 20, .shadow = true, .at = {x, middle + 12}, .anchor = ui::kLeft});
    std::string type = GameComm::selectArticleType(articleId).value_or("");
    // Equipment, told by its id range, also names its class: the class texts follow each other
    // from kFirstClass, so a phyle of 2 reads text 6. The cast leaves the type bare for an article
    // in the range whose template is not equipment.
    if (articleId >= 50'000'000 && articleId <= 50'999'999) {
        if (const auto* equipment = dynamic_cast<const VXGameArticlesEquip*>(definition))
            type += "(" + text(kFirstClass + equipment->getPhyle()) + ")";
    }
    auto* kind = ui::label(panel, type, {.size = 20, .shadow = true, .at = {x, middle - 12}, .anchor = ui::kLeft});
    ui::label(panel, fmt::format("{}:{}", text(kLevel), definition->getLevel()),
              {.size = 20, .shadow = true, .at = {kind->x() + kind->width() + 10, middle - 12}, .anchor = ui::kLeft});
    const bool tradable = definition->canTrade();
    ui::label(panel, text(tradable ? kTradable : kBound),
              {.size = 20,
               .color = tradable ? Color{28, 165, 0} : Color{229, 57, 2},
               .shadow = true,
               .at = {panel.width() - 15, middle + 12},
               .anchor = ui::kRight});
}

void DialogChoseCount::addDescription(int articleId)
{
    auto& panel = frame();
    const float top = panel.height() - 75 - 10;
    auto* box = ui::panel(panel, "commFrame/bg_act.png",
                          {.size = {panel.width() - 20, 104}, .at = {panel.width() / 2, top}, .anchor = ui::kTop});
    const auto* definition = findTemplate(articleId);
    // A missing template gives an empty text but still a box, because the count row's height is
    // taken from that box.
    auto* words =
        ui::richText(box, definition ? definition->getDesc() : std::string(),
                     {.size = 18, .color = {251, 227, 207}, .box = box->size() - Size{16, 10}, .shadow = true});
    // The text starts 5 below the box's top whatever its length: a text 60 high in the 104 high
    // box gets y = 39.
    words->setPosition({8, box->height() - 5 - words->height()});
    // The box hangs from its top edge, so its lower edge is y minus height. In a window of 351
    // this gives 266 - 104 - 22 = 140, and in one of 440 it gives 229.
    countRowY_ = box->y() - box->height() - 22;
}

void DialogChoseCount::addCountRow()
{
    auto& panel = frame();
    auto* label = ui::label(panel, text(kCount), {.color = kBrown, .at = {25, countRowY_}, .anchor = ui::kLeft});
    auto* control = ui::node(panel, {.size = kControl,
                                     .tag = kControlTag,
                                     .at = {label->x() + label->width() + 15, countRowY_ - kControl.height / 2}});

    // Makes a button that acts on a tap and on a long press. A tap that ends a long press is
    // ignored, or letting go after holding would change the count once more.
    const auto stepButton = [&](std::string_view icon, void (DialogChoseCount::*onClick)(),
                                void (DialogChoseCount::*onHold)()) {
        auto* background = ui::panel(nullptr, "commBtn/btn8_n.png", {.size = {28, 28}});
        auto* button = CCControlButtonLongPress::create(background);
        button->setBackground(engine::ControlButton::State::Highlighted,
                              ui::panel(nullptr, "commBtn/btn8_s.png", {.size = {28, 28}}));
        button->setPreferredSize({28, 28});
        button->takeOfferedTouchPriority(engine::kMenuPriority);
        ui::sprite(button, icon, {.at = ui::kCentered});
        button->onTap([this, button, onClick] {
            if (!button->isLongPress())
                (this->*onClick)();
        });
        button->setDelegate(MakeDelegate(this, [this, onHold] { (this->*onHold)(); }));
        return button;
    };
    auto* minus = stepButton("commBtn/sub.png", &DialogChoseCount::onClickMinus, &DialogChoseCount::onHoldMinus);
    ui::add(control, minus, {.at = {0, kControl.height / 2}, .anchor = ui::kLeft});
    auto* plus = stepButton("commBtn/add.png", &DialogChoseCount::onClickPlus, &DialogChoseCount::onHoldPlus);
    // The right anchor puts this button's right edge at 140, so it covers 112 to 140 and the minus
    // button 0 to 28. The input box, 79 wide around 70, fits between them from 30.5 to 109.5.
    ui::add(control, plus, {.at = {kControl.width + 30, kControl.height / 2}, .anchor = ui::kRight});
    ui::controlButton(control, {.skin = ui::kBtn9,
                                .size = {63, 32},
                                .caption = text(kMax),
                                .fontSize = 20,
                                .color = kBrown,
                                .at = {plus->x() + 5, kControl.height / 2},
                                .anchor = ui::kLeft,

                                .zoom = true,
                                .sound = ui::Sound::None,
                                .onTap = [this] { onClickMax(); }});

    // The box only takes the typing. What the player reads is the label laid over its middle,
    // which showCount() keeps up to date however the count was changed.
    auto* box = ui::editBox(control, {.background = "commFrame/input2.png",
                                      .size = {79, 29},
                                      .fontSize = 20,
                                      .maxLength = 2,
                                      .numeric = true,
                                      .tag = kEditTag,
                                      .at = {kControl.width / 2 + 15, kControl.height / 2},
                                      .anchor = ui::kMiddle});
    box->setDelegate(this);
    ui::label(control, "", {.size = 20, .tag = kCountTag, .at = box->position(), .anchor = ui::kMiddle, .z = 2});
    showCount();
}

Node* DialogChoseCount::addAmountRow(float y, int labelText, int currencyId, long long amount)
{
    auto& panel = frame();
    ui::label(panel, text(TextId{labelText}), {.color = kBrown, .at = {25, y}, .anchor = ui::kLeft});
    const Size size = kControl + Size{22, 6};
    auto* box = ui::panel(panel, "commFrame/input2.png",
                          {.size = size, .at = {panel.width() / 2 + 40, y}, .anchor = ui::kMiddle});
    if (const auto icon = currencyIcon(currencyId); !icon.empty())
        ui::sprite(box, icon, {.at = {0, size.height / 2}});
    ui::label(box, fmt::format("{}", amount),
              {.size = 20, .tag = kAmountTag, .at = ui::kCentered, .anchor = ui::kMiddle});
    return box;
}

void DialogChoseCount::setUseData(int useData1, int useData2)
{
    useData1_ = useData1;
    useData2_ = useData2;
}

// Call it once, since each call adds two more rows. The total starts from the count at that
// moment, and total_ then lets showCount() rewrite it.
void DialogChoseCount::setUnitPriceAndType(int unitPrice, int currencyId)
{
    priceShown_ = true;
    unitPrice_ = unitPrice;
    // The product is formed in long long: 3,000,000 times 999 is 2,997,000,000, more than an int
    // holds.
    auto* box =
        addAmountRow(countRowY_ - kRowGap, kTotal.number, currencyId, static_cast<long long>(unitPrice) * count_);
    total_ = box->childByTag<engine::Label>(kAmountTag);
    setMineMoney(currencyId);
}

void DialogChoseCount::setMineMoney(int currencyId)
{
    const auto [label, amount] = ownMoney(currencyId);
    addAmountRow(countRowY_ - 2 * kRowGap, label.number, currencyId, amount);
}

void DialogChoseCount::changeCount(int count)
{
    count_ = count;
    showCount();
}

void DialogChoseCount::setDelegate(DelegatePtr delegate)
{
    delegate_ = std::move(delegate);
}

void DialogChoseCount::showCount()
{
    if (auto* control = frame().childByTag(kControlTag)) {
        if (auto* label = control->childByTag<engine::Label>(kCountTag))
            label->setText(fmt::format("{}", count_));
    }
    // total_ is null until setUnitPriceAndType() has run, so a window without a price changes only
    // the number above.
    if (priceShown_ && total_)
        total_->setText(fmt::format("{}", static_cast<long long>(count_) * unitPrice_));
}

void DialogChoseCount::onClickMinus()
{
    ui::play(ui::Sound::Click);
    if (count_ >= 2)
        changeCount(count_ - 1);
}

void DialogChoseCount::onClickPlus()
{
    ui::play(ui::Sound::Click);
    if (count_ < maxCount_)
        changeCount(count_ + 1);
}

void DialogChoseCount::onHoldMinus()
{
    // Holding moves by two and stops at 1: 5 becomes 3, and 2 becomes 1.
    if (count_ >= 2)
        changeCount(std::max(1, count_ - 2));
}

void DialogChoseCount::onHoldPlus()
{
    // The sum is formed in long long, so a count near the top of int cannot wrap. With a maximum
    // of 10, 7 becomes 9 and 9 becomes 10.
    if (count_ < maxCount_)
        changeCount(static_cast<int>(std::min<long long>(maxCount_, count_ + 2LL)));
}

void DialogChoseCount::onClickMax()
{
    ui::play(ui::Sound::Click);
    // A maximum of 0 leaves the count as it is.
    if (maxCount_ != 0)
        changeCount(maxCount_);
}

void DialogChoseCount::editBoxTextChanged(engine::EditBox& box, const std::string& typed)
{
    if (typed.empty())
        return;
    const int number = engine::leadingInt(typed);
    count_ = std::min(number, maxCount_);
    engine::log("mCount = {}, mMaxCount = {}", number, maxCount_);
    // The box is emptied because the label over it shows the count; otherwise both texts would be
    // drawn in one place. With a maximum of 20, a typed 50 shows 20.
    box.setText("");
    showCount();
}

// useData1_ is read by kind: a bag cell's index for using, a shop id for buying, and for selling
// and releasing pets whatever the bag's own call expects. The window closes whatever the outcome,
// so after a refusal the player has to open it again.
void DialogChoseCount::onClickSure()
{
    switch (kind_) {
    case kUse:
        use();
        break;
    case kBuy:
        buy();
        break;
    case kSell:
        roleData<GamePlayerBag>().sellArticles(useData1_, count_);
        break;
    case kConfirm:
        if (delegate_) {
            // The delegate gets a pointer to a local, so it must copy what it needs before it
            // returns.
            Chosen chosen{count_, useData1_, useData2_};
            delegate_->Invoke(&chosen);
        }
        break;
    case kPutOnMarket:
        if (auto* putUp = CCTradePutLayer::ofOpenMarket())
            putUp->sureToPutArticles(count_);
        break;
    case kDropPet:
        roleData<VXGamePlayerBag>().dropPet(useData1_, count_);
        break;
    }
    close();
}

void DialogChoseCount::use()
{
    // The cell is looked up only now, and if there is none the request is dropped without a tip.
    const auto* cell = roleData<GamePlayerBag>().getCell(useData1_);
    if (!cell)
        return;
    if (!isPetExperience(cell->getArticlesId())) {
        roleData<GamePlayerBag>().useArticles(cell->getIndex(), count_);
        return;
    }
    // Pet experience feeds the fighting pet; without one nothing is sent.
    auto& pets = roleData<VXGamePlayerPet>();
    const auto* pet = pets.getFightPet();
    if (!pet) {
        ui::tip(kNoPet);
        return;
    }
    ui::showWait();
    pets.reqPetOperate(pet->petseqid, vx::PETOPERATE_TYPE_USE_ITEM, {{cell->getIndex(), count_}}, std::nullopt,
                       VXGamePlayerPet::kNoSkillCell, 0);
}

void DialogChoseCount::buy()
{
    const auto* offer = roleData<VXGamePlayerShop>().getShopItemByShopId(useData1_);
    if (!offer) {
        ui::tip(kNoLongerSold);
        return;
    }
    // The price comes from the shop's present offer, not from the unit price on show. The product
    // is capped at the largest int for the check: 2,000,000 times 2,000 would be 4,000,000,000 and
    // counts as 2,147,483,647 instead of wrapping to a negative price.
    const long long price = static_cast<long long>(offer->getPrice()) * count_;
    if (!GameComm::hasEnoughMoney(offer->getPriceId(), static_cast<int>(std::min<long long>(price, INT32_MAX)), true))
        return;
    // Room is tested for the whole count, and only after the money, so a player short of both is
    // not told that the bag is full.
    const std::array wanted{articleItem{offer->getArticleId(), count_}};
    if (!GameComm::hasEnoughCell(wanted)) {
        ui::tip(kBagFull);
        return;
    }
    roleData<VXGamePlayerShop>().buyShopItem(offer->getShopId(), count_, kShopTab);
}
