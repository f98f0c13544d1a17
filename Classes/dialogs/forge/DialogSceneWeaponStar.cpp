// The star-up tab of the forging window: the chance of the next star with what VIP and lucky stones add, the
// attributes before and after, the materials, and the plain and the paid star-up.

#include "ControlExt/CCObjectNum.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/forge/DialogSceneWeapon.h"
#include "dialogs/forge/ForgeColumns.h"
#include "dialogs/forge/LuckyProp.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "gamebase/GameComm.h"
#include "gamebase/Saturated.h"
#include "gamebase/Text.h"
#include "gamebase/VXGameConf.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/items/VXGameArticlesEquip.h"
#include "logic/items/VXGamePlayerBag.h"
#include "logic/items/VXGamePlayerEquip.h"
#include "logic/rewards/VXGamePlayerVipMgr.h"

#include <fmt/format.h>

#include <climits>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kNoPiece{59};
constexpr TextId kStars{527};
constexpr TextId kStarUnit{528};
constexpr TextId kVipBonus{1021};
constexpr TextId kCertainAlready{49, TextTable::Game};
constexpr TextId kPaidShortage{119};

constexpr char kPaidArticleParam[] = "equipUpStarArticles";
constexpr char kPaidPriceParam[] = "equipUpStar";
constexpr int kStarsPerGroup = 8;
constexpr int kFullRate = 100;
// The VIP bonus is held in hundredths of a percent, as a star's succbl is: 2550 means 25.5%.
constexpr int kCentsPerPercent = 100;
constexpr int kBonusUnit = 10000;
constexpr int kGuideStarUp = 17;
constexpr float kAttrBoxHeight = 110;
// Must equal the constant of the same name in the strengthening file. addMaterialBox there gives
// the box its height, while this tab subtracts this value to find the lower edge; if they differ,
// the band and the stone row overlap the box or leave a gap.
constexpr float kMaterialBoxHeight = 155;

// Reads the star-up privilege of the current VIP level. A level without it gives 0, so the result
// can be added to the rate without a test.
int vipBonus()
{
    auto* vip = VXGamePlayerVipMgr::getInstance();
    const auto* privilege = vip->getPrivilegeByVipLv(vip->getCurVipLv(), VXGameVipPrivilege::kUpStarBonus);
    return privilege ? privilege->value : 0;
}

std::string_view currencyPicture(int articleId)
{
    switch (articleId) {
    case article::kGold:
        return "comm/red_s.png";
    case article::kUserGold:
        return "comm/blue_s.png";
    case article::kAnyGold:
        return "comm/redAndblue.png";
    default:
        return {};
    }
}

} // namespace

