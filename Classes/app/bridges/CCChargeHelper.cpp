/*
 * Reaches the channel's SDK through Java methods whose names are not fixed here but read from the
 * application's resources. A lookup yields a feature, the class and method name, or nothing if
 * either is missing; the caller hands that feature back to the method that runs it. Login and
 * logout are answered later through a C callback, which the static handlers pass on to the
 * function stored in the single instance. Submitting role data first runs the installed reporter,
 * then the channel's method.
 */
#include "app/bridges/CCChargeHelper.h"

#include "app/bridges/JavaBridges.h"
#include "device/ChannelSdk.h"
#include "device/Java.h"
#include "device/Settings.h"
#include "engine/Log.h"
#include "engine/Numbers.h"

using device::answerAs;
using device::java;

namespace {

constexpr const char* kBridgeClass = "com/qv/chsdk/ccuser/QVPayUserHelper";
constexpr const char* kLogTag = "QVChannelSdk";

// A count of characters, whereas the sizes below include a terminator: getString keeps one less,
// so 32 allows 31 characters.
constexpr std::size_t kChannelIdLength = 63;
constexpr std::size_t kAppIdSize = 32;
constexpr std::size_t kClassNameSize = 128;
constexpr std::size_t kMethodNameSize = 64;

// Stands for a channel without a sound switch and for a call that gives no number.
constexpr int kNoSoundStatus = -1;
constexpr int kOnlyServerId = 1;

bool isComplete(const ChannelFeature& feature)
{
    return !feature.className.empty() && !feature.methodName.empty();
}

device::JavaMethod methodOf(const ChannelFeature& feature, const char* signature = "()V")
{
    return {feature.className, feature.methodName, signature};
}

void run(const ChannelFeature& feature)
{
    java().call(methodOf(feature), {});
}

void runWithCallback(const device::JavaMethod& method, const device::JavaArguments& arguments,
                     QVCC_CommMessageCallback callback, void* user)
{
    // A missing method ends it here: nothing is registered, and the caller hears neither a result
    // nor an error.
    if (!java().has(method))
        return;
    // Registered before the call, because the SDK may answer while the call is still running.
    QVCC_Register_CommMessage_Callback(callback, user);
    java().call(method, arguments);
}

CCChargeHelper::RoleReporter& roleReporter()
{
    static CCChargeHelper::RoleReporter reporter;
    return reporter;
}

// The reporter goes first, so that the role's data can be handed over before the channel's method
// runs. The first pair of brackets fetches the stored function and the second runs it; with none
// installed that step is skipped.
void reportRole(const ChannelFeature& feature)
{
    if (roleReporter())
        roleReporter()();
    run(feature);
}

// Only the first character counts and it has to be a digit: a text starting with "0" gives 0, one
// starting with "3" gives 3. No text at all gives 1, the same as "1".
int resultCode(const char* callbackName, const void* wparam)
{
    if (!wparam)
        return 1;
    const auto* text = static_cast<const char*>(wparam);
    engine::log("{}: {}  wparam:{}", kLogTag, callbackName, text);
    return text[0] - '0';
}

// One channel wants every role reported as living on its first server.
bool channelKnowsOneServer()
{
    const std::string name = device::settings::get("single_server_channel");
    // The setting is a prefix: "abc" would match the channels "abc" and "abc_2". An empty setting
    // has to be ruled out first, since every name starts with an empty text.
    return !name.empty() && QvNativePhoneUtils::getChannel().starts_with(name);
}

} // namespace

// Built on first use, and the constructor already calls into Java, so the Java side must be ready
// by then.
CCChargeHelper* CCChargeHelper::getInst()
{
    static CCChargeHelper instance;
    return &instance;
}

CCChargeHelper::CCChargeHelper()
{
    const auto channel = java().call({kBridgeClass, "getChannel", "()Ljava/lang/String;"}, {});
    if (!channel)
        engine::log("{}: getChannel mothod not found!", kLogTag);
    // A missing method is only logged; the id is then empty and the set-up goes on.
    channelId_ = answerAs<std::string>(channel).value_or("").substr(0, kChannelIdLength);
    init();
}

void CCChargeHelper::setRoleReporter(RoleReporter reporter)
{
    roleReporter() = std::move(reporter);
}

