/*
 * Takes the player through the update check that precedes login. It connects to the update server,
 * sends the request and, on the answer, either lets the login go on or offers the update.
 * ClickSure() starts the downloader, which reports back through onUnCompress(), onSuccess() and
 * onError(); these lead to an install or restart dialog, a fresh login scene, another try or an
 * error dialog. Two saved settings record how far an update got, and the application holds a mark
 * while one is in progress.
 */
#include "app/update/CCUpdataLayer.h"

#include "Scene/SceneLogin.h"
#include "app/GameApp.h"
#include "app/bridges/CCChargeHelper.h"
#include "app/bridges/CCUmeng.h"
#include "app/bridges/JavaBridges.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameSetConf.h"
#include "gamebase/GameVersion.h"
#include "gamebase/Screens.h"
#include "gamebase/VXGameMgr.h"
#include "logic/update/VXGameUpdataMgr.h"

#include <algorithm>

namespace act = engine::act;

namespace {

constexpr int kTouchPriority = -128;
constexpr float kAnswerDelaySeconds = 0.5f;
constexpr float kReconnectPauseSeconds = 1;
constexpr const char* kReconnectTimer = "reconnect";
constexpr int kMaxRetries = 100;
constexpr int kLastVersionWithoutRestart = 1004;

// How one error is handled: the event reported, whether the download is tried again, and the text
// shown once it is given up.
struct ErrorHandling {
    UpdateError error;
    const char* event;
    bool retries;
    TextId message;
};

// onError() uses the row it finds without checking, so every UpdateError it can receive needs one
// here.
constexpr ErrorHandling kErrors[] = {
    {UpdateError::CreateFile, "vxev_update_err_CreateFile", false, {890}},
    {UpdateError::Network, "vxev_update_err_noNewwork", true, {888}},
    {UpdateError::BadPackage, "vxev_update_err_unrealzip", true, {1029}},
    {UpdateError::OpenArchive, "vxev_update_err_unopenzip", false, {1026}},
    {UpdateError::ReadDirectory, "vxev_update_err_unreadglobal", false, {1027}},
    {UpdateError::ReadEntryHeader, "vxev_update_err_unreadfile", false, {1027}},
    {UpdateError::CreateDirectory, "vxev_update_err_uncreatedir", false, {1028}},
    {UpdateError::Uncompress, "vxev_update_err_uncompress", false, {889}},
};

VXGameUpdataMgr& updateCheck()
{
    return *VXGameUpdataMgr::getInstance();
}

// Sets all the keys before a single write, so settings that belong together are saved together.
void saveSettings(std::initializer_list<const char*> keys, int value)
{
    GameSetConf& settings = *GameSetConf::getInstance();
    for (const char* key : keys)
        settings.addSetConf(key, value);
    settings.write();
}

void setUpdateInProgress(bool inProgress)
{
    if (GameApp* app = GameApp::getInstance())
        app->setUpdateInProgress(inProgress);
}

} // namespace

// The check begins here, before the layer has a parent. It has to be a child of SceneLogin by the
// time the answer is handled, or loginAccount() is not called.
CCUpdataLayer* CCUpdataLayer::create()
{
    auto* layer = engine::make<CCUpdataLayer>();
    layer->initItem();
    return layer;
}

// The downloader goes first, as it holds this layer as its delegate. The observer is ended while
// the manager it is registered with still exists. The in-progress mark is cleared however the
// layer comes to its end.
CCUpdataLayer::~CCUpdataLayer()
{
    downloader_.reset();
    updateObserver_.end();
    VXGameUpdataMgr::removeSelf();
    setUpdateInProgress(false);
}

void CCUpdataLayer::initItem()
{
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    // Registered before the connection is started, so the answer can't arrive unobserved.
    updateObserver_ = updateCheck().appendObserver(MakeDelegate(this, &CCUpdataLayer::onUpdataBack));
    initDownloadDir();
    createCheckUpdata();
}

void CCUpdataLayer::initDownloadDir()
{
    // One folder per installed version, for example "1004" under the writable path, so packages
    // fetched for different versions don't mix.
    downloadFolder_ = engine::files::writablePath() + std::to_string(QvNativePhoneUtils::getApkVersion());
    PackageDownloader::createDirectory(downloadFolder_);
}

void CCUpdataLayer::createCheckUpdata()
{
    screens::showWait();

    // The hub keeps the delegate for longer than the layer may live.
    auto onEvent = MakeDelegate([layer = engine::WeakRef(this)](const ConnectionEvent& event) {
        if (layer)
            layer->onUpdateServerEvent(event);
    });
    VXGameMgr& hub = *VXGameMgr::getInstance();
    hub.connectUpdateServer(hub.getUpdataServer(), VXGameMgr::kUpdatePort, std::move(onEvent));
}

