#include "gamebase/GameUser.h"

#include "app/bridges/CCChargeHelper.h"
#include "app/bridges/CCUmeng.h"
#include "app/bridges/JavaBridges.h"
#include "device/KeyStore.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "gamebase/AccountFiles.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameManager.h"
#include "gamebase/GameVersion.h"
#include "gamebase/Text.h"
#include "gamebase/gm_account/msg_login.pb.h"
#include "gamebase/gm_account/msg_register.pb.h"
#include "net/GameMD5.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr char kAccountFile[] = "account.dat";
constexpr char kListFolder[] = "/qvvxtb";
constexpr char kPushUserFile[] = "/.qvnotify";
constexpr char kKeyStoreFolder[] = "keystore";
constexpr mode_t kListFolderMode = 0777;

constexpr std::size_t kMaxChannelBytes = 63;
constexpr std::size_t kMaxImsiBytes = 31;
constexpr std::size_t kMaxOtherChannelBytes = 31;
constexpr int kFirstVersionWithPush = 1004;

bool usesChannelAccounts()
{
    return CCChargeHelper::getInst()->needLogin3rdAccont().has_value();
}

device::KeyStore keyStore()
{
    return device::KeyStore(engine::files::writablePath() + kKeyStoreFolder);
}

// Empty on a device without a card, which then keeps no list.
std::string makeAccountListPath()
{
    const std::string card = QvNativePhoneUtils::getSDCardPath();
    if (card.empty())
        return {};
    const std::string folder = card + kListFolder;
    mkdir(folder.c_str(), kListFolderMode);
    return fmt::format("{}/accountManager{}.dat", folder, GameComm::getAppId());
}

bool writeFile(const std::string& path, const std::optional<std::string>& content)
{
    if (content && engine::files::writePath(path, *content))
        return true;
    engine::log("can not create file {}", path);
    return false;
}

} // namespace

GameUser::GameUser()
    : accountFilePath_(engine::files::writablePath() + kAccountFile), accountListPath_(makeAccountListPath())
{
}

GameUser::~GameUser() = default;

void GameUser::setChannel(std::string_view channel)
{
    channel_ = channel.substr(0, kMaxChannelBytes);
}

void GameUser::setImsi(std::string_view imsi)
{
    imsi_ = imsi.substr(0, kMaxImsiBytes);
}

bool GameUser::getSessionKey(Key& key) const
{
    key = sessionKey_;
    return true;
}

bool GameUser::getLoginKey(Key& key) const
{
    if (!valid_)
        return false;
    const Md5Digest digest = GameMD5::DigestMd5(getPassword());
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = digest[i] ^ digest[i + key.size()];
    return true;
}

GameAccount* GameUser::getAccountByUserId(int userId)
{
    const auto found = std::ranges::find(accounts_, userId, &GameAccount::getUserId);
    return found == accounts_.end() ? nullptr : &*found;
}

GameAccount* GameUser::getAccountByIndex(int index)
{
    return index >= 0 && index < getAccountCount() ? &accounts_[index] : nullptr;
}

int GameUser::readPushUserId()
{
    if (QvNativePhoneUtils::getApkVersion() < kFirstVersionWithPush) {
        engine::log("apkVersion < 1004 ");
        return 0;
    }
    const std::string path = QvNativePhoneUtils::getSDCardPath() + kPushUserFile;
    engine::log("sdcard file path = {}", path);

    std::int32_t userId = 0;
    if (const auto bytes = engine::files::readPath(path); bytes && bytes->size() >= sizeof userId)
        std::memcpy(&userId, bytes->data(), sizeof userId);
    engine::log("---------------->userId = {}", userId);
    return userId;
}

bool GameUser::loadLocal()
{
    if (usesChannelAccounts()) {
        valid_ = true;
        loadAccountList();
        return true;
    }

    createAccountPath();
    const bool hasAccountFile = loadAccountFile();
    if (loadAccountList()) {
        if (!accounts_.empty() && !getAccountByUserId(getUserId()))
            account_ = accounts_.front();
        valid_ = valid_ || !accounts_.empty();
    } else if (hasAccountFile) {
        accounts_.push_back(account_);
        saveAccountList();
    }
    return valid_;
}

// Earlier versions kept the account file on the card.
void GameUser::createAccountPath()
{
    if (engine::files::isFile(accountFilePath_))
        return;

    const std::string folder = QvNativePhoneUtils::getSDPath();
    engine::log("sdPath={}", folder);
    if (folder.empty())
        return;
    const auto bytes = engine::files::readPath(folder + '/' + kAccountFile);
    if (!bytes)
        return;
    // The copy is sealed at once: a first login that fails would leave it as it came until the next save.
    const auto record = parseAccountRecord(*bytes, keyStore());
    writeFile(accountFilePath_, record ? formatAccountRecord(*record, keyStore()) : bytes);
}

bool GameUser::loadAccountFile()
{
    const auto record = parseAccountRecord(engine::files::readPath(accountFilePath_).value_or(""), keyStore());
    if (!record)
        return false;
    account_ = record->account;
    volume_ = record->volume;
    valid_ = true;
    return true;
}

// False when there is no list file.
bool GameUser::loadAccountList()
{
    const auto list = engine::files::readPath(accountListPath_);
    if (list)
        accounts_ = parseAccountList(*list, keyStore());
    return list.has_value();
}

