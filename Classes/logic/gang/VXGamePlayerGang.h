#pragma once

// The role's gang, and every gang request. Only vx::rsp_my_gang changes what is held here; the other answers go to the
// screen that asked.

#include "gamebase/GamePlayerData.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Rows.h"
#include "logic/gang/GangRecords.h"

#include <optional>
#include <unordered_map>

namespace vx {
class obj_myenemy_gang;
class rsp_accept_gangtask;
class rsp_create_gang;
class rsp_edit_gang;
class rsp_enemy_gang;
class rsp_gang_list;
class rsp_join_gang;
class rsp_my_gang;
class rsp_opt_enemygang;
class rsp_opt_gang;
class rsp_receive_gangactaward;
enum req_opt_enemygang_OPT_TYPE : int;
enum req_opt_gang_opt_type : int;
} // namespace vx

class VXGamePlayerGang : public DataModule<VXGamePlayerGang> {
public:
    static constexpr std::string_view kTypeName = "DATA_GANG";
    // The one kind of appendObserver_type that is ever reported.
    static constexpr int kTitleObserver = 0;

    // The kinds of setObsever, each with the answer that it gets.
    static constexpr RecordKey<vx::rsp_gang_list> kGangList{0};
    static constexpr RecordKey<vx::rsp_create_gang> kCreateGang{1};
    static constexpr RecordKey<vx::rsp_join_gang> kJoinGang{2};
    static constexpr RecordKey<vx::rsp_edit_gang> kEditGang{3};
    static constexpr RecordKey<vx::rsp_enemy_gang> kEnemyGang{4};
    static constexpr RecordKey<vx::rsp_opt_enemygang> kOptEnemy{5};
    static constexpr RecordKey<vx::rsp_receive_gangactaward> kTakeAward{6};
    static constexpr RecordKey<vx::rsp_accept_gangtask> kAcceptTask{7};
    enum class PriceType { Coin, Gold };

    bool initDefaultValue() override;

    // Pointers and lists are valid until the next vx::rsp_my_gang. Null when there is none.
    const VXGamePlayerObjGang* getMyGang() const { return gang_ ? &*gang_ : nullptr; }
    // Applicants too. By rank; the ordinary members online before offline, then the strongest first.
    const std::vector<VXGamePlayerObjGangMember>& getGangMembers() const { return members_; }
    const VXGamePlayerObjGangMember* getGangMember(int userId, int playerId) const;
    int getIsMemberCount() const;
    // The role's rank; the lowest while it is not listed.
    int getMyGangClass() const;
    const std::vector<VXGamePlayerObjGangEvent>& getGangEvents() const { return events_; }
    const std::vector<VXGamePlayerObjGangTask>& getGangTasks() const { return tasks_; }
    const VXGamePlayerObjGangTask* getGangTaskByTaskId(int taskId) const;
    const VXGamePlayerObjMyGangDayActInf* getActAwardByActId(int dayActId) const;
    const std::vector<VXGamePlayerObjMyEnemyGang>& getEnemyGangs() const { return enemies_; }
    const VXGamePlayerObjMyEnemyGang* getEnemyGang(int gangId) const;
    PriceType getCreatePriceType() const { return createPriceType_; }
    int getCreatePrice() const { return createPrice_; }

    // Each is false when nothing was sent.
    bool sendMsgMyGang();
    bool sendMsgGangList();
    bool sendMSgCreateGang(const std::string& name);
    bool sendMsgJoinGang(int gangId, int inviterUserId = 0, int inviterPlayerId = 0);
    bool sendMsgEnemyGang();
    bool sendMsgOptEnemyGang(int enemyGangId, vx::req_opt_enemygang_OPT_TYPE operation);

