/*
 * Copies packaged files to the writable path and notes which resource version is in use. The three
 * functions share no state of their own; what they leave behind are folders, files, the search
 * path and a stored setting.
 */
#include "Scene/login/FirstStart.h"

#include "app/bridges/JavaBridges.h"
#include "engine/Files.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameSetConf.h"
#include "gamebase/GameVersion.h"

#include <fmt/format.h>

namespace files = engine::files;

namespace {

constexpr const char* kCaches[] = {
    "updatetime.dat", "articles.db", "mapdata.db",   "monster.db",   "skill.db",  "upskill.db", "vipdata.db",
    "achieve.db",     "reward.db",   "gangconf.db",  "dailytask.db", "buff.db",   "pet.db",     "marryring.db",
    "systhesis.db",   "conf.db",     "setNotice.db", "guide.db",     "online.db", "smelit.db",  "exp.db",
    "battlezf.db",    "farm.db",     "offpush.db",   "task.db",      "ride.db",
};

// The same names are used for both folders, so a new cache has to be packaged in "data" and in
// "dataExt".
void installCaches(std::string_view packagedFolder, int folder)
{
    for (const char* name : kCaches)
        GameComm::saveSQLToWriteFile(fmt::format("{}/{}", packagedFolder, name), GameComm::getDBFilePath(name, folder));
}

} // namespace

void checkApkVersion()
{
    // Nothing is put between the two parts, so the writable path has to end with a slash.
    const std::string versionFolder = fmt::format("{}{}/", files::writablePath(), QvNativePhoneUtils::getApkVersion());
    // The empty name makes the version's own folder.
    for (const char* subfolder : {"", "data/", "dataExt/"})
        files::makeFolders(versionFolder + subfolder);
    files::prependSearchPath(versionFolder);
    GameComm::saveSQLToWriteFile("data/version.dat", GameComm::getDBFilePath("version.dat", GameComm::kDataFolder));
}

void rememberResourceVersion()
{
    GameSetConf& settings = *GameSetConf::getInstance();
    const int version = GameVersion::getInstance()->getValue(GameVersion::kResVersion);
    // Both steps must be finished, and an unchanged version causes no write.
    if (setting::isOn(setting::kIsUncompressFinish) && setting::isOn(setting::kIsUpdateFinish) &&
        version != settings.getSetConf(setting::kOldVersion)) {
        settings.addSetConf(setting::kOldVersion, version);
        settings.write();
    }
}

void installPackagedData()
{
    installCaches("data", GameComm::kDataFolder);
    GameComm::saveSQLToWriteFile("data/setconf.dat", files::writablePath() + "setconf.dat");
    installCaches("dataExt", GameComm::kDataExtFolder);
}