void CCChargeHelper::init()
{
    appId_ = engine::leadingInt(getString("kd_appid", kAppIdSize));
}

std::string CCChargeHelper::getString(const std::string& key, std::size_t size) const
{
    const auto answer =
        java().call({kBridgeClass, "getResourceString", "(Ljava/lang/String;)Ljava/lang/String;"}, {key});
    if (!answer)
        engine::log("{}: getString mothod not found!", kLogTag);
    // A failed call and an empty entry look alike to the caller: both give an empty text. A size
    // of 0 is handled apart, because size - 1 would wrap to a huge length and cut nothing.
    return answerAs<std::string>(answer).value_or("").substr(0, size > 0 ? size - 1 : 0);
}

// Half a feature counts as none, so a caller that gets a value can run it without checking the
// names again.
std::optional<ChannelFeature> CCChargeHelper::lookUp(const char* classKey, const char* methodKey) const
{
    ChannelFeature feature{getString(classKey, kClassNameSize), getString(methodKey, kMethodNameSize)};
    if (!isComplete(feature))
        return std::nullopt;
    return feature;
}

// Unlike lookUp it cuts the class name at 63 characters instead of 127 and returns incomplete
// names too, so callers must test with isComplete before running the result.
ChannelFeature CCChargeHelper::readShortNames(const char* classKey, const char* methodKey) const
{
    return {getString(classKey, kMethodNameSize), getString(methodKey, kMethodNameSize)};
}

std::optional<ChannelFeature> CCChargeHelper::needLogin3rdAccont() const
{
    return lookUp("login_3rdaccount_class_name", "login_3rdaccount_method_name");
}

std::optional<ChannelFeature> CCChargeHelper::needLogout3rdAccont() const
{
    return lookUp("logout_3rdaccount_class_name", "logout_3rdaccount_method_name");
}

std::optional<ChannelFeature> CCChargeHelper::need3rdShowSdkCenter() const
{
    // The keys have to match the resources letter for letter, irregular ones like this method key
    // included; a changed key finds nothing and the feature counts as absent.
    return lookUp("show_sdk_center_class_name", "show_sdk_center_class_method_name");
}

std::optional<ChannelFeature> CCChargeHelper::need3rdSubmitLoginData() const
{
    return lookUp("submit_logindata_class_name", "submit_logindata_method_name");
}

std::optional<ChannelFeature> CCChargeHelper::need3rdsubmitServerRoleInfoData() const
{
    return lookUp("submit_roleinfodata_class_name", "submit_roleinfodata_method_name");
}

std::optional<ChannelFeature> CCChargeHelper::need3rdsubmitCreateRoleData() const
{
    return lookUp("submit_ceateroledata_class_name", "submit_ceateroledata_method_name");
}

std::optional<ChannelFeature> CCChargeHelper::need3rdsubmitUpgradeData() const
{
    return lookUp("submit_upgradedata_class_name", "submit_upgradedata_method_name");
}

std::optional<ChannelFeature> CCChargeHelper::need3rdSubmitExtendData() const
{
    return lookUp("submit_extenddate_class_name", "submit_extenddate_method_name");
}

std::optional<ChannelFeature> CCChargeHelper::needRealNameRegister3rdAccont() const
{
    return lookUp("realnamereg_3rdaccount_class_name", "realnamereg_3rdaccount_method_name");
}

std::optional<ChannelFeature> CCChargeHelper::needAntiAddiction3rdAccont() const
{
    return lookUp("antiaddiction_3rdaccount_class_name", "antiaddiction_3rdaccount_method_name");
}

// The four submit methods work alike; what the channel receives differs only by the feature passed
// in, so each needs the one from its own lookup.
void CCChargeHelper::submitLoginData(const ChannelFeature& feature)
{
    reportRole(feature);
}

void CCChargeHelper::submitServerRoleInfoData(const ChannelFeature& feature)
{
    reportRole(feature);
}

void CCChargeHelper::submitUpgradeData(const ChannelFeature& feature)
{
    reportRole(feature);
}

void CCChargeHelper::submitCreateRoleData(const ChannelFeature& feature)
{
    reportRole(feature);
}

// This and the two methods below run the channel's method alone, without reporting the role first.
void CCChargeHelper::showSdkCenter(const ChannelFeature& feature)
{
    run(feature);
}

