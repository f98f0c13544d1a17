#pragma once

// One entry of the list of accounts that were used on this device.

#include <cstddef>
#include <string>
#include <string_view>

class GameAccount {
public:
    // Names and passwords are cut to what their fields in the account files hold.
    static constexpr std::size_t kMaxTextBytes = 63;

    int getUserId() const { return userId_; }
    void setUserId(int userId) { userId_ = userId; }
    const std::string& getUserName() const { return userName_; }
    void setUserName(std::string_view name) { userName_ = name.substr(0, kMaxTextBytes); }
    const std::string& getPassword() const { return password_; }
    void setPassword(std::string_view password) { password_ = password.substr(0, kMaxTextBytes); }
    int getLastSerId() const { return lastServerId_; }
    void setLastSerId(int serverId) { lastServerId_ = serverId; }

private:
    int userId_ = 0;
    std::string userName_;
    std::string password_;
    int lastServerId_ = 0;
};
