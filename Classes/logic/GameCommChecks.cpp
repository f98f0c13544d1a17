/*
 * Decides whether the role can afford prices, meet article requirements, fit items in the bag or
 * improve its worn equipment. Prices are compared with balance(), while requirements look in the
 * bag first and fall back to the role's attributes when the bag lacks the article. The equipment
 * checks count or test worn pieces and give 0 or false while their guide tab is closed. No result
 * is kept here, so a call reflects the state at that moment.
 */
#include "gamebase/GameComm.h"

#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/items/ArticleKinds.h"
#include "logic/items/ArticleRules.h"
#include "logic/items/VXGameArticlesEquip.h"
#include "logic/items/VXGamePlayerBag.h"
#include "logic/items/VXGamePlayerEquip.h"

#include <climits>

namespace {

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

// An id outside the table gives a default entry, so callers need no null check.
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
        // Widened before adding: 2,000,000,000 of each gold makes 4,000,000,000, more than an int
        // can hold.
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
        // With 60 in each gold a requirement of 100 fails here, although balance() gives 120 for a
        // price.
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
std::optional<bool> meetsFromBag(const articleItem& requirement)
{
    const auto& bag = roleData<VXGamePlayerBag>();
    const int seqId = bag.findSeqIdByArcticles(requirement.id);
    // No value differs from false: it sends the caller on to the currency check, whereas a count
    // that is too small is a final no.
    if (seqId == GamePlayerBag::kNoSeqId)
        return std::nullopt;
    return bag.getArticlesCount(seqId) >= requirement.count;
}

// The article and count in each filled usable cell, in order.
std::vector<articleItem> bagStacks()
{
    std::vector<articleItem> stacks;
    for (const auto& cell : roleData<VXGamePlayerBag>().filledCells())
        stacks.push_back({cell.articleId, cell.count});
    return stacks;
}

// The gems in the bag that the catalogue knows, one per cell.
std::vector<article::LooseGem> bagGems()
{
    std::vector<article::LooseGem> gems;
    for (const auto& stack : bagStacks()) {
        if (const auto* gem = findTemplate<VXGameArticlesGem>(stack.id))
            gems.push_back({stack.id, gem->embedLevel});
    }
    return gems;
}

bool isTabOpen(int tab)
{
    return VXGameGuideMgr::getInstence()->isOpenTabId(tab);
}

using WornPiece = VXGamePlayerArticlesEquipData;

const WornPiece* wornPiece(int slot)
{
    // The slot gives an id, and the article list turns that id into a piece. Callers must allow
    // for null.
    return roleData<GamePlayerArticlesList>().findData<WornPiece>(roleData<VXGamePlayerEquip>().getEquip(slot));
}

article::Sockets socketsOf(const WornPiece& piece)
{
    article::Sockets sockets{.stars = piece.getUpgradeStarLevel()};
    for (int hole = 0; hole < WornPiece::kHoleCount; ++hole) {
        // A hole in some other state counts neither as empty nor as a gem.
        const int status = piece.getInlayStatus(hole);
        if (status == WornPiece::kEmpty)
            ++sockets.emptyCount;
        else if (status == WornPiece::kFilled)
            sockets.gemIds.push_back(piece.getInlayStone(hole));
    }
    return sockets;
}

template <class Predicate>
int countWornPieces(int tab, Predicate counts)
{
    if (!isTabOpen(tab))
        return 0;
    int count = 0;
    for (int slot = 0; slot < VXGamePlayerEquip::kFirstOrnamentSlot; ++slot) {
        const auto* piece = wornPiece(slot);
        // The null test comes first, so an empty slot adds 0 and the predicate may dereference its
        // piece freely.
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
    // Also keeps the division below from dividing by zero.
    if (unitPrice == 0)
        return kFreeUnits;
    const auto held = balance(priceId);
    // 250 held at 100 each gives 2, and 99 held gives 0. The quotient is capped before it is
    // narrowed, because a 64-bit balance at a price of 1 may exceed an int.
    return held < unitPrice ? 0 : static_cast<int>(std::min<long long>(held / unitPrice, INT_MAX));
}

bool GameComm::JudgeArticlesIsEoungh(std::span<const articleItem> requirements)
{
    return std::ranges::all_of(requirements, [](const articleItem& requirement) {
        // An empty list is met. The currency check runs in either case, but its answer counts only
        // when the bag gave none.
        return meetsFromBag(requirement).value_or(meetsAsCurrency(requirement));
    });
}

bool GameComm::JudgeArticlesIsEoungh(std::span<const articleItem> requirements, int count)
{
    // first() requires a count within the span. For three requirements, 5 checks all three, and -1
    // checks none and so passes.
    return JudgeArticlesIsEoungh(requirements.first(std::clamp(count, 0, static_cast<int>(requirements.size()))));
}

bool GameComm::hasEnoughCell(std::span<const articleItem> items)
{
    const int freeCells = roleData<VXGamePlayerBag>().getNullCellCount();
    // One free cell per item settles it, and the stacks are then not gathered. With 3 items and 2
    // free cells, fitInBag() decides from what the bag already holds.
    return freeCells >= std::ssize(items) || article::fitInBag(items, bagStacks(), freeCells);
}

// Each piece is judged against the whole bag, so the result counts pieces that could be raised one
// at a time, not all together. A piece at the role's own level does not count.
int GameComm::canStrongEquip()
{
    return countWornPieces(kStrengthenTab, [](const WornPiece& piece) {
        return piece.getReinforceLevel() < ownRole().getAttr(attr::kLevel) && piece.levelRecord() &&
               JudgeArticlesIsEoungh(piece.levelRecord()->items);
    });
}

int GameComm::canUpStarEquip()
{
    return countWornPieces(kUpStarTab, [](const WornPiece& piece) {
        // The record is null-tested before its items are read.
        return piece.starRecord() && JudgeArticlesIsEoungh(piece.starRecord()->items);
    });
}

bool GameComm::canEmbeddedEquip(int slot)
{
    // A closed tab and an empty slot both end as null, so the bag is not scanned for gems.
    const auto* piece = isTabOpen(kGemTab) ? wornPiece(slot) : nullptr;
    return piece && article::canSetGem(bagGems(), socketsOf(*piece));
}
