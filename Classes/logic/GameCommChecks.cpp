#include "gamebase/GameComm.h"

#include "gamebase/NotBuilt.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/items/ArticleRules.h"
#include "logic/items/VXGameArticlesEquipLevel.h"

#include <climits>

namespace {

constexpr int kEquipSlots = 6;
constexpr int kFreeUnits = 99;

// The guide tabs that unlock the forge.
constexpr int kStrengthenTab = 2002;
constexpr int kUpStarTab = 2003;
constexpr int kGemTab = 2004;

struct Currency {
    int id;
    TextId name;
    TextId shortageTip;
};

constexpr Currency kCurrencies[] = {
    {article::kCoin, {315}, {118}},    {article::kGold, {287}, {119}}, {article::kUserGold, {307}, {120}},
    {article::kAnyGold, {308}, {119}}, {article::kHonour, {0}, {763}},
};

Currency currency(int priceId)
{
    const auto* known = findRow(kCurrencies, &Currency::id, priceId);
    return known ? *known : Currency{};
}

long long balance(int priceId)
{
    const auto& role = ownRole();
    switch (priceId) {
    case article::kCoin:
        return role.getAttr(attr::kCoin);
    case article::kGold:
    case article::kAnyGold:
        return static_cast<long long>(role.getAttr(attr::kGoldSys)) + role.getAttr(attr::kGoldUser);
    case article::kUserGold:
        return role.getAttr(attr::kGoldUser);
    case article::kHonour:
        return role.getArenaData().honor;
    default:
        return role.getAttr(attr::kPhyle);
    }
}

// As a requirement a currency is not read as it is for a price: the two golds are not added up.
bool meetsAsCurrency(const articleItem& requirement)
{
    const auto holds = [&](int attribute) { return ownRole().getAttr(attribute) >= requirement.count; };
    switch (requirement.id) {
    case article::kCoin:
        return holds(attr::kCoin);
    case article::kGold:
        return holds(attr::kGoldSys) || holds(attr::kGoldUser);
    case article::kUserGold:
        return holds(attr::kGoldUser);
    case article::kAnyGold:
        return true;
    case article::kExperience:
        return holds(attr::kExp);
    default:
        return false;
    }
}

// Nothing when the bag does not hold the article.
std::optional<bool> meetsFromBag(const articleItem& /*requirement*/)
{
    // findSeqIdByArcticles; an item that findMyArticles lacks fails; else getArticlesCount against the count.
    NOT_BUILT("GamePlayerBag");
    return std::nullopt;
}

// The article and count in each filled usable cell, in order.
std::vector<articleItem> bagStacks()
{
    NOT_BUILT("VXGamePlayerBag"); // getCanUseCellCount, getCell, findMyArticles
    return {};
}

int freeBagCells()
{
    NOT_BUILT("VXGamePlayerBag"); // getNullCellCount
    return 0;
}

// The gems in the bag that the catalogue knows, one per cell.
std::vector<article::LooseGem> bagGems()
{
    std::vector<article::LooseGem> gems;
    for (const auto& stack : bagStacks()) {
        if (article::classOf(stack.id) == article::kGemClass)
            NOT_BUILT("GameArticlesMgr"); // append the id and the template's required star level
    }
    return gems;
}

bool isTabOpen(int /*tab*/)
{
    NOT_BUILT("VXGameGuideMgr"); // isOpenTabId
    return false;
}

struct WornPiece {
    int level = 0;
    article::Sockets sockets;
    // The template's records for the present level and stars; null when it has none.
    const VXGameArticlesEquipLevel* levelRecord = nullptr;
    const VXGameArticlesEquipUpstar* starRecord = nullptr;
};

std::optional<WornPiece> wornPiece(int /*slot*/)
{
    // getEquip, findMyArticles, GetEquipLevel, GetEquipUpStar; getHoleItem 0 to 4: state 1 is empty, 2 holds a gem.
    NOT_BUILT("VXGamePlayerEquip");
    return std::nullopt;
}

template <class Predicate>
int countWornPieces(int tab, Predicate counts)
{
    if (!isTabOpen(tab))
        return 0;
    int count = 0;
    for (int slot = 0; slot < kEquipSlots; ++slot) {
        const auto piece = wornPiece(slot);
        count += piece && counts(*piece);
    }
    return count;
}

} // namespace

int GameComm::getPriceNameStrId(int priceId)
{
    return currency(priceId).name.number;
}

bool GameComm::hasEnoughMoney(int priceId, int amount, bool showTip)
{
    if (balance(priceId) >= amount)
        return true;
    if (showTip)
        screens::tip(text(currency(priceId).shortageTip));
    return false;
}

int GameComm::howManyCanBuy(int priceId, int unitPrice)
{
    if (unitPrice == 0)
        return kFreeUnits;
    const auto held = balance(priceId);
    return held < unitPrice ? 0 : static_cast<int>(std::min<long long>(held / unitPrice, INT_MAX));
}

bool GameComm::JudgeArticlesIsEoungh(std::span<const articleItem> requirements)
{
    return std::ranges::all_of(requirements, [](const articleItem& requirement) {
        return meetsFromBag(requirement).value_or(meetsAsCurrency(requirement));
    });
}

bool GameComm::JudgeArticlesIsEoungh(std::span<const articleItem> requirements, int count)
{
    return JudgeArticlesIsEoungh(requirements.first(std::clamp(count, 0, static_cast<int>(requirements.size()))));
}

bool GameComm::hasEnoughCell(std::span<const articleItem> items)
{
    const int freeCells = freeBagCells();
    return freeCells >= std::ssize(items) || article::fitInBag(items, bagStacks(), freeCells);
}

int GameComm::canStrongEquip()
{
    return countWornPieces(kStrengthenTab, [](const WornPiece& piece) {
        return piece.level < ownRole().getAttr(attr::kLevel) && piece.levelRecord &&
               JudgeArticlesIsEoungh(piece.levelRecord->items);
    });
}

int GameComm::canUpStarEquip()
{
    return countWornPieces(kUpStarTab, [](const WornPiece& piece) {
        return piece.starRecord && JudgeArticlesIsEoungh(piece.starRecord->items);
    });
}

bool GameComm::canEmbeddedEquip(int slot)
{
    const auto piece = isTabOpen(kGemTab) ? wornPiece(slot) : std::nullopt;
    return piece && article::canSetGem(bagGems(), piece->sockets);
}
