/*
 * Answers Java calls by class path and method name from a table of C++ functions built on first
 * use. has() and call() share find(), which gives an empty function for an unknown class or
 * method; the channel class bypasses the table and has its function built anew at each lookup.
 * Channel logins and logouts return no answer themselves: it arrives later through
 * postChannelMessage().
 */
#include "device/DesktopJava.h"

#include "device/ChannelSdk.h"
#include "device/Settings.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <map>

namespace device {
namespace {

using Method = std::function<JavaValue(const JavaArguments&)>;
using Class = std::map<std::string, Method>;

constexpr std::string_view kChannelClass = "desktop/Channel";

Method answering(JavaValue answer)
{
    return [answer](const JavaArguments&) { return answer; };
}

Method fromSetting(const char* key)
{
    // The setting is read at each call, so the table need not be rebuilt when it changes. Only the
    // pointer is kept, so the key must outlive the function, as a string literal does.
    return [key](const JavaArguments&) { return settings::get(key); };
}

Method onlyLogging(std::string what)
{
    return [what](const JavaArguments& arguments) {
        engine::log("Not done on the desktop: {}({})", what, describe(arguments));
        return JavaValue();
    };
}

JavaValue clipboard(const JavaArguments&)
{
    // SDL's clipboard belongs to its video subsystem, which must be running before it is asked.
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText())
        return {};
    // SDL allocates this text, so SDL_free must release it; the return copies it first.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return std::string(text.get());
}

JavaValue sdCard(const JavaArguments&)
{
    // The folder lies beside the writable path, not in it: "/game/data/" gives "/game/sdcard".
    std::string path = std::filesystem::path(engine::files::writablePath() + "../sdcard").lexically_normal();
    engine::files::makeFolders(path);
    return path;
}

JavaValue resourceString(const JavaArguments& arguments)
{
    // A missing argument, or one that is not a text, throws here.
    const auto& key = std::get<std::string>(arguments.at(0));
    // The key "kd_appid" reads the setting "app_id"; any other, say "title", reads
    // "resource.title".
    std::string value = settings::get(key == "kd_appid" ? "app_id" : "resource." + key);
    return value.empty() ? JavaValue() : std::move(value);
}

const std::map<std::string, Class>& classes()
{
    static const std::map<std::string, Class> table = {
        {"com/qv/util/QvNativeHelper",
         {{"getImsi", fromSetting("imsi")},
          {"getImei", fromSetting("imei")},
          {"getIccid", fromSetting("iccid")},
          {"getMacAddress", fromSetting("mac_address")},
          {"getChannel", fromSetting("channel")},
          {"getOtherChannel", fromSetting("other_channel")},
          {"getApkKey", fromSetting("apk_key")},
          {"getApkVersion", fromSetting("apk_version")},
          {"is_NetWork_Available", answering(true)},
          {"installApk", onlyLogging("installApk")},
          {"DeleteFolder", onlyLogging("DeleteFolder")},
          {"getClipboard", clipboard},
          {"getSDpath", sdCard},
          {"getSDCardPath", sdCard}}},
        {"com/qv/bridge/wxin/QvNativeWXHelper",
         {{"shareToWXText", onlyLogging("shareToWXText")},
          {"shareToWX", onlyLogging("shareToWX")},
          {"shareToWXUrl", onlyLogging("shareToWXUrl")},
          {"shareToWXImage", onlyLogging("shareToWXImage")},
          {"shareToSrceenShot", onlyLogging("shareToSrceenShot")},
          {"getShareResult", answering({})},
          {"getWxinapiKey", fromSetting("share_key")}}},
        {"com/qv/bridge/qq/QvNativeQQHelper",
         {{"shareToQQ", onlyLogging("shareToQQ")}, {"shareToQZone", onlyLogging("shareToQZone")}}},
        {"com/qv/bridge/utils/ShareBase", {{"showDialog", onlyLogging("showDialog")}}},
        {"com/qv/chsdk/ccuser/QVPayUserHelper",
         {{"getChannel", fromSetting("channel")},
          {"getResourceString", resourceString},
          {"restartApp", onlyLogging("restartApp")}}},
    };
    return table;
}

Method posting(ChannelMessage message)
{
    return [message](const JavaArguments&) {
        postChannelMessage(message);
        return JavaValue();
    };
}

Method channelMethod(const std::string& name)
{
    if (name == "login")
        return posting({.wparam = "0", .lparam = settings::get("channel_account")});
    if (name == "logout")
        return posting({.wparam = "0"});
    // Any other name gets a function too, so has() is true for every method name of the channel
    // class.
    return onlyLogging(name);
}

Method find(const JavaMethod& method)
{
    if (method.classPath == kChannelClass)
        return channelMethod(method.name);
    const auto owner = classes().find(method.classPath);
    if (owner == classes().end())
        return nullptr;
    const auto found = owner->second.find(method.name);
    return found == owner->second.end() ? nullptr : found->second;
}

} // namespace

bool DesktopJava::has(const JavaMethod& method)
{
    return find(method) != nullptr;
}

std::optional<JavaValue> DesktopJava::call(const JavaMethod& method, const JavaArguments& arguments)
{
    const Method found = find(method);
    // No value means that the method does not exist; a default JavaValue inside the optional means
    // that it ran without an answer.
    return found ? std::optional(found(arguments)) : std::nullopt;
}

} // namespace device
