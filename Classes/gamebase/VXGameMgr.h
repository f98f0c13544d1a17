#pragma once

// The game's hub: it makes the game's own account, role and message registry, knows where the update and
// registration servers are, and reads the id of the referrer that the application was packaged for.

#include "gamebase/GameManager.h"

class VXGameMessagePool;

class VXGameMgr : public GameManager {
public:
    static constexpr int kUpdatePort = 31201;
    static constexpr int kRegisterPort = 21880;

    VXGameMgr();
    ~VXGameMgr() override;

    // Null while the hub is missing or of another class.
    static VXGameMgr* getInstance();

    void init() override;
    int getParentUserId() const override { return parentUserId_; }

    // The hosts of the endpoints file, else the settings `update_server` and `register_server`.
    std::string getUpdataServer() const;
    std::string getRegisterServer() const;

protected:
    std::unique_ptr<GameUser> CreateGameUser() override;
    std::unique_ptr<GamePlayer> CreateGamePlayer() override;

private:
    void readEndpoints();

    std::unique_ptr<VXGameMessagePool> messagePool_;
    std::optional<std::string> updateServer_;
    std::optional<std::string> registerServer_;
    int parentUserId_ = 0;
};
