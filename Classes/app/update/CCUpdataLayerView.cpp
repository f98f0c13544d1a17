// What the update layer shows: the progress of the download, and the dialog that ends it.

#include "app/update/CCUpdataLayer.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "engine/ProgressBar.h"
#include "logic/update/VXGameUpdataMgr.h"

#include <fmt/format.h>

using engine::Label;
using engine::Node;
using engine::ProgressBar;
using engine::Vec2;

namespace {

constexpr TextId kPreparing{331};
constexpr TextId kDownloading{332};
constexpr TextId kDownloaded{1086};
constexpr TextId kRestartNeeded{885};
constexpr TextId kInstallNow{895};
constexpr TextId kConfirm{109};
constexpr TextId kCancel{54};

constexpr engine::Size kDialogSize{338, 195};
constexpr ui::At kMessagePlace = ui::centered({0, 20});
constexpr float kDialogFontSize = 20;
constexpr int kKilobyte = 1024;
constexpr int kMegabyte = 1024 * 1024;

struct Button {
    TextId caption;
    // As a share of the dialog's width.
    float across;
    std::function<void()> onTap;
};

std::string progressText(int bytes, int total, float percentage)
{
    const bool small = total <= kMegabyte;
    const double unit = small ? kKilobyte : kMegabyte;
    const char* unitName = small ? "KB" : "MB";
    return fmt::format("{}...{:.2f}{}/{:.2f}{}({:.0f}%)", text(kDownloading), bytes / unit, unitName, total / unit,
                       unitName, percentage);
}

// Answers the dialog's frame.
Node& addDialog(Node& layer, std::initializer_list<Button> buttons)
{
    auto* frame = ui::panel(layer, "commFrame/bg_info.png",
                            {.size = kDialogSize, .tag = CCUpdataLayer::kDialogTag, .at = ui::kCentered});
    auto* menu = ui::menu(frame, {.size = kDialogSize});
    const float y = ui::pictureSize(ui::kBtn3.normal).height / 2 + 15;
    for (const Button& button : buttons) {
        ui::button(menu, {.skin = ui::kBtn3,
                          .caption = text(button.caption),
                          .fontSize = kDialogFontSize,
                          .color = engine::kBlack,
                          .at = {kDialogSize.width * button.across, y},
                          .sound = ui::Sound::Click,
                          .onTap = button.onTap});
    }
    return *frame;
}

void addNotice(Node& layer, TextId message, std::function<void()> onConfirm)
{
    Node& frame = addDialog(layer, {{kConfirm, 0.5f, std::move(onConfirm)}});
    ui::label(frame, text(message), {.size = kDialogFontSize, .at = kMessagePlace});
}

} // namespace

void CCUpdataLayer::createUpdataInfo()
{
    removeChildByTag(kDialogTag);
    ui::sprite(this, "login/bg_u.png", {.at = ui::kCentered});
    ui::label(this, text(kPreparing), {.size = 18, .tag = kStatusTag, .at = {width() / 2, 65}});

    const Vec2 barPosition{width() / 2, 30};
    ui::sprite(this, "login/up_pro1.png", {.at = barPosition});
    ui::add(this, ProgressBar::create("login/up_pro.png"), {.tag = kProgressBarTag, .at = barPosition + Vec2{2, 1}});
    onProgress(0);
}

void CCUpdataLayer::onProgress(int bytes)
{
    const int total = VXGameUpdataMgr::getInstance()->getSize();
    const auto percentage = static_cast<float>(total > 0 ? std::clamp(bytes * 100.0 / total, 0.0, 100.0) : 0);
    showStatus(progressText(bytes, total, percentage), percentage);
}

void CCUpdataLayer::showDownloaded()
{
    showStatus(text(kDownloaded), 100);
}

void CCUpdataLayer::showStatus(const std::string& status, float percentage)
{
    if (auto* bar = childByTag<ProgressBar>(kProgressBarTag))
        bar->setPercentage(percentage);
    if (auto* label = childByTag<Label>(kStatusTag))
        label->setText(status);
}

void CCUpdataLayer::createRestartDialog()
{
    addNotice(*this, kRestartNeeded, [this] { ClickRestart(); });
}

void CCUpdataLayer::createErrorDialog(TextId message)
{
    addNotice(*this, message, [this] { ClickCancel(); });
}

void CCUpdataLayer::createInstallDialog()
{
    Node& frame =
        addDialog(*this, {{kCancel, 0.25f, [this] { ClickCancel(); }}, {kConfirm, 0.75f, [this] { ClickInstall(); }}});
    ui::richText(frame, text(kInstallNow),
                 {.size = kDialogFontSize, .box = {300, 150}, .spacing = 2, .at = kMessagePlace});
}