// Rebuilds the tab from the chosen piece, each box hung from the lower edge of the one above. The
// old stone row goes with the other children, so its count has to come back through luckyCount_.
// Without a piece the frames are still drawn, but there are no buttons.
void DialogSceneWeapon::initShengxing()
{
    tabContent_->removeAllChildren();
    auto& content = *tabContent_;
    const auto* piece = chosenPiece();
    const auto* definition = piece ? findTemplate<VXGameArticlesEquip>(piece->articlesId) : nullptr;
    const auto* levelRecord = piece ? piece->levelRecord() : nullptr;
    const int starLevel = piece ? piece->getUpgradeStarLevel() : 0;
    const auto* star = piece ? piece->starRecord() : nullptr;
    const bool hasNext = definition && starLevel < INT_MAX;
    const auto* nextStar = hasNext ? definition->GetEquipUpStar(starLevel + 1) : nullptr;

    // Without a star record the piece is withheld, which makes the header leave out its picture.
    // The tag lets updataLuckyPercent and sendPaidStarUp reach the rate number through this node.
    auto* rings = addPieceHeader({}, star ? piece : nullptr, levelRecord ? levelRecord->image : std::string(),
                                 kStarBackgroundTag);
    auto* caption = ui::sprite(rings, "weapon/cgjl.png", {.z = 2});
    caption->setPosition({caption->width() / 2 - 20, rings->height() - 15});
    ui::sprite(rings, "weapon/bg7.png",
               {.at = {caption->x() + caption->width() / 2, caption->y()}, .anchor = ui::kLeft, .z = 1, .scale = 1.1f});

    const int bonus = vipBonus();
    if (star) {
        auto* plate = ui::sprite(rings, "weapon/bg7.png", {.visible = false, .at = {rings->width() / 2, 30}, .z = 2});
        if (levelRecord) {
            ui::label(plate, levelRecord->name,
                      {.size = 20,
                       .color = GameComm::getColor(levelRecord->color),
                       .at = ui::kCentered,
                       .anchor = ui::kMiddle});
        }
        // Added as fractions and cut to whole percent only at the end: succbl 2550 with bonus 175
        // is 25.5 + 1.75 = 27.25 and shows 27, where cutting each part first would give 26.
        const int rate = static_cast<int>(star->succbl / 100.0 + bonus / 100.0);
        auto* number = CCObjectNum::create("weapon/num.png", rate);
        // Its digits stand on its bottom edge.
        ui::add(rings, number,
                {.tag = kRateNumberTag,
                 .at = {caption->x() + caption->width() / 2 + 20, caption->y() + number->height() / 2},
                 .anchor = ui::kLeft,
                 .z = 2});
        ui::sprite(rings, "weapon/p.png",
                   {.tag = kRatePercentTag,
                    .at = {number->x() + number->width() + 2, caption->y()},
                    .anchor = ui::kLeft,
                    .z = 2});
        if (starLevel > 0)
            addStarRow(*rings, {rings->width() / 2, 30}, starLevel);
    }
    const int vipLevel = VXGamePlayerVipMgr::getInstance()->getCurVipLv();
    if (bonus > 0 && vipLevel > 0) {
        auto* badge =
            ui::sprite(content, "weapon/vipbg.png", {.at = {0, content.height()}, .anchor = ui::kTopLeft, .z = 10});
        ui::add(badge, CCObjectNum::create("weapon/vipnum.png", vipLevel), {.at = {75, 65}, .anchor = ui::kMiddle});
        ui::label(badge, fmt::format("{}{}%", text(kVipBonus), bonus / kCentsPerPercent),
                  {.size = 18, .at = {badge->width() / 2, 29}, .anchor = ui::kMiddle});
    }

    const float width = headingWidth();
    auto* heading = addHeading("weapon/sxts.png", rings->y() - rings->height());
    auto* attrBox = ui::panel(content, "commFrame/main_bg_6.png",
                              {.size = {width, kAttrBoxHeight},
                               .at = {content.width() / 2, heading->y() - heading->height()},
                               .anchor = ui::kTop,
                               .z = 1});
    if (star) {
        // Both columns take their attributes from the present strengthening level and differ only
        // in the star's share bl, so comparing them shows the gain of the star alone.
        const auto rows =
            levelRecord ? forge::attributeRows(levelRecord->initialSpan) : std::vector<forge::AttributeRow>{};
        const auto column = [&](const VXGameArticlesEquipUpstar& record) {
            forge::Column lines{{text(kStars), fmt::format("{}{}", record.lv, text(kStarUnit))}};
            for (const auto& row : rows) {
                // bl is a share out of 10000: value 300 with bl 1500 reads 300(+45). The product
                // is taken in long long because it could overflow an int before the division.
                lines.push_back(
                    {forge::attributeName(row.index),
                     fmt::format("{}(+{})", row.value, static_cast<long long>(row.value) * record.bl / kBonusUnit)});
            }
            return lines;
        };
        forge::twoColumns(*attrBox, column(*star), nextStar ? column(*nextStar) : forge::Column{}, menuPriority());
    }

    auto* second = addHeading("weapon/sxcl.png", attrBox->y() - kAttrBoxHeight);
    auto* materials = addMaterialBox(star ? star->items : std::vector<articleItem>{}, second->y() - second->height());
    auto* band = addButtonBand(materials->y() - kMaterialBoxHeight);

    if (auto* number = rings->childByTag<CCObjectNum>(kRateNumberTag)) {
        // The number on the rings already includes the VIP bonus, so the stones add to that sum.
        // Without a star record there is no number, and no stone row is made.
        const int base = static_cast<int>(number->value());
        if (auto* row = LuckyProp::create(level(), base, luckyCount_)) {
            ui::add(content, row,
                    {.tag = kLuckyRowTag,
                     .at = {content.width() / 2, materials->y() - kMaterialBoxHeight - 2},
                     .anchor = ui::kTop,
                     .z = 3});
            row->setVisible(base <= 99);
            // Needs the row to be in the tab already, as it looks the row up by tag; it brings the
            // number in line with the count the new row holds.
            updataLuckyPercent();
            row->initMaxUseCount();
        }
    }
    if (!nextStar)
        return;
    const int paidArticle = VXGameConf::getInstance()->getParam(kPaidArticleParam);
    addStarButtons(*band, findTemplate(paidArticle) != nullptr, starLevel);
}

