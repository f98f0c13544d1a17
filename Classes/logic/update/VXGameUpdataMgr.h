#pragma once

// Asks the update server whether this installation needs a new application or resource package, and keeps the answer.

#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Singleton.h"

#include <string>

namespace vx {
class rsp_update;
}

class VXGameUpdataMgr : public Singleton<VXGameUpdataMgr> {
public:
    // Any other result stands for a resource package.
    static constexpr int kNoUpdate = 0;
    static constexpr int kApplicationPackage = 1;

    // Observers are invoked with the manager.
    Subscription appendObserver(Observer<VXGameUpdataMgr> delegate) { return observers_.add(std::move(delegate)); }
    bool removeObserver(const GameDelegateBase* delegate) { return observers_.remove(delegate); }

    // Needs the update connection.
    void reqUpdata();

    int getResult() const { return result_; }
    // These three are those of the last answer that carried them.
    const std::string& getDownloadUrl() const { return downloadUrl_; }
    std::string getFileName() const;
    int getSize() const { return size_; }

private:
    void rspUpdata(const vx::rsp_update& answer);

    ObserverList<VXGameUpdataMgr> observers_;
    Handlers handlers_;
    int result_ = kNoUpdate;
    std::string downloadUrl_;
    int size_ = 0;
};
