#pragma once

// What the server sends that no one feature owns: tips, notices of gained items, a store of named values, and one
// ranking table at a time.

#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Singleton.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameArticles;
namespace gm {
class rsp_comm_acquire;
class rsp_comm_rank;
class rsp_commtip;
class rsp_namespace;
} // namespace gm

class GameObjCommNameSpace {
public:
    const std::string& getNameSpace() const { return nameSpace_; }
    void setNameSpace(std::string_view text) { nameSpace_ = text; }
    const std::string& getName() const { return name_; }
    void setName(std::string_view text) { name_ = text; }
    // Null while there is no value.
    const char* getStrValue() const { return value_ ? value_->c_str() : nullptr; }
    void setStrValue(std::string_view text) { value_ = text; }
    // The number that the value begins with, or 0.
    int getValue() const;

private:
    std::string nameSpace_;
    std::string name_;
    std::optional<std::string> value_;
};

class GameObjCommRankRow {
public:
    void addString(std::string_view text) { cells_.emplace_back(text); }
    int getCount() const { return static_cast<int>(cells_.size()); }
    // Null outside the row.
    const char* getStringByIndex(int index) const;

private:
    std::vector<std::string> cells_;
};

class GameCommMgr : public Singleton<GameCommMgr> {
public:
    GameCommMgr();

    // The tip "Received Coinsx500", on the main scene.
    static void showGainTip(const GameArticles& article, int count);

    // Named values. A missing one is null or 0; a pointer is valid until the store changes.
    const GameObjCommNameSpace* getCommNameSpaceByNameSpaceAndName(std::string_view nameSpace,
                                                                   std::string_view name) const;
    const GameObjCommNameSpace* getCommNameSpaceByIndex(int index) const;
    const char* getStringValueByNameSpaceAndName(std::string_view nameSpace, std::string_view name) const;
    int getValueByNameSpaceAndName(std::string_view nameSpace, std::string_view name) const;
    void destroyCommNameSpaceByNameAndSpace(std::string_view nameSpace, std::string_view name);
    // Removes only the first entry of the namespace.
    void destroyCommNameSpaceByNameSpace(std::string_view nameSpace);

    // These observers get each gm::rsp_namespace, until one returns false.
    Subscription appendNameSpaceObserver(Observer<gm::rsp_namespace> delegate)
    {
        return valueObservers_.add(std::move(delegate));
    }
    bool removeNameSpaceObserver(const GameDelegateBase* delegate) { return valueObservers_.remove(delegate); }

    // Empties the table and asks for another. Shows no wait dialog.
    bool onReqCommRank(const std::string& nameSpace, const std::string& name);
    // Null when there is none. Valid until the next request.
    GameObjCommRankRow* getCommRankTitle() { return rankTitle_ ? &*rankTitle_ : nullptr; }
    GameObjCommRankRow* getCommRankRowByIndex(int index);
    int getCommRankRowCount() const { return static_cast<int>(rankRows_.size()); }

    // These observers get each gm::rsp_comm_rank, until one returns false.
    Subscription appendObserver(Observer<gm::rsp_comm_rank> delegate)
    {
        return rankObservers_.add(std::move(delegate));
    }
    bool removeObserver(const GameDelegateBase* delegate) { return rankObservers_.remove(delegate); }

private:
    void onRspTip(const gm::rsp_commtip& notice);
    void onRspNewArticles(const gm::rsp_comm_acquire& notice);
    void onRspNameSpace(const gm::rsp_namespace& notice);
    void applyValues(const gm::rsp_namespace& notice);
    void onRspCommRank(const gm::rsp_comm_rank& answer);

    std::optional<GameObjCommRankRow> rankTitle_;
    std::vector<GameObjCommRankRow> rankRows_;
    std::vector<GameObjCommNameSpace> values_;
    ObserverList<gm::rsp_comm_rank> rankObservers_;
    ObserverList<gm::rsp_namespace> valueObservers_;
    Handlers handlers_;
};
