/*
 * Reaches the Java side by class path, method name and JNI signature. Almost everything passes
 * through call(), which logs a failed call and returns nothing; askText() adds the cut to length,
 * phoneText() turns no answer into an empty text, and share() builds the signature for a list of
 * texts. Only saveScreen() stays native, working on the engine's window and files. No answers are
 * kept here, so each query asks Java again.
 */
#include "app/bridges/JavaBridges.h"

#include "device/Java.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Window.h"

#include <algorithm>

using device::answerAs;

namespace {

// A Java class, as a JNI path with slashes, and the tag that opens its log lines. Tags are not
// unique: the three sharing classes use the same one.
struct JavaClass {
    const char* path;
    const char* logTag;
};

constexpr JavaClass kPhone{"com/qv/util/QvNativeHelper", "QvNative"};
constexpr JavaClass kWeChat{"com/qv/bridge/wxin/QvNativeWXHelper", "wxin_c"};
constexpr JavaClass kQQ{"com/qv/bridge/qq/QvNativeQQHelper", "wxin_c"};
constexpr JavaClass kShareBase{"com/qv/bridge/utils/ShareBase", "wxin_c"};

// Stands in when Java gives no version. The updater names its download folder by the version and
// compares it to choose between restart and exit, so this value steers both.
constexpr int kDefaultApkVersion = 1001;

// A few methods are missed in the log under another name than their own.
struct MethodName {
    // Not explicit, so that a call site can pass a bare literal; a differing log name is given as
    // a braced pair, such as {"DeleteFolder", "deleteDirectory"}. Only the pointers are kept, so
    // the texts must outlive the call.
    MethodName(const char* name) : MethodName(name, name) {}
    MethodName(const char* name, const char* logged) : name(name), logged(logged) {}

    const char* name;
    const char* logged;
};

// The signature has to match the Java method exactly, as JNI looks methods up by name and
// signature together. Callers of void methods drop the result, so for them the log line is the
// only sign of failure.
std::optional<device::JavaValue> call(const JavaClass& owner, MethodName method, const std::string& signature,
                                      const device::JavaArguments& arguments = {})
{
    auto answer = device::java().call({owner.path, method.name, signature}, arguments);
    if (!answer)
        engine::log("{}: {} mothod not found!", owner.logTag, method.logged);
    return answer;
}

// Keeps "no answer" apart from an empty text. With a length of 127, a text of 200 bytes comes back
// as its first 127; the default length keeps it whole.
std::optional<std::string> askText(const JavaClass& owner, MethodName method, std::size_t length = std::string::npos)
{
    const auto text = answerAs<std::string>(call(owner, method, "()Ljava/lang/String;"));
    if (!text)
        return std::nullopt;
    return text->substr(0, length);
}

// Loses the difference between no answer and an empty text; getApkVersion() and getClipboard()
// need it and use askText() instead.
std::string phoneText(MethodName method, std::size_t length = std::string::npos)
{
    return askText(kPhone, method, length).value_or("");
}

void share(const JavaClass& owner, MethodName method, std::initializer_list<const char*> texts)
{
    // Must come before the loop, since making a std::string from a null pointer is undefined. One
    // null drops the whole call, without a log line.
    if (std::ranges::count(texts, nullptr) > 0)
        return;

    std::string parameters;
    device::JavaArguments arguments;
    for (const char* text : texts) {
        // Each text adds one parameter, so two give "(Ljava/lang/String;Ljava/lang/String;)V". The
        // number of texts must therefore equal the Java method's parameter count.
        parameters += "Ljava/lang/String;";
        arguments.emplace_back(std::string(text));
    }
    call(owner, method, "(" + parameters + ")V", arguments);
}

} // namespace

std::string QvNativePhoneUtils::getImsi(std::size_t length)
{
    return phoneText("getImsi", length);
}

std::string QvNativePhoneUtils::getImei(std::size_t length)
{
    return phoneText("getImei", length);
}

std::string QvNativePhoneUtils::getIccid(std::size_t length)
{
    return phoneText("getIccid", length);
}

std::string QvNativePhoneUtils::getMacAddress(std::size_t length)
{
    return phoneText("getMacAddress", length);
}

std::string QvNativePhoneUtils::getChannel(std::size_t length)
{
    return phoneText("getChannel", length);
}

