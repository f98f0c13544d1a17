#pragma once

// The entries and score tiers of the daily activity calendar, as its packaged configuration file lists them, and the
// rules that order the entries by their state. Plain values in, plain values out.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct VXGameObjActivityPlan;

// One entry of the calendar: a kind of daily task, or a limited activity of the activity manager.
struct ActItem {
    // Keys of the list's state.
    static constexpr int kNoDefinition = -1;
    static constexpr int kInProgress = 0;
    static constexpr int kAvailable = 1;
    static constexpr int kCanBuy = 2;
    static constexpr int kExhausted = 3;
    static constexpr int kNoWindow = 8888888;
    static constexpr int kOver = 9999999;
    static constexpr int kUpcoming = 90000; // added to the window's begin
    static constexpr int kWorldBoss = 3;

    int id = -1;
    std::string name;
    std::string image;
    std::string titledesc;
    std::string describe;
    std::string explain;
    std::string award;
    bool hasRank = true;
    int moveMapId = -1;
    int npcId = -1;
    std::string openTime;
    int openLv = 0;
    std::string tip;
    int type = 0;
    int condition = 0;
    bool isLimit = false;
    int sortKey = -1;
    int windowBegintick = -1;
    int windowEndtick = -1;
    int bossBegintick = -1;

    // The article ids of `award`, in order.
    std::vector<int> awardIds() const;
};

// A tier of the daily activity score.
struct AwardItem {
    int index = 0;
    int image = 0;
    int boxid = 0;
    int value = 0;
};

struct DailyActiveConf {
    static constexpr std::string_view kPath = "conf/DialogDailyActive.conf";

    std::vector<ActItem> daily;
    std::vector<ActItem> limited;
    std::vector<AwardItem> awards;
};

namespace daily_conf {

// The value of the key's first occurrence anywhere in the text: after the next "=" and its blanks, up to the next ";"
// or the end of the text. None when the key or its "=" is missing.
std::optional<std::string> parseString(std::string_view text, std::string_view key);
// Base 10; a value that does not start with digits reads as 0.
int toInt(std::string_view value);
DailyActiveConf parseConf(std::string_view text);

// The player's state in one daily kind, as far as the order needs it.
struct DailyState {
    bool hasRecord = false;
    int dailyClass = 0;
    int docount = 0;
    int allcount = 0;
    int buycount = 0;
    int canbuycount = 0;
    int taskid = 0;
};
// None when the daily-task module holds no definition of the kind.
using DailyLookup = std::function<std::optional<DailyState>(int kind)>;

// The key of a daily entry, or none when the kind has no definition.
std::optional<int> dailyKey(const std::optional<DailyState>& state);
void sortDaily(std::vector<ActItem>& entries, const DailyLookup& lookup);
// `now` is the second of the local day.
void sortLimited(std::vector<ActItem>& entries, const std::vector<VXGameObjActivityPlan>& plans, int now);

} // namespace daily_conf
