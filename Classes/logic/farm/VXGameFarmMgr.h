#pragma once

// The home farm that is being shown, the role's own or one that it visits: its lands, buffs and message board, and the
// requests of the farm's screens. The message board is in VXGameFarmMgrMessages.cpp.

#include "engine/Scheduler.h"
#include "gamebase/Articles.h"
#include "gamebase/Handlers.h"
#include "gamebase/Singleton.h"
#include "gamebase/loading/VXSpine_data.h"
#include "logic/farm/Farm.h"
#include "logic/farm/FarmObservers.h"

#include <optional>
#include <span>
#include <unordered_map>

namespace vx {
class obj_land_info;
class rsp_create_family;
class rsp_family;
class rsp_family_exchange;
class rsp_guard_list;
class rsp_guard_notice;
class rsp_msg;
class rsp_self_family_info;
class rsp_visit_list;
} // namespace vx

// One land. Those of a type are numbered from 1.
struct VXGameFarmItemInfo {
    int landType = farm::kUnknown;
    int index = farm::kUnknown;
    bool open = false;
    int seedId = farm::kUnknown;
    int stage = farm::kUnknown;
    bool canSteal = true;
    int secondsLeft = farm::kUnknown;

    bool isHasArticle() const { return seedId > 0; }
    bool isFree() const { return open && !isHasArticle(); }
    // Whether it is closed, and the shown farm has the level to buy it.
    bool isCanExpand() const;
    // Its price in words; empty when that is not known.
    std::string getExpandCost() const;

    int getlandtype() const { return landType; }
    void setlandtype(int value) { landType = value; }
    int getindex() const { return index; }
    void setindex(int value) { index = value; }
    bool getisopen() const { return open; }
    void setisopen(bool value) { open = value; }
    int getseedarticleid() const { return seedId; }
    void setseedarticleid(int value) { seedId = value; }
    int getstage() const { return stage; }
    void setstage(int value) { stage = value; }
    bool getcanSteal() const { return canSteal; }
    void setcanSteal(bool value) { canSteal = value; }
    int gettime() const { return secondsLeft; }
    void settime(int value) { secondsLeft = value; }
};

struct VXGameFarmBuffInfo {
    int buffId = farm::kUnknown;
    int secondsLeft = farm::kUnknown;

    int getbuffid() const { return buffId; }
    void setbuffid(int value) { buffId = value; }
    int gettime() const { return secondsLeft; }
    void settime(int value) { secondsLeft = value; }
};

// A land or buff that it points to is valid until the next answer or map: keep the type and the index.
class VXGameFarmMgr : public Singleton<VXGameFarmMgr> {
public:
    // With what the observers of each key are called.
    static constexpr RecordKey<vx::rsp_family> kFarmChanged{1};
    static constexpr RecordKey<vx::rsp_msg> kMessagesArrived{2};
    static constexpr RecordKey<vx::rsp_visit_list> kVisitList{5};
    static constexpr RecordKey<vx::rsp_guard_list> kGuardList{6};
    static constexpr RecordKey<std::nullptr_t> kGuardTimeChanged{7};
    static constexpr RecordKey<vx::rsp_family_exchange> kExchanged{8};

    struct Event_info {
        int index = farm::kUnknown;
        int time = farm::kUnknown;
        std::string text;
        bool saved = false;
    };

    VXGameFarmMgr();

    // Forgets the shown farm, as each map load does. What is known of the own farm stays.
    void clearFarmMgrData();
    // Public, since the farm also arrives inside the room data of its map.
    void onRsp_family(const vx::rsp_family& state);

    // Requests.

    void onReq_create_family();
    void onReq_self_family_info();
    void onReq_visit_list();
    void onReq_guard_list();
    void onReq_buy_guard(int guardUserId, int guardPlayerId);
    void onReq_buy_gardener();
    // A negative coordinate is left out.
    void onReq_use_item(int seqId, int x, int y);
    void onReqFamilyExchange(int exchangeId, int count);
    void onReq_opt_seed(int operation, int landType, std::span<const VXGameArticlesItem> seeds, int index, bool all);
    void onReq_opt_seed(int operation, int landType, int articleId, int index, bool all);
    // A negative index asks for the board; any other tells the server what has been stored.
    void onReq_msg(int saveIndex);

    // Stops the own figure and enters that role's farm. Does nothing without a map, or a row for the farm's.
    static void enterFarm(int userId, int playerId);

    // What talks to the player.

    void initOpenTip();
    void initBuyTip(const VXGameFarmItemInfo& land);
    // Offers the next land of the type, or tells the level that it takes.
    void expandPlace(int landType);
    // Without a free land it says so or offers one, and gives null.
    const VXGameFarmItemInfo* getFreeLand(int landType);
    // An index below 1 takes the first free land.
    void putSeed(int landType, int seedId, int index);

    // The shown farm.

    const std::vector<VXGameFarmItemInfo>& lands() const { return shown_.lands; }
    const VXGameFarmItemInfo* getFarmLandInfoByCntSeq(int position) const;
    const VXGameFarmItemInfo* getFarmLandInfoByTypeIndex(int landType, int index) const;
    int getLandInfoTotalCntByType(int landType) const;
    int getLandInfoOpenCntByType(int landType) const;
    int getLandInfoFreeCntByType(int landType) const;