// Shows a level as one to eight stars of one picture, moving to the next picture after each full
// eight: level 8 is eight of X1, level 9 one of X2, level 20 four of X3. The level must be above
// 0, which the caller tests; 0 would ask for eight of X0.
void DialogSceneWeapon::addStarRow(Node& parent, Vec2 centre, int starLevel)
{
    const int group = static_cast<int>((std::int64_t{starLevel} + kStarsPerGroup - 1) / kStarsPerGroup);
    const int shown = starLevel % kStarsPerGroup == 0 ? kStarsPerGroup : starLevel % kStarsPerGroup;
    auto* plate = ui::sprite(parent, "weapon/bg7.png", {.at = centre, .z = 3});
    const std::string picture = fmt::format("equip/X{}.png", group);
    const float starWidth = ui::pictureSize(picture).width;
    const float total = starWidth * static_cast<float>(shown);
    std::vector<Node*> stars;
    for (int index = 0; index < shown; ++index)
        stars.push_back(ui::sprite(nullptr, picture));
    ui::lineUp(plate, stars, {(plate->width() - total) / 2, plate->height() / 2});
}

void DialogSceneWeapon::addStarButtons(Node& band, bool withPaid, int starLevel)
{
    auto* menu = ui::menu(&band, {.size = band.size()});
    constexpr float kScale = 0.9f;
    const Size plain = ui::pictureSize(ui::kBtn1.normal) * kScale;
    const Size paid = Size{175, 55} * kScale;
    const float gap = 20;
    // Below the row of lucky stones, which hangs from the band's top.
    const float middle = (band.height() - 29) / 2;
    float x = band.width() / 2;
    // x is the centre of the plain button. In a band 400 wide with buttons of 100 and 157.5, the
    // pair begins at 61.25, x is 111.25 and the paid centre comes to 260, which leaves 61.25 on
    // the right too.
    if (withPaid)
        x = (band.width() - plain.width - gap - paid.width) / 2 + plain.width / 2;
    auto* starButton = ui::button(menu, {.skin = ui::kBtn1,
                                         .picture = "weapon/sx.png",
                                         .tag = kStarButton,
                                         .at = {x, middle},
                                         .scale = kScale,
                                         .sound = ui::Sound::None,
                                         .onTap = [this] { sendMsg(kStarButton); }});
    if (withPaid) {
        const int articleId = VXGameConf::getInstance()->getParam(kPaidArticleParam);
        // Grows with the present star level: a parameter of 5 at level 3 gives 15. sendPaidStarUp
        // forms the same product for its check, so change both together, or the button shows a
        // price other than the one tested.
        const int price = saturated(std::int64_t{VXGameConf::getInstance()->getParam(kPaidPriceParam)} * starLevel);
        auto* button = ui::button(menu, {.skin = ui::kBtn1,
                                         .size = {175, 55},
                                         .insets = {20, 20, 20, 15},
                                         .tag = kPaidStarButton,
                                         .at = {x + plain.width / 2 + gap + paid.width / 2, middle},
                                         .scale = kScale,
                                         .sound = ui::Sound::None,
                                         .onTap = [this] { sendMsg(kPaidStarButton); }});
        std::string picture(currencyPicture(articleId));
        if (picture.empty()) {
            const auto* definition = findTemplate(articleId);
            picture = fmt::format("equip/{}.png", definition ? definition->getImage() : std::string());
        }
        auto* word = ui::sprite(nullptr, "weapon/sx_1.png");
        auto* amount = ui::label(nullptr, std::to_string(price), {.size = 24});
        auto* icon = ui::sprite(nullptr, picture, {.scale = 0.6f});
        // The icon's width is scaled by hand to match its 0.6, and the 8 covers the two gaps of 4
        // between three items.
        const float total = word->width() + amount->width() + icon->width() * 0.6f + 8;
        ui::lineUp(button, {word, amount, icon}, {(175 - total) / 2, 55.0f / 2}, 4);
    }

    auto* guide = GameComm::isExistGuideLayer() ? GameComm::getGuideLayer() : nullptr;
    if (guide && guide->getCurGuideId() == kGuideStarUp && starButton)
        guide->appendClickPoint(starButton->toWorld({0, 0}), starButton->size() * kScale);
}

