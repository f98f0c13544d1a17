#pragma once

// The server's table of buff definitions, and its notices that buffs of the role have expired. The buffs that the role
// has are in VXGamePlayer.

#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Singleton.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vx {
class rsp_buff;
class rsp_buff_expired;
} // namespace vx

struct VXGameObjBuff {
    int buffId = 0;
    int attr = 0;
    std::string desc;
    std::string icon;

    void setDesc(std::string_view text) { desc = text; }
    void setIcon(std::string_view picture) { icon = picture; }
};

class VXGameBuffMgr : public Singleton<VXGameBuffMgr> {
public:
    VXGameBuffMgr();

    // Loads the cache and asks for what has changed.
    void onReqBuff();
    bool isComplete() const { return complete_; }

    // Null when there is none. Valid until the next answer.
    const VXGameObjBuff* getBuffById(int buffId) const;
    const VXGameObjBuff* getBuffByIndex(int index) const;

    // The observers get each vx::rsp_buff_expired.
    Subscription appendObserver(Observer<vx::rsp_buff_expired> delegate)
    {
        return expiryObservers_.add(std::move(delegate));
    }
    bool removeObserver(const GameDelegateBase* delegate) { return expiryObservers_.remove(delegate); }

private:
    void loadFromDb();
    void indexBuffs();
    void onRspBuff(const vx::rsp_buff& answer);
    void onRspBuffExpired(const vx::rsp_buff_expired& notice);

    bool complete_ = false;
    std::vector<VXGameObjBuff> buffs_;
    // Where each id's first row stands: the head-up bar looks up every buff of the role.
    std::unordered_map<int, std::size_t> positions_;
    ObserverList<vx::rsp_buff_expired> expiryObservers_;
    Handlers handlers_;
};
