// The strengthening tab of the forging window, and what the tabs share: the headings and boxes, the two columns of
// attributes, the material cells, the check of what is missing and its quick buy.

#include "ControlExt/WeaponEquipBg.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/forge/DialogSceneWeapon.h"
#include "dialogs/forge/ForgeColumns.h"
#include "dialogs/items/DialogChoseCount.h"
#include "gamebase/GameComm.h"
#include "gamebase/Saturated.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/gm_articles/GamePlayerArticlesList.h"
#include "logic/items/VXGameArticlesEquip.h"
#include "logic/items/VXGamePlayerBag.h"
#include "logic/items/VXGamePlayerEquip.h"
#include "logic/trade/VXGamePlayerShop.h"

#include <fmt/format.h>

#include <climits>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kForgeLevel{57};
constexpr TextId kNoPiece{59};
constexpr TextId kAboveRoleLevel{513};
constexpr TextId kNotEnough{122};
constexpr TextId kFirstAttribute{70};

constexpr int kQuickBuyShop = shop::kQuickBuy;
constexpr int kMostUnits = 99;
constexpr float kAttrBoxHeight = 110;
constexpr float kMaterialBoxHeight = 155;
constexpr float kCellGap = 15;
constexpr float kRowStep = 31;
constexpr float kLeftColumn = 55;
constexpr float kRightColumn = 250;
constexpr engine::Color kBandColor{142, 122, 87, 255};
constexpr engine::Color kRed{255, 0, 0};
constexpr engine::Color kGreen{0, 255, 0};
constexpr engine::Color kYellow{255, 255, 0};

// Ties an article to the role attribute that holds its amount and to the text for a shortage. The
// amounts are read with getAttr, so JudgeArticlesIsEoungh needs no bag entry for them.
struct Currency {
    int id;
    int attribute;
    TextId shortage;
};

// 10040001 is not tested.
constexpr Currency kCurrencies[] = {
    {article::kCoin, attr::kCoin, {118}},
    {article::kGold, attr::kGoldSys, {119}},
    {article::kUserGold, attr::kGoldUser, {120}},
    {article::kExperience, attr::kExp, {121}},
};

const Currency* currencyOf(int articleId)
{
    for (const auto& currency : kCurrencies) {
        if (currency.id == articleId)
            return &currency;
    }
    return nullptr;
}

int bagCount(int articleId)
{
    const auto* bag = findRoleData<VXGamePlayerBag>();
    return bag ? bag->getArticleCountById(articleId) : 0;
}

bool inBag(int articleId)
{
    const auto* bag = findRoleData<VXGamePlayerBag>();
    return bag && bag->findSeqIdByArcticles(articleId) != GamePlayerBag::kNoSeqId;
}

std::string nameOf(int articleId)
{
    const auto* definition = findTemplate(articleId);
    return definition ? definition->getName() : std::string();
}

} // namespace

namespace forge {

// Keeps only values above 0, in index order, with the index stored so that attributeName can find
// the label. Index 4 is left out when 3 was listed: 50 and 50 give one row, for 3, while 0 and 60
// give a row for 4. This relies on 3 being visited first.
std::vector<AttributeRow> attributeRows(const VXGameFightAttrSpan& span)
{
    std::vector<AttributeRow> rows;
    bool physicalAttackListed = false;
    for (int index = 0; index < VXGameFightAttrSpan::kAttrCount; ++index) {
        if (index == 4 && physicalAttackListed)
            continue;
        const int value = span.getFightAttr(index);
        if (value <= 0)
            continue;
        physicalAttackListed = physicalAttackListed || index == 3;
        rows.push_back({index, value});
    }
    return rows;
}

// The labels must lie in one unbroken run in index order: index 3 reads text 73.
std::string attributeName(int index)
{
    return text(TextId{kFirstAttribute.number + index});
}

// Callers pass the present values as the left column, in white, and the next ones as the right, in
// green. An empty right column leaves that side blank, and the longer column sets the number of
// rows.
Node* twoColumns(Node& box, const Column& left, const Column& right, int priority)
{
    const std::size_t rows = std::max(left.size(), right.size());
    // At least as tall as the box, and taller once the rows need it: in a box of 110, three rows
    // need 101 and the sheet stays at 110, while five need 163 and have to be scrolled.
    const Size size{box.width(), std::max(box.height(), kRowStep * static_cast<float>(rows) + 8)};
    auto* sheet = ui::node(nullptr, {.size = size});
    const auto write = [&](const Column& column, float x, engine::Color color) {
        for (std::size_t row = 0; row < column.size(); ++row) {
            const float y = size.height - 18 - kRowStep * static_cast<float>(row);
            ui::label(sheet, column[row].first, {.size = 20, .color = color, .at = {x, y}, .anchor = ui::kLeft});
            ui::label(sheet, column[row].second, {.size = 20, .color = color, .at = {x + 110, y}, .anchor = ui::kLeft});
        }
    };
    write(left, kLeftColumn - 40, engine::kWhite);
    write(right, kRightColumn - 40, kGreen);
    for (std::size_t row = 1; row < rows; ++row) {
        ui::sprite(sheet, "commFrame/line2.png",
                   {.stretch = {size.width - 20, 0},
                    .at = {size.width / 2, size.height - 2 - kRowStep * static_cast<float>(row)}});
    }
    return ui::scroll(&box, sheet, {.size = box.size(), .priority = priority});
}

} // namespace forge