void CCUpdataLayer::onUpdateServerEvent(const ConnectionEvent& event)
{
    screens::closeWait();
    // Everything but a successful connection leads here, a later hang-up included. The attempt is
    // repeated after a second, with no limit on the number of tries.
    if (event.event != ConnectionEvent::kConnected) {
        timers().after(kReconnectTimer, kReconnectPauseSeconds, [this] { createCheckUpdata(); });
        return;
    }
    // A second wait, for the answer this time; onUpdataBack() closes it.
    screens::showWait();
    updateCheck().reqUpdata();
}

void CCUpdataLayer::onUpdataBack()
{
    screens::closeWait();
    runAction(act::sequence({act::delay(kAnswerDelaySeconds), act::call([this] { onCheckUpdataFinish(); })}));
}

void CCUpdataLayer::onCheckUpdataFinish()
{
    // A server may hang up once it has answered.
    timers().cancel(kReconnectTimer);
    // The timer is cancelled above because a hang-up during the half-second delay may have set it,
    // and it would open a new connection.
    GameManager::getInstance()->removeSocketUpdate();
    if (updateCheck().getResult() != VXGameUpdataMgr::kNoUpdate) {
        createNeedUpdataDialog();
        return;
    }

    saveSettings({setting::kIsUpdateFinish, setting::kIsUncompressFinish}, 1);
    // The parent is needed here, so the login is started before the layer removes itself. Removal
    // comes last because it may destroy the layer.
    if (auto* login = dynamic_cast<SceneLogin*>(parent()))
        login->loginAccount();
    removeFromParent();
}

void CCUpdataLayer::ClickSure()
{
    createUpdataInfo();
    // Both settings stay 0 on disk if the update is cut short. They return to 1 separately: the
    // first in onUnCompress(), the second in onSuccess().
    saveSettings({setting::kIsUpdateFinish, setting::kIsUncompressFinish}, 0);
    setUpdateInProgress(true);
    CCUmeng::event("vxev_update_begin");

    PackageDownloader* downloader = getAssetManager();
    if (!downloader)
        return;
    // The same name serves for an archive and for an application package; getResult() tells in
    // onSuccess() which of them it was.
    downloader->setZipFileName(updateCheck().getFileName());
    downloader->setApkFileName(updateCheck().getFileName());
    downloader->setTotalSize(updateCheck().getSize());
    downloader->setSoTypeName(".so");
    downloader->update();
}

// Makes the downloader on first use and returns the same one afterwards, so a retry keeps the
// names and size given in ClickSure(). Null while there is neither a downloader nor an address.
PackageDownloader* CCUpdataLayer::getAssetManager()
{
    const std::string& url = updateCheck().getDownloadUrl();
    if (!downloader_ && !url.empty()) {
        downloader_ = std::make_unique<PackageDownloader>(url, downloadFolder_);
        downloader_->setDelegate(this);
    }
    return downloader_.get();
}

void CCUpdataLayer::onUnCompress()
{
    saveSettings({setting::kIsUpdateFinish}, 1);
    showDownloaded();
}

void CCUpdataLayer::onSuccess()
{
    saveSettings({setting::kIsUncompressFinish}, 1);
    CCUmeng::event("vxev_update_ok");
    if (updateCheck().getResult() == VXGameUpdataMgr::kApplicationPackage) {
        createInstallDialog();
        return;
    }

    GameManager::getInstance()->removeSocketUpdate();
    // A native library already loaded into the process is not replaced by a new file on disk, so
    // such an update needs a restart; other content only needs a new login scene.
    if (downloader_ && downloader_->containsNativeLibrary()) {
        createRestartDialog();
        return;
    }

    SceneLogin::clearData();
    // This ends the layer, which has to be gone before the next login scene makes its own.
    removeFromParent();
    // The layer may be destroyed by now, so nothing from here on may use its members.
    engine::director().replaceScene(SceneLogin::scene(false));
}

void CCUpdataLayer::onError(UpdateError error)
{
    // Undoes a new "version.dat" that was unpacked before the failure.
    GameVersion::getInstance()->write();

    const ErrorHandling& handling = *std::ranges::find(kErrors, error, &ErrorHandling::error);
    CCUmeng::event(handling.event);
    // Only errors marked for retry get past this, and only while retryCount_ is below 100: at 99
    // the download starts once more, at 100 the dialog appears.
    if (!handling.retries || retryCount_ >= kMaxRetries) {
        createErrorDialog(handling.message);
        return;
    }
    ++retryCount_;
    if (PackageDownloader* downloader = getAssetManager())
        downloader->update();
}

void CCUpdataLayer::ClickInstall()
{
    QvNativePhoneUtils::installApk();
}

void CCUpdataLayer::ClickCancel()
{
    CCUmeng::signOffAndEnd();
    GameComm::exitApp();
}

void CCUpdataLayer::ClickRestart()
{
    // Version 1005 restarts itself, while 1004 just exits and the player has to start it again.
    // When Java gives no version, the default of 1001 also means exit.
    if (QvNativePhoneUtils::getApkVersion() > kLastVersionWithoutRestart)
        CCChargeHelper::getInst()->restartApplication();
    else
        ClickCancel();
}