void CCChargeHelper::doRealNameRegister(const ChannelFeature& feature)
{
    run(feature);
}

void CCChargeHelper::doSdkAntiAddictionQuery(const ChannelFeature& feature)
{
    run(feature);
}

void CCChargeHelper::login3rdAccount(const ChannelFeature& feature, LoginResultCallback callback, void* user)
{
    // Stored before the method is looked for, so the former receiver is replaced even if the
    // channel's method turns out to be missing.
    onLoginResult_ = std::move(callback);
    runWithCallback(methodOf(feature), {}, &loginCallback, user);
}

void CCChargeHelper::login3rdAccount(const ChannelFeature& feature, LoginResultCallback callback, void* user,
                                     int loginKind)
{
    onLoginResult_ = std::move(callback);
    runWithCallback(methodOf(feature, "(I)V"), {loginKind}, &loginCallback, user);
}

// Changes only who receives the next login result; it registers nothing with the SDK and starts no
// login.
void CCChargeHelper::set3rdLoginSuccessCallBack(LoginResultCallback callback)
{
    onLoginResult_ = std::move(callback);
}

void CCChargeHelper::logout3rdAccount(const ChannelFeature& feature, CommonMessageCallback callback, void* user)
{
    onCommonMessage_ = std::move(callback);
    runWithCallback(methodOf(feature), {}, &commMsgCallback, user);
}

void CCChargeHelper::loginCallback(int flag, void* wparam, void* lparam, void* user)
{
    engine::log("{}: CCChargeHelper::loginCallback", kLogTag);
    // A copy, because a successful login installs the next callback.
    const auto callback = getInst()->onLoginResult_;
    // A result with a flag other than 0 is dropped without telling the receiver. lparam is passed
    // on as it came.
    if (flag == 0 && callback)
        callback(resultCode("loginCallback", wparam), static_cast<const char*>(lparam), user);
}

void CCChargeHelper::commMsgCallback(int, void* wparam, void*, void* user)
{
    // Copied as in loginCallback, so the receiver may install another one while it runs. The flag
    // is not looked at here.
    if (const auto callback = getInst()->onCommonMessage_)
        callback(resultCode("commMsgCallback", wparam), user);
}

int CCChargeHelper::on3rdSubmitExtendData(const ChannelFeature& feature, const ChannelRoleData& role)
{
    const auto environment = java().environment();
    // Without a Java environment the SDK is not called, and the caller gets the environment's
    // status in place of the SDK's result.
    if (!environment.available)
        return environment.status;

    // On a one-server channel a role from server 12 is reported with id 1, but still under its own
    // server name.
    const int serverId = channelKnowsOneServer() ? kOnlyServerId : role.serverId;
    return QVCC_AndroidGameSubmitExtendData(feature.className.c_str(), feature.methodName.c_str(), environment.handle,
                                            role.roleId.c_str(), role.roleName.c_str(), role.roleLevel.c_str(),
                                            serverId, role.serverName.c_str());
}

void CCChargeHelper::restartApplication()
{
    run({kBridgeClass, "restartApp"});
}

// Looks the feature up and runs it in one step. The answer is false whether or not anything ran,
// so it does not tell if the channel has the feature.
bool CCChargeHelper::need3rdMoreGame()
{
    const auto feature = readShortNames("visit_3rdmoregame_class_name", "visit_3rdmoregame_method_name");
    on3rdMoreGame(feature);
    engine::log("{}: need3rdMoreGame  {} {}  ", kLogTag, feature.className, feature.methodName);
    return false;
}

void CCChargeHelper::on3rdMoreGame(const ChannelFeature& feature)
{
    // Needed because readShortNames may deliver a feature with one or both names empty.
    if (isComplete(feature))
        run(feature);
}

int CCChargeHelper::get3rdSoundStatus()
{
    const auto feature = readShortNames("soundswitch_3rdsdk_class_name", "soundswitch_3rdsdk_method_name");
    // Stays at -1 unless the channel names a method and that method answers with an integer, which
    // is then returned unchanged.
    int status = kNoSoundStatus;
    if (isComplete(feature))
        status = answerAs<int>(java().call(methodOf(feature, "()I"), {})).value_or(kNoSoundStatus);
    engine::log("{}: get3rdSoundStatus  {} {}  {}", kLogTag, feature.className, feature.methodName, status);
    return status;
}
