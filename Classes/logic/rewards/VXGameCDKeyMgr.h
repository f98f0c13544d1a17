#pragma once

// Redeems gift codes. The reason for a refusal comes as a server tip of its own.

#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Singleton.h"

namespace vx {
class rsp_cdkey_award;
}

class VXGameCDKeyMgr : public Singleton<VXGameCDKeyMgr> {
public:
    VXGameCDKeyMgr();

    void reqCDKeyAward(const std::string& code);

    // The observers get the manager after a code was accepted.
    Subscription regObserver(Observer<VXGameCDKeyMgr> delegate) { return observers_.add(std::move(delegate)); }
    bool delObserver(const GameDelegateBase* delegate) { return observers_.remove(delegate); }

private:
    void rspCDKeyAward(const vx::rsp_cdkey_award& answer);

    std::string lastCode_;
    ObserverList<VXGameCDKeyMgr> observers_;
    Handlers handlers_;
};
