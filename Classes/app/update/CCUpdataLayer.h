#pragma once

// Covers the login scene while the update server is asked whether this installation is current. If it is, the login
// goes on; if not, the package is downloaded, and a fresh login scene, a restart or an installation follows. Nothing
// lets the player skip an update.

#include "app/update/PackageDownloader.h"
#include "engine/Layer.h"
#include "gamebase/Observers.h"
#include "gamebase/Text.h"

struct ConnectionEvent;

class CCUpdataLayer : public engine::Layer, public PackageDownloaderDelegate {
public:
    static constexpr int kStatusTag = 30001;
    static constexpr int kProgressBarTag = 30002;
    static constexpr int kDialogTag = 30003;

    // The check starts at once.
    static CCUpdataLayer* create();
    ~CCUpdataLayer() override;

    bool ccTouchBegan(const engine::Touch&) override { return true; }

    void onProgress(int bytes) override;
    void onUnCompress() override;
    void onSuccess() override;
    void onError(UpdateError error) override;

private:
    void initItem();
    void initDownloadDir();

    void createCheckUpdata();
    void onUpdateServerEvent(const ConnectionEvent& event);
    void onUpdataBack();
    void onCheckUpdataFinish();
    void createNeedUpdataDialog() { ClickSure(); }
    void ClickSure();
    // Null while the answer names no package.
    PackageDownloader* getAssetManager();

    void ClickInstall();
    void ClickCancel();
    void ClickRestart();

    // In CCUpdataLayerView.cpp.
    void createUpdataInfo();
    void showStatus(const std::string& status, float percentage);
    void showDownloaded();
    void createRestartDialog();
    void createInstallDialog();
    void createErrorDialog(TextId message);

    std::string downloadFolder_;
    Subscription updateObserver_;
    int retryCount_ = 0;
    std::unique_ptr<PackageDownloader> downloader_;
};
