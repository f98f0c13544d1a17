#pragma once

// Who is playing: the account, its session and the accounts used on this device before.
// Keeps them in the account files, and logs in or registers against the login server.

#include "gamebase/GameAccount.h"
#include "gamebase/Handlers.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gm {
class rsp_login;
class rsp_login_obj_announ;
class rsp_register;
} // namespace gm

class GameUser {
public:
    using Key = std::array<std::uint8_t, 8>;
    using Announcements = std::vector<std::unique_ptr<gm::rsp_login_obj_announ>>;

    GameUser();
    virtual ~GameUser();
    GameUser(const GameUser&) = delete;
    GameUser& operator=(const GameUser&) = delete;

    virtual bool loadLocal();
    virtual bool saveLocal();
    // The delegate gets each gm::rsp_login; a null one keeps the delegate of the last call.
    virtual bool login(DelegatePtr delegate, bool sdkFlag);
    // The delegate gets this object after each gm::rsp_register; a null one keeps that of the last call.
    virtual bool regNewUser(DelegatePtr delegate);

    bool isValid() const { return valid_; }
    bool isLogined() const { return loggedIn_; }
    void setLogined(bool loggedIn) { loggedIn_ = loggedIn; }

    int getUserId() const { return account_.getUserId(); }
    void setUserId(int userId) { account_.setUserId(userId); }
    const std::string& getUserName() const { return account_.getUserName(); }
    void setUserName(std::string_view name) { account_.setUserName(name); }
    const std::string& getPassword() const { return account_.getPassword(); }
    void setPassword(std::string_view password) { account_.setPassword(password); }
    int getLastSerId() const { return account_.getLastSerId(); }
    void setLastSerId(int serverId) { account_.setLastSerId(serverId); }

    // The data-folder index of the chosen server: non-zero selects "dataExt" for the per-account files.
    int getDBIndex() const { return dbIndex_; }
    void setDBIndex(int index) { dbIndex_ = index; }
    // Null until a zone has been chosen.
    const char* getZoomName() const { return zoneName_.empty() ? nullptr : zoneName_.c_str(); }
    void setZoomName(std::string_view name) { zoneName_ = name; }

    const std::string& getChannel() const { return channel_; }
    void setChannel(std::string_view channel);
    const std::string& getImsi() const { return imsi_; }
    void setImsi(std::string_view imsi);
    float getVolume() const { return volume_; }
    void setVolume(float volume) { volume_ = volume; }
    std::uint32_t getMyQQ() const { return myQQ_; }
    void setMyQQ(std::uint32_t number) { myQQ_ = number; }
    std::uint32_t getCustomQQ() const { return customQQ_; }
    void setCustomQQ(std::uint32_t number) { customQQ_ = number; }

    bool getSessionKey(Key& key) const;
    void setSessionKey(const Key& key) { sessionKey_ = key; }
    // The key derived from the password; false while the account is not valid.
    bool getLoginKey(Key& key) const;

    const Announcements& getAnnouncements() const { return announcements_; }

    int getAccountCount() const { return static_cast<int>(accounts_.size()); }
    GameAccount* getAccountByUserId(int userId);
    GameAccount* getAccountByIndex(int index);

    static int readPushUserId();

protected:
    Handlers handlers_;

private:
    void createAccountPath();
    bool loadAccountFile();
    bool loadAccountList();
    bool saveAccountList() const;
    GameAccount& rememberAccount();

    void onLoginResp(const gm::rsp_login& response);
    void startSession(const gm::rsp_login& response);
    void storeLogin(const gm::rsp_login& response);
    void takeNews(const gm::rsp_login& response);
    void onRegNewUserResp(const gm::rsp_register& response);

    bool valid_ = false;
    bool loggedIn_ = false;
    GameAccount account_;
    int dbIndex_ = 0;
    std::uint32_t myQQ_ = 0;
    std::uint32_t customQQ_ = 0;
    std::string zoneName_;
    std::string channel_;
    std::string imsi_;
    float volume_ = 1.0F;
    Key sessionKey_{};
    DelegatePtr loginDelegate_;
    DelegatePtr registerDelegate_;
    Announcements announcements_;
    std::string accountFilePath_;
    std::string accountListPath_;
    std::deque<GameAccount> accounts_;
};