// Starts a tab's layout: callers hang the first heading from the lower edge of the returned rings.
// An empty title leaves out the title plate, a null piece or an empty level image leaves out the
// picture and its effect, and a negative tag sets no tag.
Node* DialogSceneWeapon::addPieceHeader(std::string_view titlePicture, const VXGamePlayerArticlesEquipData* piece,
                                        std::string_view levelImage, int tag)
{
    auto& content = *tabContent_;
    auto* rings = WeaponEquipBg::create();
    ui::add(content, rings, {.at = {content.width() / 2, content.height() - 4}, .anchor = ui::kTop});
    if (tag >= 0)
        rings->setTag(tag);
    if (!titlePicture.empty()) {
        auto* plate = ui::sprite(rings, "weapon/wordbg.png", {.at = {4, 4}, .anchor = ui::kBottomLeft, .z = 2});
        ui::sprite(plate, titlePicture, {.at = ui::kCentered});
    }
    if (piece && !levelImage.empty()) {
        auto* holder = ui::sprite(rings, "commFrame/bg_waepon.png", {.at = {rings->width() / 2, 102}, .z = 1});
        ui::sprite(holder, fmt::format("equip/{}.png", levelImage), {.at = ui::kCentered, .scale = 1.3f});
        runWeaponBgEffect(*holder);
    }
    return rings;
}

float DialogSceneWeapon::headingWidth() const
{
    return tabContent_->width() - 24;
}

// top is the upper edge, because the anchor is at the top. Callers pass the lower edge of the node
// above, its y less its height, so a change of height moves what follows.
Node* DialogSceneWeapon::addHeading(std::string_view picture, float top)
{
    auto& content = *tabContent_;
    auto* heading =
        ui::sprite(content, "roleinfo/titlebg.png",
                   {.stretch = {headingWidth(), 0}, .at = {content.width() / 2, top}, .anchor = ui::kTop, .z = 1});
    ui::sprite(heading, picture, {.at = ui::kCentered});
    return heading;
}

// The box is made even for an empty list, because callers place the button band by its position.
Node* DialogSceneWeapon::addMaterialBox(const std::vector<articleItem>& materials, float top)
{
    auto& content = *tabContent_;
    const float width = headingWidth();
    auto* box = ui::panel(content, "commFrame/main_bg_6.png",
                          {.size = {width, kMaterialBoxHeight},
                           .tag = kMaterialBoxTag,
                           .at = {content.width() / 2, top},
                           .anchor = ui::kTop,
                           .z = 1});
    const Size cellSize = ui::pictureSize("roleinfo/skillbg.png");
    // One gap fewer than cells. Three cells 100 wide take 3 * 115 - 15 = 330, so in a box 600 wide
    // the first starts at 135. With no cells the total is -15, but the loop doesn't run and x goes
    // unused.
    const float total = static_cast<float>(materials.size()) * (cellSize.width + kCellGap) - kCellGap;
    float x = (width - total) / 2;
    for (const auto& material : materials) {
        auto* cell = ui::sprite(box, "roleinfo/skillbg.png", {.at = {x, kMaterialBoxHeight / 2}, .anchor = ui::kLeft});
        initMaterial(*cell, material);
        x += cellSize.width + kCellGap;
    }
    return box;
}

Node* DialogSceneWeapon::addButtonBand(float top)
{
    auto& content = *tabContent_;
    // The band reaches from 6 above the tab's bottom up to top, so a top of 200 gives 194. With a
    // top under 46 the height stays at 40 and the band runs past top instead of vanishing.
    const float height = std::max(top - 6, 40.0f);
    auto* band =
        ui::colorLayer(content, kBandColor, {.size = Size{content.width() - 12, height}, .at = {6, 6}, .z = 1});
    ui::cornerFlowers(*band);
    return band;
}

