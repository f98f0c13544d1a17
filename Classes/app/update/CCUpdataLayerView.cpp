// What the update layer shows: the progress of the download, and the dialog that ends it.

#include "app/update/CCUpdataLayer.h"

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/NineSlice.h"
#include "engine/ProgressBar.h"
#include "gamebase/NotBuilt.h"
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
constexpr TextId kConfirm{109};
constexpr TextId kCancel{54};

constexpr engine::Size kDialogSize{338, 195};
constexpr float kDialogFontSize = 20;
constexpr int kKilobyte = 1024;
constexpr int kMegabyte = 1024 * 1024;

struct Button {
    TextId caption;
    // As a share of the dialog's width.
    float across;
    std::function<void()> onTap;
};

// Null when the picture is missing.
template <class T>
T* place(Node& parent, T* node, Vec2 position, int tag = engine::kNoTag)
{
    if (node)
        node->setPosition(position);
    return parent.add(node, 0, tag);
}

std::string progressText(int bytes, int total, float percentage)
{
    const bool small = total <= kMegabyte;
    const double unit = small ? kKilobyte : kMegabyte;
    const char* unitName = small ? "KB" : "MB";
    return fmt::format("{}...{:.2f}{}/{:.2f}{}({:.0f}%)", text(kDownloading), bytes / unit, unitName, total / unit,
                       unitName, percentage);
}

void addButton(Node& menu, const Button& button)
{
    auto* item = engine::MenuItemImage::create("commBtn/btn3_n.png", "commBtn/btn3_s.png", button.onTap);
    place(*item, Label::create(text(button.caption), kDialogFontSize, engine::kBlack), item->center());
    place(menu, item, {menu.width() * button.across, item->height() / 2 + 15});
}

// Answers the dialog's frame.
Node& addDialog(Node& layer, std::initializer_list<Button> buttons)
{
    Node* frame = engine::NineSlice::create("commFrame/bg_info.png", kDialogSize);
    if (!frame)
        frame = engine::make<engine::NineSlice>();
    frame->setSize(kDialogSize);
    place(layer, frame, layer.center(), CCUpdataLayer::kDialogTag);

    auto* menu = place(*frame, engine::Menu::create(), {0, 0});
    menu->setSize(kDialogSize);
    for (const Button& button : buttons)
        addButton(*menu, button);
    return *frame;
}

void addNotice(Node& layer, TextId message, std::function<void()> onConfirm)
{
    Node& frame = addDialog(layer, {{kConfirm, 0.5f, std::move(onConfirm)}});
    place(frame, Label::create(text(message), kDialogFontSize), frame.center() + Vec2{0, 20});
}

} // namespace

void CCUpdataLayer::createUpdataInfo()
{
    removeChildByTag(kDialogTag);
    place(*this, engine::Sprite::create("login/bg_u.png"), center());
    place(*this, Label::create(text(kPreparing), 18), {width() / 2, 65}, kStatusTag);

    const Vec2 barPosition{width() / 2, 30};
    place(*this, engine::Sprite::create("login/up_pro1.png"), barPosition);
    place(*this, ProgressBar::create("login/up_pro.png"), barPosition + Vec2{2, 1}, kProgressBarTag);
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
    addDialog(*this, {{kCancel, 0.25f, [this] { ClickCancel(); }}, {kConfirm, 0.75f, [this] { ClickInstall(); }}});
    // Text 895 in a 300 x 150 box, line gap 2, font size 20, white, image scale 1; its middle 20 above the frame's.
    NOT_BUILT("CCRichText");
}
