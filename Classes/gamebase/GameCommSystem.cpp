/*
 * Covers the game's dealings with the system around it: server time and periods measured by it,
 * role data for the channel, and the hand-over of pushes when the game exits. Server time is the
 * device clock plus the offset noted at login, and the period tests and the push schedule all use
 * it. On exit the pushes are copied from the game's own database to the notify database before the
 * director ends.
 */
#include "gamebase/GameComm.h"

#include "app/bridges/CCChargeHelper.h"
#include "engine/Director.h"
#include "engine/Environment.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "gamebase/GameManager.h"
#include "gamebase/GameSetConf.h"
#include "gamebase/SQLiteDB.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/VXGameUser.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

// From 2015-08-19 16:00:00 UTC, for one day.
constexpr int kValentinesStart = 1440000000;
// This bound is exclusive, so 1440086400, exactly 86400 seconds after the start, is the last
// second that counts.
constexpr int kValentinesEnd = 1440086401;

constexpr char kCreateNotify[] = "CREATE TABLE IF NOT EXISTS notify(   msg_id TEXT PRIMARY KEY,   msg_content TEXT,"
                                 "   msg_overrideid TEXT,   msg_times TEXT,   msg_duration TEXT);";
// msg_id is the primary key, so writing an id that is already there replaces its row and repeated
// exits add no duplicates.
constexpr char kReplaceNotify[] =
    "REPLACE INTO notify(msg_id, msg_content, msg_overrideid, msg_times, msg_duration) VALUES(?,?,?,?,?)";

// The columns of tPush.
enum PushColumn { kOverrideId, kTimes, kVibrate, kWarningTone, kDuration, kStart, kType, kTitle, kContent, kUrl };

// The first repetition at or after `now`.
std::int64_t nextOccurrence(std::int64_t start, std::int64_t interval, std::int64_t now)
{
    // A push without a positive interval keeps its start even when that has passed; the test also
    // keeps the division below from dividing by zero.
    if (start >= now || interval <= 0)
        return start;
    // Rounds the elapsed time up to whole intervals. With start 100, interval 60 and now 250, (150
    // + 59) / 60 is 3, which gives 280.
    return start + (now - start + interval - 1) / interval * interval;
}

std::string notificationJson(const SQLiteResult& push, int now)
{
    // The duration column serves as the repeat interval, in seconds like the times. It is also
    // passed on unchanged below.
    const auto start = nextOccurrence(push.getInt(kStart), leadingInt(push.getString(kDuration)), now);
    const nlohmann::ordered_json notification = {
        {"overrideid", push.getString(kOverrideId)},
        {"type", push.getString(kType)},
        {"times", push.getString(kTimes)},
        {"title", push.getString(kTitle)},
        {"content", push.getString(kContent)},
        {"vibrate", push.getString(kVibrate)},
        {"warningtone", push.getString(kWarningTone)},
        {"url", push.getString(kUrl)},
        {"duration", push.getString(kDuration)},
        {"start", std::to_string(start)},
    };
    // With the replace handler, a broken UTF-8 sequence in a title or content becomes a
    // replacement character; the default handler would throw and stop the exit.
    return notification.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

int GameComm::getAppId()
{
    return CCChargeHelper::getInst()->getAppId();
}

int GameComm::getCurServerTime()
{
    std::int64_t now = engine::nowSeconds();
    GameManager* hub = GameManager::getInstance();
    // Adds how far the server was ahead at login: 1000 there against 940 here adds 60 to every
    // later reading. Without a manager or a matching account the device clock is used as it is.
    if (const auto* account = hub ? dynamic_cast<VXGameUser*>(hub->getGameUser()) : nullptr)
        now += std::int64_t{account->getServerTimeAtEntry()} - account->getLocalTimeAtEntry();
    return static_cast<int>(now);
}

bool GameComm::isInEffectiveTime(int endTime)
{
    // An end of 0 means no limit, and the end second itself still counts.
    return endTime == 0 || endTime >= getCurServerTime();
}

bool GameComm::isValentinesDay(bool alsoBefore)
{
    const int now = getCurServerTime();
    return now < kValentinesEnd && (alsoBefore || now >= kValentinesStart);
}

bool GameComm::savePlayerInfoTo3rd()
{
    auto& channel = *CCChargeHelper::getInst();
    const auto feature = channel.need3rdSubmitExtendData();
    // False means nothing was submitted, either because the channel wants no data or because there
    // is no manager to read the account from.
    if (!feature || !GameManager::getInstance())
        return false;

    const auto& role = ownRole();
    const auto& account = *GameManager::getInstance()->getGameUser();
    const ChannelRoleData data{
        .roleId = fmt::format("{}_{}", role.getUserId(), role.getPlayerId()),
        .roleName = role.getNickname(),
        .roleLevel = std::to_string(role.getAttr(attr::kLevel)),
        .serverId = account.getLastSerId(),
        .serverName = account.getZoomName() ? account.getZoomName() : "",
    };
    channel.on3rdSubmitExtendData(*feature, data);
    return true;
}

void GameComm::saveOffPushDataToNotifyDB()
{
    const auto pushPath = getDBFilePath("offpush.db");
    // With pushes shielded or no push database, the notify database is neither created nor
    // changed.
    if (setting::isOn(setting::kShieldPush) || !engine::files::isFile(pushPath))
        return;

    const std::filesystem::path notifyPath = getNotifyDBPath();
    // The path leads out of the writable folder, to a sibling folder that may not exist yet.
    engine::files::makeFolders(notifyPath.parent_path().string());
    SQLiteDB pushes;
    SQLiteDB notifications;
    if (!pushes.open(pushPath) || !notifications.open(notifyPath))
        return;

    notifications.exec(kCreateNotify);
    // Both statements are declared after the databases, so they are destroyed before them.
    auto replace = notifications.query(kReplaceNotify);
    auto select = pushes.query("SELECT * FROM tPush");
    const int now = getCurServerTime();
    // One transaction: a row each would wait for the disk once per notification, while the game is closing.
    notifications.begin();
    for (auto push = select.query(); push.fetch_row();) {
        // The override id is also the row's key, so of several pushes that share one only the last
        // read remains.
        const auto id = push.getString(kOverrideId);
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so this
        // comes before the values.
        replace.reset();
        replace << id << notificationJson(push, now) << id << push.getString(kTimes) << push.getString(kDuration);
        replace.exec();
    }
    notifications.commit();
}

void GameComm::exitApp()
{
    saveOffPushDataToNotifyDB();
    engine::director().end();
}