    // These send nothing while the role has no gang. A null text, and an id or class of 0, is left out.
    bool sendMsgEditAnnouncement(const char* announcement, bool autoAgree, bool changeAutoAgree);
    bool sendMsgOptGane(vx::req_opt_gang_opt_type operation, int userId = 0, int playerId = 0, int gangClass = 0);
    bool sendMsgReceiveGangAward(int dayActId);
    bool sendMsgReceiveGangTask(int taskId);
    bool sendInviteJoinGang(int userId, int playerId);
    // The caller handles the answer.
    bool sendMsgEnemyGangMemberTrace(int enemyGangId, int userId, int playerId);

    // One observer for each Answer.
    template <class Answer>
    Subscription setObsever(std::type_identity_t<Observer<Answer>> delegate, RecordKey<Answer> kind)
    {
        return answerObservers_.set(kind, std::move(delegate));
    }
    void removeObsever(int kind) { answerObservers_.clear(kind); }
    // These get each vx::rsp_my_gang once it is applied.
    Subscription appendMygangObservers(Observer<vx::rsp_my_gang> delegate)
    {
        return myGangObservers_.add(std::move(delegate));
    }
    bool removeMygangObservers(const GameDelegateBase* delegate) { return myGangObservers_.remove(delegate); }
    // These get each vx::rsp_opt_gang.
    Subscription appendOptGangObservers(Observer<vx::rsp_opt_gang> delegate)
    {
        return operationObservers_.add(std::move(delegate));
    }
    bool removeOptGangObservers(const GameDelegateBase* delegate) { return operationObservers_.remove(delegate); }
    // These get the module after each vx::rsp_my_gang.
    Subscription appendObserver_type(Observer<VXGamePlayerGang> delegate, int kind);
    void removeObserver_type(const GameDelegateBase* delegate);

private:
    template <class Message>
    void forwardAnswer(RecordKey<Message> kind);
    template <class Request>
    bool sendForMyGang(Request request) const;

    void onRspMyGang(const vx::rsp_my_gang& answer);
    void setMyGang(const vx::obj_gang& record);
    void applyLists(const vx::rsp_my_gang& answer);
    void clearLists();
    // A member is known by its user, player and gang ids.
    static std::tuple<int, int, int> memberKey(const VXGamePlayerObjGangMember& member);
    using Members = RowIndex<std::vector<VXGamePlayerObjGangMember>, decltype(&memberKey)>;
    using Tasks = RowIndex<std::vector<VXGamePlayerObjGangTask>, int VXGamePlayerObjGangTask::*>;
    using EnemyGangs = RowIndex<std::vector<VXGamePlayerObjMyEnemyGang>, int VXGamePlayerObjMyEnemyGang::*>;

    static void setGangMember(Members& members, const vx::obj_gang_member& record);
    static void setGangTask(Tasks& tasks, const vx::obj_gang_task& record);
    static void setEnemyGang(EnemyGangs& enemies, const vx::obj_myenemy_gang& record);
    void sortGangMembers();
    void onRspJoinGang(const vx::rsp_join_gang& answer);

    std::optional<VXGamePlayerObjGang> gang_;
    std::vector<VXGamePlayerObjGangMember> members_;
    std::vector<VXGamePlayerObjGangEvent> events_;
    std::vector<VXGamePlayerObjGangTask> tasks_;
    std::vector<VXGamePlayerObjMyGangDayActInf> awards_;
    std::vector<VXGamePlayerObjMyEnemyGang> enemies_;
    // The place of the first enemy gang of each gang id, for the figures of a map that each look their gang up; made
    // afresh at the first look-up after the list changed.
    mutable std::unordered_map<int, std::size_t> enemyPlaces_;
    mutable bool enemyPlacesKept_ = false;
    PriceType createPriceType_ = PriceType::Coin;
    int createPrice_ = 0;

    KeyedObservers<int> answerObservers_;
    ObserverList<vx::rsp_my_gang> myGangObservers_;
    ObserverList<vx::rsp_opt_gang> operationObservers_;
    std::map<int, ObserverList<VXGamePlayerGang>> typedObservers_;
    Handlers handlers_;
};
