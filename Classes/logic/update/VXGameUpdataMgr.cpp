/*
 * Sends one update request describing the installation, stores the answer and tells the observers.
 * The handler is hooked up just before sending and taken off when the answer comes, so each answer
 * needs its own request.
 */
#include "logic/update/VXGameUpdataMgr.h"

#include "app/bridges/CCUmeng.h"
#include "app/bridges/JavaBridges.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameManager.h"
#include "gamebase/GameSetConf.h"
#include "gamebase/GameVersion.h"
#include "proto/msg_update.pb.h"

namespace {

// An interrupted update counts as not begun, so that the server offers it again.
int installedResourceVersion()
{
    const int version = GameVersion::getInstance()->getValue(GameVersion::kResVersion);
    // One of the two flags is enough to report the current version; with both off, the number
    // saved under kOldVersion goes out instead.
    if (setting::isOn(setting::kIsUpdateFinish) || setting::isOn(setting::kIsUncompressFinish))
        return version;
    return GameSetConf::getInstance()->getSetConf(setting::kOldVersion);
}

} // namespace

void VXGameUpdataMgr::reqUpdata()
{
    handlers_.on(this, &VXGameUpdataMgr::rspUpdata);

    vx::req_update request;
    request.set_channel(QvNativePhoneUtils::getChannel());
    request.set_imsi(QvNativePhoneUtils::getImsi());
    request.set_iccid(QvNativePhoneUtils::getIccid());
    request.set_apkver(QvNativePhoneUtils::getApkVersion());
    request.set_resver(installedResourceVersion());
    request.set_appid(GameComm::getAppId());
    GameManager::getInstance()->sendMessage(KeyMode::Plain, false, request);

    CCUmeng::event("vxev_update");
}

void VXGameUpdataMgr::rspUpdata(const vx::rsp_update& answer)
{
    handlers_.off<vx::rsp_update>();

    result_ = answer.result();
    if (answer.has_downurl())
        downloadUrl_ = answer.downurl();
    if (answer.has_size())
        size_ = answer.size();
    observers_.notify(*this);
}

// The whole address when it has no slash.
std::string VXGameUpdataMgr::getFileName() const
{
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole string.
    return downloadUrl_.substr(downloadUrl_.rfind('/') + 1);
}
