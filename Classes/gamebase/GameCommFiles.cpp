/*
 * Builds the paths of the game's local databases below the writable folder, and copies a packaged
 * file to a target path when nothing is there yet.
 */
#include "gamebase/GameComm.h"

#include "app/bridges/JavaBridges.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "gamebase/GameManager.h"
#include "gamebase/GameUser.h"

namespace {

bool usesExtFolder()
{
    GameManager* hub = GameManager::getInstance();
    return hub && hub->getGameUser()->getDBIndex() != 0;
}

} // namespace

std::string GameComm::getDBFilePath(std::string_view fileName, int folder)
{
    // The two folder constants force their folder; any other value lets the user's DB index
    // choose, where 0 or no manager means "data/".
    const bool ext = folder == kDataExtFolder || (folder != kDataFolder && usesExtFolder());
    return fmt::format("{}{}/{}{}", engine::files::writablePath(), QvNativePhoneUtils::getApkVersion(),
                       ext ? "dataExt/" : "data/", fileName);
}

std::string GameComm::getNotifyDBPath()
{
    return engine::files::writablePath() + "../databases/notify.db";
}

void GameComm::saveSQLToWriteFile(const std::string& packagedName, const std::string& targetPath)
{
    // An existing target is never overwritten, so calls after the first success cost only this
    // test.
    if (engine::files::isFile(targetPath) || !engine::files::exists(packagedName))
        return;
    const auto bytes = engine::files::read(packagedName);
    if (bytes && !bytes->empty() && !engine::files::writePath(targetPath, *bytes))
        engine::log("can not create file {}", targetPath);
}