void DialogSceneWeapon::initQianghua()
{
    tabContent_->removeAllChildren();
    // Cleared here because removeAllChildren took the old button out of the tab; the early return
    // below makes no new one, and the member must not go on pointing at the old.
    strengthenButton_ = nullptr;
    const auto* piece = chosenPiece();
    const auto* record = piece ? piece->levelRecord() : nullptr;
    auto* rings = addPieceHeader("weapon/qhyl.png", piece, record ? record->image : std::string());

    const float width = headingWidth();
    auto* heading = addHeading("weapon/sxts.png", rings->y() - rings->height());
    auto* attrBox = ui::panel(*tabContent_, "commFrame/main_bg_6.png",
                              {.size = {width, kAttrBoxHeight},
                               .tag = kAttrBoxTag,
                               .at = {tabContent_->width() / 2, heading->y() - heading->height()},
                               .anchor = ui::kTop,
                               .z = 1});
    if (piece && record) {
        const int level = piece->getReinforceLevel();
        const auto* definition = findTemplate<VXGameArticlesEquip>(piece->articlesId);
        const bool hasNext = definition && level < INT_MAX;
        const auto* next = hasNext ? definition->GetEquipLevel(level + 1) : nullptr;
        // The first row has an empty second cell, as its number stands in the first. Unlike the
        // star tab, each column lists its own level's attributes, so the two may differ in length.
        const auto column = [](int shownLevel, const VXGameArticlesEquipLevel* step) {
            forge::Column rows{{text(kForgeLevel) + std::to_string(shownLevel), ""}};
            if (step) {
                for (const auto& row : forge::attributeRows(step->initialSpan))
                    rows.push_back({forge::attributeName(row.index), std::to_string(row.value)});
            }
            return rows;
        };
        forge::twoColumns(*attrBox, column(level, record), next ? column(level + 1, next) : forge::Column{},
                          menuPriority());
    }

    auto* second = addHeading("weapon/sxcl.png", attrBox->y() - kAttrBoxHeight);
    auto* materials =
        addMaterialBox(record ? record->items : std::vector<articleItem>{}, second->y() - second->height());
    auto* band = addButtonBand(materials->y() - kMaterialBoxHeight);
    if (!record)
        return;
    strengthenButton_ = ui::button(band, {.skin = ui::kBtn1,
                                          .picture = "weapon/qh.png",
                                          .tag = kStrengthenButton,
                                          .at = ui::kCentered,
                                          .sound = ui::Sound::None,
                                          .onTap = [this] { sendMsg(kStrengthenButton); }});
}

// An article without a template gets no picture and an empty name, while its counts are still
// drawn.
void DialogSceneWeapon::initMaterial(Node& cell, const articleItem& material)
{
    const Size size = cell.size();
    const auto* definition = findTemplate(material.id);
    if (definition) {
        ui::sprite(cell, fmt::format("equip/{}.png", definition->getImage()),
                   {.at = {size.width / 2, size.height - 45}, .scale = 1.3f});
    }
    auto* namePlate = ui::sprite(cell, "roleinfo/skillbg1.png", {.at = {size.width / 2, 45}});
    ui::label(namePlate, definition ? definition->getName() : std::string(),
              {.size = 20, .at = ui::kCentered, .anchor = ui::kMiddle});
    auto* countPlate = ui::sprite(cell, "roleinfo/skillbg1.png", {.at = {size.width / 2, 20}});

    // Coins are held as a role attribute and not counted in the bag, so the cell shows just the
    // amount needed, green or red, and returns before the bag count.
    if (material.id == article::kCoin) {
        const bool enough = ownRole().getAttr(attr::kCoin) >= material.count;
        ui::label(
            countPlate, std::to_string(material.count),
            {.size = 20, .color = enough ? kGreen : kRed, .shadow = true, .at = ui::kCentered, .anchor = ui::kMiddle});
        return;
    }
    // Owned against needed: with 3 of 5 the cell reads 3/5 with the 3 in red, and the first number
    // turns green from 5 on.
    const int owned = bagCount(material.id);
    // The counts carry a dark shadow over the plate's light middle.
    auto* have = ui::label(nullptr, std::to_string(owned),
                           {.size = 20, .color = owned < material.count ? kRed : kGreen, .shadow = true});
    auto* need = ui::label(nullptr, fmt::format("/{}", material.count), {.size = 20, .color = kYellow, .shadow = true});
    const float total = have->width() + need->width();
    ui::lineUp(countPlate, {have, need}, {(countPlate->width() - total) / 2, countPlate->height() / 2});
}

