/*
 * Sets up what the game adds to the framework's manager: its message registry, its user and player
 * classes, and the addresses of two servers. For some channels the constructor reads hosts from an
 * endpoints file, and the getters fall back to the device settings for a host that was not found.
 * init fills the registry before it restores the user's account.
 */
#include "gamebase/VXGameMgr.h"

#include "app/bridges/JavaBridges.h"
#include "device/Settings.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "gamebase/GameComm.h"
#include "gamebase/VXGameMessagePool.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/VXGameUser.h"
#include "net/LittleEndian.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::string_view kOwnChannelPrefix = "qv00";
constexpr const char* kEndpointsFile = "data/server.dat";
constexpr const char* kParentUserIdFile = "qvparentuid.dat";

std::optional<std::string> hostUnder(const engine::PropertyList& endpoints, std::string_view key)
{
    const engine::PropertyList& host = endpoints[key];
    // Accepts a single value and no container. Without one the host stays unset, which is what
    // sends the getters to the settings.
    if (host.isNull() || host.isList() || host.isDictionary())
        return std::nullopt;
    return host.asText();
}

int readParentUserId()
{
    const auto bytes = engine::files::readFromPackage(kParentUserIdFile);
    // The file must be exactly four bytes long; a missing, shorter or longer one gives 0.
    if (!bytes || bytes->size() != sizeof(std::uint32_t))
        return 0;

    const std::uint32_t id = loadLittleEndian32(reinterpret_cast<const std::uint8_t*>(bytes->data()));
    // Limited before the cast, so 0xFFFFFFFF becomes 2147483647 and not a negative number.
    return static_cast<int>(std::min<std::uint32_t>(id, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

VXGameMgr::VXGameMgr()
{
    if (QvNativePhoneUtils::getChannel().starts_with(kOwnChannelPrefix))
        readEndpoints();
}

// The network thread reads the registry for as long as there is a connection.
VXGameMgr::~VXGameMgr()
{
    closeConnections();
}

VXGameMgr* VXGameMgr::getInstance()
{
    // Gives null when the framework's instance is of another class.
    return dynamic_cast<VXGameMgr*>(GameManager::getInstance());
}

void VXGameMgr::readEndpoints()
{
    const int version = QvNativePhoneUtils::getApkVersion();
    // No separator is put between the two parts, so the writable path has to end in a slash. The
    // version gives each release its own copy of the file.
    const std::string versionFolder = fmt::format("{}{}/", engine::files::writablePath(), version);
    const std::string path = versionFolder + kEndpointsFile;

    // On a first start nobody has made the version's folders yet.
    engine::files::makeFolders(versionFolder + "data");
    GameComm::saveSQLToWriteFile(kEndpointsFile, path);
    if (!engine::files::isFile(path))
        return;

    if (const auto endpoints = engine::PropertyList::loadPath(path)) {
        updateServer_ = hostUnder(*endpoints, "updata_server");
        registerServer_ = hostUnder(*endpoints, "register_server");
    }
}

void VXGameMgr::init()
{
    messagePool_ = std::make_unique<VXGameMessagePool>();
    messagePool_->initPrototype();

    GameUser& account = *getGameUser();
    // Loaded before the two setters, so that the values from the phone have the last word.
    account.loadLocal();
    account.setChannel(QvNativePhoneUtils::getChannel());
    account.setImsi(QvNativePhoneUtils::getImsi());

    parentUserId_ = readParentUserId();
    engine::log("mParentUid = {}", parentUserId_);
}

std::string VXGameMgr::getUpdataServer() const
{
    // The setting is read in either case, as value_or takes its argument already evaluated.
    return updateServer_.value_or(device::settings::get("update_server"));
}

std::string VXGameMgr::getRegisterServer() const
{
    return registerServer_.value_or(device::settings::get("register_server"));
}

std::unique_ptr<GameUser> VXGameMgr::CreateGameUser()
{
    return std::make_unique<VXGameUser>();
}

std::unique_ptr<GamePlayer> VXGameMgr::CreateGamePlayer()
{
    return std::make_unique<VXGamePlayer>();
}