    const std::vector<VXGameFarmBuffInfo>& buffs() const { return shown_.buffs; }
    const VXGameFarmBuffInfo* getFarmBuffInfoById(int buffId) const;
    const VXGameFarmBuffInfo* getFarmBuffInfoByIndex(int position) const;
    void removeOnceBuff(VXGameFarmBuffInfo buff);
    int getDebuffTime() const;

    std::vector<Event_info> getFarmEvent() const { return shown_.isOther ? shown_.messages : ownMessages_; }

    bool getisOther() const { return shown_.isOther; }
    void setisOther(bool value) { shown_.isOther = value; }
    int getfamilystate() const { return shown_.state; }
    void setfamilystate(int value) { shown_.state = value; }
    int getfamilylv() const { return shown_.level; }
    void setfamilylv(int value) { shown_.level = value; }
    int getfamilyexp() const { return shown_.exp; }
    void setfamilyexp(int value) { shown_.exp = value; }
    int getfamilyupexp() const { return shown_.upExp; }
    void setfamilyupexp(int value) { shown_.upExp = value; }
    int getmaintain() const { return shown_.maintain; }
    void setmaintain(int value) { shown_.maintain = value; }
    int getgardenernpctime() const { return shown_.gardenerTime; }
    void setgardenernpctime(int value) { shown_.gardenerTime = value; }
    const std::string& getfamilyname() const { return shown_.name; }
    void setfamilyname(std::string_view name) { shown_.name = name; }
    int getguardtime() const { return shown_.guardTime; }
    void setguardtime(int seconds);

    // The own farm, whichever is shown.

    int getMyOwnFamilyLv() const { return shown_.isOther ? ownLevel_ : shown_.level; }
    int getExchangeCntById(int exchangeId) const;
    const std::string& getguardname() const { return guardName_; }
    void setguardname(std::string_view name) { guardName_ = name; }
    bool getisNeedSaveMsg() const { return needSaveMessages_; }
    void setisNeedSaveMsg(bool value) { needSaveMessages_ = value; }

    // The models that the farm layer has loaded, kept from one visit to the next.

    std::vector<VXSpine_data>& spineData() { return spineData_; }
    const VXSpine_data* getFishSpineData() const { return fishSpineData_ ? &*fishSpineData_ : nullptr; }
    void setFishSpineData(VXSpine_data model) { fishSpineData_ = std::move(model); }

    template <class Record>
    Subscription regObserver(std::type_identity_t<Observer<Record>> delegate, RecordKey<Record> key)
    {
        return observers_.add(key, std::move(delegate));
    }
    void delObserver(const GameDelegateBase* delegate) { observers_.remove(delegate); }

private:
    struct ShownFarm {
        bool isOther = true;
        int state = farm::kUnknown;
        std::string name;
        int level = farm::kUnknown;
        int exp = farm::kUnknown;
        int upExp = farm::kUnknown;
        int maintain = farm::kUnknown;
        int gardenerTime = farm::kUnknown;
        int guardTime = farm::kUnknown;
        std::vector<VXGameFarmItemInfo> lands;
        // Where the first land of each land type and index stands in `lands`.
        std::unordered_map<std::uint64_t, std::size_t> landPositions;
        std::vector<VXGameFarmBuffInfo> buffs;
        std::vector<Event_info> messages; // only of a visited farm
    };

    static void clickOpenTip(bool ok);
    static void clickBuyTip(bool ok, int landType, int index);
    static void clickEmployTip(bool ok, int bossUserId, int bossPlayerId);

    void applyValues(const vx::rsp_family& state);
    void applyLand(VXGameFarmItemInfo& land, const vx::obj_land_info& record);
    const VXGameFarmItemInfo* firstLand(int landType, bool (VXGameFarmItemInfo::*test)() const) const;
    void startTimeCutDown();

    void onRsp_create_family(const vx::rsp_create_family& answer);
    void onRsp_visit_list(const vx::rsp_visit_list& answer);
    void onRsp_guard_list(const vx::rsp_guard_list& answer);
    void onRsp_guard_notice(const vx::rsp_guard_notice& notice);
    void onRsp_family_exchange(const vx::rsp_family_exchange& answer);
    void onRsp_self_family_info(const vx::rsp_self_family_info& answer);

    void loadMsgFromDB();
    void onRsp_msg(const vx::rsp_msg& answer);
    void addOwnMessage(Event_info message);
    void saveMsgToDB();

    ShownFarm shown_;

    int ownLevel_ = farm::kUnknown;
    std::string guardName_;
    std::map<int, int> exchangeCounts_;
    std::vector<Event_info> ownMessages_; // oldest first
    bool needSaveMessages_ = false;

    std::vector<VXSpine_data> spineData_;
    std::optional<VXSpine_data> fishSpineData_;

    FarmObservers observers_;
    Handlers handlers_;
    engine::Timers timers_;
};
