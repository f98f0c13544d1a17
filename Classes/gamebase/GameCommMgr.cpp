/*
 * Receives the server's general notices and turns them into tips on screen, a store of named
 * values and one ranking table. The tip, gained-item and value handlers are registered for the
 * manager's whole life, while the ranking handler is registered by a request and taken off by its
 * answer. Both the store and the table are brought fully up to date before their observers are
 * told, so an observer can read the new state through the getters. A value notice is applied
 * through a temporary index over the store, which must end before anyone else reads the store.
 */
#include "gamebase/GameCommMgr.h"

#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/msg_comm.pb.h"

#include <fmt/format.h>

#include <map>
#include <set>
#include <string>

namespace {

constexpr TextId kGained{871};

using ValueKey = std::pair<std::string_view, std::string_view>;

// The key holds views into the entry, so it must not outlive the entry or a change of its names.
ValueKey keyOf(const GameObjCommNameSpace& entry)
{
    return {entry.getNameSpace(), entry.getName()};
}

// Removes at most one match and keeps the order of the rest, on which getCommNameSpaceByIndex
// depends. No match is no error.
template <class Key, class Value>
void eraseFirst(std::vector<GameObjCommNameSpace>& entries, Key key, const Value& value)
{
    if (const auto found = std::ranges::find(entries, value, key); found != entries.end())
        entries.erase(found);
}

// The store by its keys while a notice is applied, so that each record of a long notice costs a look-up and not a scan.
// Erased entries leave the store, in one pass, when the index ends.
class ValueIndex {
public:
    explicit ValueIndex(std::vector<GameObjCommNameSpace>& entries) : entries_(entries)
    {
        for (std::size_t position = 0; position < entries_.size(); ++position)
            add(position);
    }
    // A copy would compact the same store a second time in its destructor, with positions that no
    // longer fit.
    ValueIndex(const ValueIndex&) = delete;
    ValueIndex& operator=(const ValueIndex&) = delete;

    // Closes the gaps by moving the kept entries forward in order. With four entries and position
    // 1 erased, 2 moves to 1 and 3 to 2, kept ends at 3, and the one slot left over is cut off.
    ~ValueIndex()
    {
        if (erased_.empty())
            return;
        std::size_t kept = 0;
        for (std::size_t position = 0; position < entries_.size(); ++position) {
            // The flags got their size at the last erase, so entries added after it lie beyond
            // them and are kept.
            if (position < erased_.size() && erased_[position])
                continue;
            // Until the first gap both positions are equal, and an entry must not be moved onto
            // itself.
            if (kept != position)
                entries_[kept] = std::move(entries_[position]);
            ++kept;
        }
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
    }

    // The reference holds only until the next addition, which may move the store's memory. A new
    // entry has its key but no value yet.
    GameObjCommNameSpace& findOrAdd(const std::string& nameSpace, const std::string& name)
    {
        if (const auto found = byKey_.find(Key{nameSpace, name}); found != byKey_.end())
            return entries_[found->second];
        auto& entry = entries_.emplace_back();
        entry.setNameSpace(nameSpace);
        entry.setName(name);
        // This must follow the two setters, because add() reads the key back from the stored
        // entry.
        add(entries_.size() - 1);
        return entry;
    }

    void erase(const std::string& nameSpace, const std::string& name)
    {
        if (const auto found = byKey_.find(Key{nameSpace, name}); found != byKey_.end())
            erase(found->second);
    }

    // The first entry of the namespace in the store's order.
    void eraseFirstOf(const std::string& nameSpace)
    {
        // The set is sorted by position, so its first element is the earliest entry still alive.
        if (const auto found = byNameSpace_.find(nameSpace); found != byNameSpace_.end())
            erase(*found->second.begin());
    }

private:
    using Key = std::pair<std::string, std::string>;

    void add(std::size_t position)
    {
        const auto& entry = entries_[position];
        byKey_.emplace(Key{entry.getNameSpace(), entry.getName()}, position);
        byNameSpace_[entry.getNameSpace()].insert(position);
    }

    // Only marks the slot and forgets its keys. Removing it from the vector here would shift the
    // later entries and make the positions in both maps wrong. If the same pair is set again
    // within the notice, it gets a new slot at the end.
    void erase(std::size_t position)
    {
        const auto& entry = entries_[position];
        erased_.resize(entries_.size());
        erased_[position] = true;
        byKey_.erase(Key{entry.getNameSpace(), entry.getName()});
        // The position came from one of the maps, so its namespace is present. An emptied set has
        // to go, since eraseFirstOf dereferences begin() without a test.
        const auto positions = byNameSpace_.find(entry.getNameSpace());
        positions->second.erase(position);
        if (positions->second.empty())
            byNameSpace_.erase(positions);
    }

    std::vector<GameObjCommNameSpace>& entries_;
    std::map<Key, std::size_t> byKey_; // a namespace and name pair occurs at most once
    std::map<std::string, std::set<std::size_t>, std::less<>> byNameSpace_;
    std::vector<bool> erased_;
};

GameObjCommRankRow rowOf(const google::protobuf::RepeatedPtrField<std::string>& cells)
{
    GameObjCommRankRow row;
    for (const auto& cell : cells)
        row.addString(cell);
    return row;
}

} // namespace