// Works out the chance anew from the row's base rate and stone count, not from the number on
// screen, so repeated calls don't add up. It does nothing on another tab or while either node is
// absent.
void DialogSceneWeapon::updataLuckyPercent()
{
    if (currentTab_ != kStarTab)
        return;
    auto* rings = tabContent_->childByTag(kStarBackgroundTag);
    auto* number = rings ? rings->childByTag<CCObjectNum>(kRateNumberTag) : nullptr;
    const auto* row = tabContent_->childByTag<LuckyProp>(kLuckyRowTag);
    if (!number || !row)
        return;
    // Capped at 100: base 40 with 5 stones of 3 each shows 55, while 25 stones make 115 and show
    // 100. The sum is 64-bit so that it can't overflow before the cap.
    number->ChangNum(saturated(std::min<std::int64_t>(
        kFullRate, std::int64_t{row->baseRate()} + std::int64_t{row->count()} * row->bonusPerStone())));
    // The sign follows the digits, which may have grown.
    if (auto* percent = rings->childByTag(kRatePercentTag))
        percent->setX(number->box().right() + 2);
}

// Last stage of both star-ups; operation tells operateEquip which one it is. The stones are those
// set in the row at this moment, or none if there is no row.
void DialogSceneWeapon::sendStarUp(int operation)
{
    const auto* piece = chosenPiece();
    if (!piece)
        return ui::tip(kNoPiece);
    const auto* star = piece->starRecord();
    const std::vector<articleItem> materials = star ? star->items : std::vector<articleItem>{};
    const auto* row = tabContent_->childByTag<LuckyProp>(kLuckyRowTag);
    const int count = row ? row->count() : 0;
    // One entry per stone, so a count of 3 gives three equal ids. The max keeps a negative count
    // from turning into a huge size.
    const std::vector<int> stones(static_cast<std::size_t>(std::max(0, count)), LuckyProp::kStoneId);
    // Stored before the material check, so the choice is kept for the next rebuild even when
    // materials are short and the method stops.
    luckyCount_ = count;
    if (!JudgeArticlesIsEoungh(materials, static_cast<int>(materials.size())))
        return;
    addWait();
    roleData<VXGamePlayerEquip>().operateEquip(equipSlot_, static_cast<VXGamePlayerEquip::OperateType>(operation),
                                               stones);
}

// Checks only what the paid way adds, a chance still below 100 and the price, then hands over to
// sendStarUp, which still asks for the ordinary materials.
void DialogSceneWeapon::sendPaidStarUp()
{
    const auto* piece = chosenPiece();
    if (!piece)
        return ui::tip(kNoPiece);
    auto* rings = tabContent_->childByTag(kStarBackgroundTag);
    const auto* number = rings ? rings->childByTag<CCObjectNum>(kRateNumberTag) : nullptr;
    // The shown number includes the VIP bonus and the stones, so stones that bring it to 100 also
    // block the paid way.
    if (number && number->value() > 99)
        return ui::tip(kCertainAlready);
    const auto& conf = *VXGameConf::getInstance();
    const articleItem cost{conf.getParam(kPaidArticleParam),
                           saturated(std::int64_t{conf.getParam(kPaidPriceParam)} * piece->getUpgradeStarLevel())};
    if (!GameComm::JudgeArticlesIsEoungh(std::span(&cost, 1), 1))
        return ui::tip(kPaidShortage);
    sendStarUp(VXGamePlayerEquip::kUpStarWithItem);
}

// Lowers the remembered stone count to what the bag still holds: 5 chosen with 2 left becomes 2.
// It doesn't raise the count when stones are gained, and it returns true on each path.
bool DialogSceneWeapon::onBagChanged(const gm::rsp_bag& /*answer*/)
{
    if (currentTab_ != kStarTab)
        return true;
    const auto* bag = findRoleData<VXGamePlayerBag>();
    const int owned = bag ? bag->getArticleCountById(LuckyProp::kStoneId) : 0;
    if (luckyCount_ <= owned)
        return true;
    luckyCount_ = owned;
    if (auto* row = tabContent_->childByTag<LuckyProp>(kLuckyRowTag))
        row->setCount(owned);
    return true;
}
