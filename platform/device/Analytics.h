#pragma once

// The analytics SDK. It sends nothing anywhere: each call becomes one line of a local journal, which the main loop
// writes to "analytics.log" in the writable path (the file holds the latest run). Main thread only.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace umeng {

using Attributes = std::map<std::string, std::string>;

class MobClickCppDelegate {
public:
    static void installMainLoop();
};

class MobClickCpp {
public:
    // Starts reporting.
    static void doNotCallItFromYourCode(std::string_view appKey, std::string_view channel);
    static void end();
    static void applicationDidEnterBackground();
    static void applicationWillEnterForeground();

    static void event(std::string_view id, const char* label = nullptr);
    static void event(std::string_view id, const Attributes& attributes, int counter = 0);

    static void profileSignIn(std::string_view profile, std::string_view provider);
    static void profileSignOff();
    static void setUserLevel(int level);
    static void startLevel(std::string_view level);
    static void finishLevel(std::string_view level);
};

} // namespace umeng

namespace device {

// The latest lines, oldest first, such as "event vxev_reg" or "event vxev_bless bless_count=2 player_lv=30 #200".
const std::vector<std::string>& analyticsJournal();

} // namespace device