// A result of 0 can mean no value, or a value that is itself 0; getStrValue tells the two apart,
// as it is null without a value.
int GameObjCommNameSpace::getValue() const
{
    return value_ ? leadingInt(*value_) : 0;
}

const char* GameObjCommRankRow::getStringByIndex(int index) const
{
    const auto* cell = rowAt(cells_, index);
    return cell ? cell->c_str() : nullptr;
}

GameCommMgr::GameCommMgr()
{
    handlers_.on(this, &GameCommMgr::onRspTip);
    handlers_.on(this, &GameCommMgr::onRspNameSpace);
    // The ranking answer is left out here because onReqCommRank registers it for each request.
    handlers_.on(this, &GameCommMgr::onRspNewArticles);
}

void GameCommMgr::showGainTip(const GameArticles& article, int count)
{
    screens::tip(fmt::format("{}{}x{}", text(kGained), article.getName(), count), screens::Host::MainScene);
}

void GameCommMgr::onRspTip(const gm::rsp_commtip& notice)
{
    // Only notices of type 0 are shown; the rest are dropped silently.
    if (notice.type() != 0)
        return;
    const bool fighting = screens::scenes().running() == screens::SceneKind::Fight;
    screens::tip(notice.tip(), fighting ? screens::Host::MainScene : screens::Host::RunningScene);
}

void GameCommMgr::onRspNewArticles(const gm::rsp_comm_acquire& notice)
{
    // Without a main scene the whole notice is dropped, not kept for later.
    if (!screens::mainScene().exists())
        return;
    for (const auto& item : notice.items()) {
        // An item whose id has no template is skipped, and the others are still shown.
        if (const auto* article = findTemplate(item.articlesid())) {
            screens::mainScene().flyArticle(item.articlesid());
            showGainTip(*article, item.count());
        }
    }
}

const GameObjCommNameSpace* GameCommMgr::getCommNameSpaceByNameSpaceAndName(std::string_view nameSpace,
                                                                            std::string_view name) const
{
    return findRow(values_, keyOf, ValueKey{nameSpace, name});
}

const GameObjCommNameSpace* GameCommMgr::getCommNameSpaceByIndex(int index) const
{
    return rowAt(values_, index);
}

const char* GameCommMgr::getStringValueByNameSpaceAndName(std::string_view nameSpace, std::string_view name) const
{
    const auto* entry = getCommNameSpaceByNameSpaceAndName(nameSpace, name);
    // Null stands both for a missing entry and for an entry that has no value.
    return entry ? entry->getStrValue() : nullptr;
}

int GameCommMgr::getValueByNameSpaceAndName(std::string_view nameSpace, std::string_view name) const
{
    const auto* entry = getCommNameSpaceByNameSpaceAndName(nameSpace, name);
    return entry ? entry->getValue() : 0;
}

void GameCommMgr::destroyCommNameSpaceByNameAndSpace(std::string_view nameSpace, std::string_view name)
{
    eraseFirst(values_, keyOf, ValueKey{nameSpace, name});
}

void GameCommMgr::destroyCommNameSpaceByNameSpace(std::string_view nameSpace)
{
    eraseFirst(values_, &GameObjCommNameSpace::getNameSpace, nameSpace);
}

void GameCommMgr::onRspNameSpace(const gm::rsp_namespace& notice)
{
    // The index lives inside applyValues, so its destructor has already removed the erased entries
    // when the observers run.
    applyValues(notice);
    valueObservers_.notifyUntilFalse(notice);
}

// Records take effect in the order of the notice, so a later one sees what earlier ones did:
// removing a pair and then setting it leaves one entry, at the end of the store.
void GameCommMgr::applyValues(const gm::rsp_namespace& notice)
{
    ValueIndex index(values_);
    for (const auto& change : notice.namespace_()) {
        if (change.opt() == gm::NAMESPACE_OPT_REMOVE) {
            index.erase(change.namespace_(), change.name());
        } else if (change.opt() == gm::NAMESPACE_OPT_CLEAR) {
            index.eraseFirstOf(change.namespace_());
        } else {
            auto& entry = index.findOrAdd(change.namespace_(), change.name());
            // A record without a value still creates its entry, but leaves the value of an
            // existing one as it was.
            if (change.has_value())
                entry.setStrValue(change.value());
        }
    }
}

bool GameCommMgr::onReqCommRank(const std::string& nameSpace, const std::string& name)
{
    handlers_.on(this, &GameCommMgr::onRspCommRank);
    // The old table goes before the request is sent, so until the answer comes the title is null
    // and the row count is 0, even if sending fails.
    rankRows_.clear();
    rankTitle_.reset();

    auto request = ownRequest<gm::req_comm_rank>();
    request.set_namespace_(nameSpace);
    request.set_name(name);
    return send(request);
}

GameObjCommRankRow* GameCommMgr::getCommRankRowByIndex(int index)
{
    return rowAt(rankRows_, index);
}

void GameCommMgr::onRspCommRank(const gm::rsp_comm_rank& answer)
{
    handlers_.off<gm::rsp_comm_rank>();
    rankTitle_ = rowOf(answer.title());
    // Rows are appended, which relies on the request having emptied the table.
    for (const auto& row : answer.rows())
        rankRows_.push_back(rowOf(row.colvalue()));
    rankObservers_.notifyUntilFalse(answer);
}