std::string QvNativePhoneUtils::getOtherChannel(std::size_t length)
{
    return phoneText("getOtherChannel", length);
}

std::string QvNativePhoneUtils::getApkKey(std::size_t length)
{
    return phoneText("getApkKey", length);
}

bool QvNativePhoneUtils::isNetWorkVaild()
{
    return answerAs<bool>(call(kPhone, "is_NetWork_Available", "()Z")).value_or(false);
}

int QvNativePhoneUtils::getApkVersion()
{
    const auto text = askText(kPhone, "getApkVersion");
    // The default covers only a missing answer; any text that does come is parsed.
    return text ? engine::leadingInt(*text) : kDefaultApkVersion;
}

void QvNativePhoneUtils::installApk()
{
    call(kPhone, "installApk", "()V");
}

void QvNativePhoneUtils::DeleteFolder()
{
    call(kPhone, {"DeleteFolder", "deleteDirectory"}, "()V");
}

std::optional<std::string> QvNativePhoneUtils::getClipboard(std::size_t length)
{
    return askText(kPhone, "getClipboard", length);
}

std::string QvNativePhoneUtils::getSDPath()
{
    return phoneText("getSDpath");
}

std::string QvNativePhoneUtils::getSDCardPath()
{
    return phoneText({"getSDCardPath", "getSDCardpath"});
}

void QvNativeWXUtil::shareText(const char* text1, const char* text2)
{
    share(kWeChat, "shareToWXText", {text1, text2});
}

void QvNativeWXUtil::shareMulti(const char* text1, const char* text2)
{
    share(kWeChat, "shareToWX", {text1, text2});
}

void QvNativeWXUtil::shareUrl(const char* title, const char* text, const char* link)
{
    share(kWeChat, "shareToWXUrl", {title, text, link});
}

void QvNativeWXUtil::shareImage(const char* text1, const char* text2, const char* text3)
{
    share(kWeChat, "shareToWXImage", {text1, text2, text3});
}

void QvNativeWXUtil::shareSrceenShot(const char* text1, const char* text2, const char* text3)
{
    share(kWeChat, "shareToSrceenShot", {text1, text2, text3});
}

std::optional<std::string> QvNativeWXUtil::getShareResult(std::size_t size, bool flag)
{
    // The Java parameter is an int, "(I)", so the flag is turned into 1 or 0 rather than passed as
    // a bool.
    auto text = answerAs<std::string>(call(kWeChat, "getShareResult", "(I)Ljava/lang/String;", {flag ? 1 : 0}));
    // A text that is too long is refused, not cut: with a `size` of 128, 127 bytes pass and 128
    // give nothing.
    if (text && text->size() >= size)
        return std::nullopt;
    return text;
}

std::string QvNativeWXUtil::getWxinApiKey(std::size_t length)
{
    const auto key = askText(kWeChat, "getWxinapiKey", length);
    // Comes on top of the line call() has already logged. An empty key counts as an answer and is
    // not logged here.
    if (!key)
        engine::log("{}: no application key", kWeChat.logTag);
    return key.value_or("");
}

bool QvNativeWXUtil::saveScreen(const std::string& fileName)
{
    const std::string path = engine::files::writablePath() + fileName;
    engine::Window* window = engine::Window::current();
    // The order matters: the window is tested before it is used, and a file name that isSafeName()
    // refuses stops the capture before anything is written.
    if (!window || !engine::files::isSafeName(fileName) || !window->screenshot().savePng(path))
        return false;
    engine::log("{}: saveScreen  {}", kWeChat.logTag, path);
    return true;
}

void QvNativeQQUtil::shareImageQQ(const char* text1, const char* text2, const char* text3, const char* text4)
{
    share(kQQ, "shareToQQ", {text1, text2, text3, text4});
}

void QvNativeQQUtil::shareImageQZone(const char* text1, const char* text2, const char* text3, const char* text4)
{
    share(kQQ, "shareToQZone", {text1, text2, text3, text4});
}

void QvNativeShareBase::showShareDialog(const char* title, const char* text, const char* link, const char* iconLink)
{
    share(kShareBase, {"showDialog", "showShareDialog"}, {title, text, link, iconLink});
}
