#pragma once

// The adaptor to the distribution channel's SDK for everything that concerns accounts. A channel offers a feature by
// naming a Java class and method in its resource strings: ask with a `need...` call, then pass its answer on.
//
//     if (const auto login = CCChargeHelper::getInst()->needLogin3rdAccont())
//         CCChargeHelper::getInst()->login3rdAccount(*login, &SceneLogin::LoginCallBack, this);

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

struct ChannelFeature {
    std::string className;
    std::string methodName;
};

struct ChannelRoleData {
    std::string roleId;
    std::string roleName;
    std::string roleLevel;
    int serverId = 0;
    std::string serverName;
};

class CCChargeHelper {
public:
    // Both come on the main thread, possibly after the caller is gone. `text` may be null.
    using LoginResultCallback = std::function<void(int code, const char* text, void* user)>;
    using CommonMessageCallback = std::function<void(int code, void* user)>;
    // Hands the channel the role's data before each submission. The model, which lies above, sets it.
    using RoleReporter = std::function<void()>;

    static CCChargeHelper* getInst();
    static void setRoleReporter(RoleReporter reporter);
    void init();

    int getAppId() const { return appId_; }
    const std::string& getChannelID() const { return channelId_; }
    // A resource string of the application, cut to `size` - 1 characters; empty when there is none.
    std::string getString(const std::string& key, std::size_t size) const;

    std::optional<ChannelFeature> needLogin3rdAccont() const;
    std::optional<ChannelFeature> needLogout3rdAccont() const;
    std::optional<ChannelFeature> need3rdShowSdkCenter() const;
    std::optional<ChannelFeature> need3rdSubmitLoginData() const;
    std::optional<ChannelFeature> need3rdsubmitServerRoleInfoData() const;
    std::optional<ChannelFeature> need3rdsubmitCreateRoleData() const;
    std::optional<ChannelFeature> need3rdsubmitUpgradeData() const;
    std::optional<ChannelFeature> need3rdSubmitExtendData() const;
    std::optional<ChannelFeature> needRealNameRegister3rdAccont() const;
    std::optional<ChannelFeature> needAntiAddiction3rdAccont() const;

    void login3rdAccount(const ChannelFeature& feature, LoginResultCallback callback, void* user = nullptr);
    void login3rdAccount(const ChannelFeature& feature, LoginResultCallback callback, void* user, int loginKind);
    void set3rdLoginSuccessCallBack(LoginResultCallback callback);
    void logout3rdAccount(const ChannelFeature& feature, CommonMessageCallback callback, void* user = nullptr);

    void submitLoginData(const ChannelFeature& feature);
    void submitServerRoleInfoData(const ChannelFeature& feature);
    void submitUpgradeData(const ChannelFeature& feature);
    void submitCreateRoleData(const ChannelFeature& feature);
    int on3rdSubmitExtendData(const ChannelFeature& feature, const ChannelRoleData& role);

    void showSdkCenter(const ChannelFeature& feature);
    void doRealNameRegister(const ChannelFeature& feature);
    void doSdkAntiAddictionQuery(const ChannelFeature& feature);
    void restartApplication();

    // Opens the channel's "more games" page, if it has one. Always false.
    bool need3rdMoreGame();
    void on3rdMoreGame(const ChannelFeature& feature);
    // -1 when the channel has no say.
    int get3rdSoundStatus();

    // Called by the SDK library.
    static void loginCallback(int flag, void* wparam, void* lparam, void* user);
    static void commMsgCallback(int flag, void* wparam, void* lparam, void* user);

private:
    CCChargeHelper();

    std::optional<ChannelFeature> lookUp(const char* classKey, const char* methodKey) const;
    ChannelFeature readShortNames(const char* classKey, const char* methodKey) const;

    int appId_ = 0;
    std::string channelId_;
    LoginResultCallback onLoginResult_;
    CommonMessageCallback onCommonMessage_;
};
