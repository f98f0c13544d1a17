#pragma once

// The server's table of NPCs, cached in "mapdata.db", and the way by which its notices about NPCs reach the map.

#include "engine/Color.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Singleton.h"

#include <map>
#include <string>
#include <string_view>

namespace vx {
class rsp_master_npc;
class rsp_npc;
class rsp_optnpc;
class rsp_role_npc;
} // namespace vx

struct VXGameNpcItem {
    // A person is drawn from "npc/npc_N", the others from "monster/monster_N".
    enum Type { kPerson = 1, kMonster = 2, kOtherMonster = 3 };

    int npcId = 0;
    std::string name;
    int level = 0;
    int file = 0; // the N of its folder
    int type = 0;
    engine::Color nameColor;

    void setNpcName(std::string_view text) { name = text; }
    void setNpcNameColor(std::string_view digits);
};

class VXGameNpcMgr : public Singleton<VXGameNpcMgr> {
public:
    VXGameNpcMgr();

    // Reads the cache and asks for what has changed.
    void load();
    bool isComplete() const { return received_; }

    // Null when there is none. Valid until the next load.
    const VXGameNpcItem* findNpcItemById(int npcId) const;

    // These get each vx::rsp_optnpc.
    Subscription appendRefreshDelegate(Observer<vx::rsp_optnpc> delegate)
    {
        return refreshObservers_.add(std::move(delegate));
    }
    void removeRefreshDelegate(const GameDelegateBase* delegate) { refreshObservers_.remove(delegate); }
    // The one receiver of vx::rsp_master_npc.
    Subscription setMasterDelegate(Observer<vx::rsp_master_npc> delegate)
    {
        return masterReceiver_.set(std::move(delegate));
    }
    void removeMasterDelegate() { masterReceiver_.clear(); }
    // The one receiver of vx::rsp_role_npc.
    Subscription setRoleDelegate(Observer<vx::rsp_role_npc> delegate) { return roleReceiver_.set(std::move(delegate)); }
    void removeRoleDelegate() { roleReceiver_.clear(); }

private:
    void onNpcDataRsp(const vx::rsp_npc& answer);
    void onRefreshNpc(const vx::rsp_optnpc& notice) { refreshObservers_.notify(notice); }
    void onMasterNpc(const vx::rsp_master_npc& notice) { masterReceiver_.notify(notice); }
    void onRoleNpc(const vx::rsp_role_npc& notice) { roleReceiver_.notify(notice); }
    void put(VXGameNpcItem npc, std::string_view nameColor);

    std::map<int, VXGameNpcItem> npcs_;
    bool received_ = false;
    ObserverList<vx::rsp_optnpc> refreshObservers_;
    ObserverSlot<vx::rsp_master_npc> masterReceiver_;
    ObserverSlot<vx::rsp_role_npc> roleReceiver_;
    Handlers handlers_;
};
