#include "gamebase/GameComm.h"

#include "device/Settings.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "gamebase/NotBuilt.h"

namespace {

bool usesExtFolder()
{
    NOT_BUILT("GameUser"); // whether there is a hub and its account's data-folder index is not 0
    return false;
}

} // namespace

std::string GameComm::getDBFilePath(std::string_view fileName, int folder)
{
    const bool ext = folder == kDataExtFolder || (folder != kDataFolder && usesExtFolder());
    return fmt::format("{}{}/{}{}", engine::files::writablePath(), device::settings::getInt("apk_version"),
                       ext ? "dataExt/" : "data/", fileName);
}

std::string GameComm::getNotifyDBPath()
{
    return engine::files::writablePath() + "../databases/notify.db";
}

void GameComm::saveSQLToWriteFile(const std::string& packagedName, const std::string& targetPath)
{
    if (engine::files::isFile(targetPath) || !engine::files::exists(packagedName))
        return;
    const auto bytes = engine::files::read(packagedName);
    if (bytes && !bytes->empty() && !engine::files::writePath(targetPath, *bytes))
        engine::log("can not create file {}", targetPath);
}
