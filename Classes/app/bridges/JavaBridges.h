#pragma once

// What the game asks of the Java side: facts about the device, installation, sharing. A missing method is logged and
// gives the neutral answer (an empty text, false, version 1001). Texts are cut to `length` bytes.

#include <cstddef>
#include <optional>
#include <string>

constexpr std::size_t kJavaTextLength = 127;

class QvNativePhoneUtils {
public:
    static std::string getImsi(std::size_t length = kJavaTextLength);
    static std::string getImei(std::size_t length = kJavaTextLength);
    static std::string getIccid(std::size_t length = kJavaTextLength);
    static std::string getMacAddress(std::size_t length = kJavaTextLength);
    static std::string getChannel(std::size_t length = kJavaTextLength);
    static std::string getOtherChannel(std::size_t length = kJavaTextLength);
    static std::string getApkKey(std::size_t length = kJavaTextLength);
    static bool isNetWorkVaild();
    static int getApkVersion();
    static void installApk();
    static void DeleteFolder();
    static std::optional<std::string> getClipboard(std::size_t length = kJavaTextLength);
    // Paths come whole: a cut one would name another folder.
    static std::string getSDPath();
    static std::string getSDCardPath();
};

// A share call with a null text does nothing.
class QvNativeWXUtil {
public:
    static void shareText(const char* text1, const char* text2);
    static void shareMulti(const char* text1, const char* text2);
    static void shareUrl(const char* title, const char* text, const char* link);
    static void shareImage(const char* text1, const char* text2, const char* text3);
    static void shareSrceenShot(const char* text1, const char* text2, const char* text3);
    // Nothing unless the answer is shorter than `size`.
    static std::optional<std::string> getShareResult(std::size_t size, bool flag);
    static std::string getWxinApiKey(std::size_t length = kJavaTextLength);
    // Saves the running scene as a PNG file in the writable path; false when that fails.
    static bool saveScreen(const std::string& fileName);
};

class QvNativeQQUtil {
public:
    static void shareImageQQ(const char* text1, const char* text2, const char* text3, const char* text4);
    static void shareImageQZone(const char* text1, const char* text2, const char* text3, const char* text4);
};

class QvNativeShareBase {
public:
    static void showShareDialog(const char* title, const char* text, const char* link, const char* iconLink);
};