// True means the chooser is open; on false the caller shows the shortage tip instead. It gives up
// when the shop has no such offer, when the whole missing amount can't be paid for, or when no
// chooser is created.
bool DialogSceneWeapon::judgeNeedQuickBuy(int articleId, int count, int shopType)
{
    const auto* shop = findRoleData<VXGamePlayerShop>();
    const auto* offer = shop ? shop->getShopItemByArticlesId(shopType, articleId) : nullptr;
    if (!offer)
        return false;
    // Worked out in 64 bits: 100000 units at 30000 make 3000000000, beyond an int, and are turned
    // down before the cast could change the value.
    const long long cost = static_cast<long long>(count) * offer->getPrice();
    if (cost > INT_MAX || !GameComm::hasEnoughMoney(offer->getPriceId(), static_cast<int>(cost), false))
        return false;
    // Takes away a chooser left from an earlier try, so that two don't lie over each other.
    removeChildByTag(kQuickBuyTag);
    const int most = std::min(GameComm::howManyCanBuy(offer->getPriceId(), offer->getPrice()), kMostUnits);
    auto* chooser = DialogChoseCount::open(this, level() + 1, articleId, most, DialogChoseCount::kBuy,
                                           {.tag = kQuickBuyTag, .z = 10});
    if (!chooser)
        return false;
    chooser->setUseData(offer->getShopId(), 0);
    chooser->changeCount(count);
    chooser->setUnitPriceAndType(offer->getPrice(), offer->getPriceId());
    return true;
}

// Stops at the first shortage and reports it itself, so callers just return on false. Bag entries
// are tested first, then the currencies, and what is left goes to the quick buy in full. Even an
// opened quick buy gives false, since nothing has been bought yet.
bool DialogSceneWeapon::JudgeArticlesIsEoungh(std::span<const articleItem> materials, int count)
{
    // count is held between 0 and the size of the list, because first() past the end is undefined:
    // -1 checks nothing, and 9 on a list of 4 checks 4.
    const auto checked = materials.first(std::clamp<std::size_t>(count < 0 ? 0 : count, 0, materials.size()));
    for (const auto& material : checked) {
        if (inBag(material.id)) {
            const int owned = bagCount(material.id);
            if (owned >= material.count)
                continue;
            // Offers only the missing units: 10 needed and 4 owned asks for 6.
            if (!judgeNeedQuickBuy(material.id, saturatedDifference(material.count, owned), kQuickBuyShop))
                ui::tip(nameOf(material.id) + text(kNotEnough));
            return false;
        }
        if (const auto* currency = currencyOf(material.id)) {
            if (ownRole().getAttr(currency->attribute) >= material.count)
                continue;
            ui::tip(currency->shortage);
            return false;
        }
        if (material.id == article::kAnyGold)
            continue;
        if (!judgeNeedQuickBuy(material.id, material.count, kQuickBuyShop))
            ui::tip(nameOf(material.id) + text(kNotEnough));
        return false;
    }
    return true;
}

// The buttons of both tabs arrive here and have no sound of their own, since the click is played
// here. The star buttons leave through their own methods; only strengthening breaks out of the
// switch and goes on below.
void DialogSceneWeapon::sendMsg(int button)
{
    ui::play(ui::Sound::Click);
    switch (button) {
    case kStrengthenButton:
        break;
    case kStarButton:
        return sendStarUp(VXGamePlayerEquip::kUpStar);
    case kPaidStarButton:
        return sendPaidStarUp();
    default:
        return;
    }
    const auto* piece = chosenPiece();
    if (!piece)
        return ui::tip(kNoPiece);
    // A piece may rise only as far as the role's level: at role level 30 a piece at 29 passes and
    // one at 30 is refused.
    if (piece->getReinforceLevel() >= ownRole().getAttr(attr::kLevel))
        return ui::tip(kAboveRoleLevel);
    const auto* record = piece->levelRecord();
    const std::vector<articleItem> materials = record ? record->items : std::vector<articleItem>{};
    if (!JudgeArticlesIsEoungh(materials, static_cast<int>(materials.size())))
        return;
    // Comes after the checks, since a return past this point would leave the wait without a
    // request.
    addWait();
    roleData<VXGamePlayerEquip>().operateEquip(equipSlot_, VXGamePlayerEquip::kStrengthen);
}