bool GameUser::saveLocal()
{
    bool saved = true;
    if (!usesChannelAccounts())
        saved = writeFile(accountFilePath_, formatAccountRecord({account_, volume_}, keyStore()));
    return saveAccountList() && saved;
}

bool GameUser::saveAccountList() const
{
    if (accounts_.empty() || accountListPath_.empty())
        return true;
    return writeFile(accountListPath_, formatAccountList(accounts_, keyStore()));
}

// The list entry of the own user id, brought up to date. It is listed under its number, whatever name was typed.
GameAccount& GameUser::rememberAccount()
{
    GameAccount* known = getAccountByUserId(getUserId());
    GameAccount& entry = known ? *known : accounts_.emplace_back();
    entry.setUserId(getUserId());
    entry.setUserName(std::to_string(getUserId()));
    entry.setPassword(getPassword());
    return entry;
}

bool GameUser::login(DelegatePtr delegate, bool sdkFlag)
{
    if (delegate)
        loginDelegate_ = std::move(delegate);

    GameManager& hub = *GameManager::getInstance();
    gm::req_login request;
    request.set_username(getUserName());
    request.set_password(getPassword());
    request.set_channel(channel_);
    request.set_imsi(imsi_);
    request.set_sdkflag(sdkFlag);
    request.set_imei(QvNativePhoneUtils::getImei());
    request.set_apkversion(std::to_string(QvNativePhoneUtils::getApkVersion()));
    request.set_resversion(std::to_string(GameVersion::getInstance()->getValue(GameVersion::kResVersion)));
    request.set_pushuid(readPushUserId());
    if (const int parent = hub.getParentUserId(); parent != 0)
        request.set_parentuid(parent);
    request.set_appid(GameComm::getAppId());

    handlers_.on(this, &GameUser::onLoginResp);
    return hub.sendMessage(KeyMode::Fixed, true, request);
}

void GameUser::onLoginResp(const gm::rsp_login& response)
{
    loggedIn_ = response.result() == gm::rsp_login::LOGIN_SUCCESS;
    if (loggedIn_) {
        startSession(response);
        storeLogin(response);
        takeNews(response);
    }
    if (loginDelegate_)
        loginDelegate_->report(response);
}

void GameUser::startSession(const gm::rsp_login& response)
{
    setUserId(response.userid());
    const std::string& key = response.sessionkey();
    sessionKey_ = {};
    std::copy_n(key.begin(), std::min(key.size(), sessionKey_.size()), sessionKey_.begin());

    GameManager& hub = *GameManager::getInstance();
    hub.clearServerZone();
    for (const gm::ObjServerZone& zone : response.zonelist())
        hub.appendServerZone(zone);
}

void GameUser::storeLogin(const gm::rsp_login& response)
{
    valid_ = true;
    GameAccount& entry = rememberAccount();
    if (response.has_password())
        entry.setPassword(response.password());
    if (response.has_lastserverid())
        entry.setLastSerId(response.lastserverid());
    saveLocal();
}

void GameUser::takeNews(const gm::rsp_login& response)
{
    if (response.has_cstqq())
        customQQ_ = response.cstqq();
    if (response.has_qqnum())
        myQQ_ = response.qqnum();

    if (response.reguser())
        CCUmeng::event("vxev_reg");
    CCUmeng::event("vxev_userlogin");

    announcements_.clear();
    for (const gm::rsp_login_obj_announ& announcement : response.message())
        announcements_.push_back(std::make_unique<gm::rsp_login_obj_announ>(announcement));
}

bool GameUser::regNewUser(DelegatePtr delegate)
{
    if (delegate)
        registerDelegate_ = std::move(delegate);
    if (channel_.empty())
        return false;

    GameManager& hub = *GameManager::getInstance();
    gm::req_register request;
    request.set_channel(channel_);
    request.set_otherchannel(leadingInt(QvNativePhoneUtils::getOtherChannel(kMaxOtherChannelBytes)));
    if (!getUserName().empty())
        request.set_username(getUserName());
    if (!getPassword().empty())
        request.set_password(getPassword());
    if (!imsi_.empty())
        request.set_imsi(imsi_);
    if (const int parent = hub.getParentUserId(); parent != 0)
        request.set_parentuid(parent);
    request.set_appid(GameComm::getAppId());
    if (const std::string imei = QvNativePhoneUtils::getImei(); !imei.empty())
        request.set_imei(imei);
    if (const auto version = GameVersion::getInstance()->getStringValue(GameVersion::kResVersion); version.size() > 1)
        request.set_resversion(version);
    request.set_apkversion(std::to_string(QvNativePhoneUtils::getApkVersion()));

    handlers_.on(this, &GameUser::onRegNewUserResp);
    return hub.sendMessage(KeyMode::Fixed, true, request);
}

void GameUser::onRegNewUserResp(const gm::rsp_register& response)
{
    setUserId(response.userid());
    if (response.userid() > 0) {
        setUserName(response.username());
        setPassword(response.password());
        valid_ = true;
        rememberAccount();
        saveLocal();
    }
    CCUmeng::event("vxev_reg");
    if (registerDelegate_)
        registerDelegate_->report(*this);
}
