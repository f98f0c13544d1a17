/*
 * Creates script-driven dialogs and follows them from opening to clean-up. `open` checks the
 * script file and calls `create`, which picks the class by create type, makes the dialog current
 * and hands it to the Lua host. The script itself runs only after the enter transition has
 * finished, and then builds its content with the window and digit helpers here. Touches are taken
 * between enter and exit, while observers last until clean-up. The scroll arrows at the end work
 * apart from the dialog.
 */
#include "dialogs/script/DialogByLua.h"
#include "SceneDialog/rank/DialogRank.h"
#include "dialogs/welfare/DialogCheckIn.h"
#include "dialogs/welfare/DialogFund.h"
#include "dialogs/welfare/DialogMonthCharge.h"
#include "dialogs/welfare/DialogOnLine.h"
#include "dialogs/welfare/DialogTurnTable.h"

#include "dialogs/daily/DialogActive.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameCommMgr.h"
#include "gamebase/GamePlayer.h"
#include "lua/LuaEngine.h"
#include "script/VXCallLua.h"
#include "script/VXTaskLua.h"

namespace {

// The reference is weak, so it does not keep the dialog alive, and readers must expect null.
engine::WeakRef<DialogByLua>& current()
{
    static engine::WeakRef<DialogByLua> dialog;
    return dialog;
}

// The screen of each create type; type 0 and any type not listed is the plain dialog.
DialogByLua* makeOfType(int level, int createType)
{
    switch (createType) {
    case DialogByLua::kActivities:
        return engine::make<DialogActive>(level);
    case DialogByLua::kOnlineAward:
        return engine::make<DialogOnLine>(level);
    case DialogByLua::kCheckIn:
        return engine::make<DialogCheckIn>(level);
    case DialogByLua::kTurnTable:
        return engine::make<DialogTurnTable>(level);
    case DialogByLua::kMonthCharge:
        return engine::make<DialogMonthCharge>(level);
    case DialogByLua::kGrowthFund:
        return engine::make<DialogFund>(level);
    default:
        break;
    }
    return engine::make<DialogByLua>(level);
}

constexpr float kDigitWidth = 13;
constexpr float kDigitHeight = 22;

} // namespace

DialogByLua::DialogByLua(int level) : touchPriority_(ui::levelPriority(level)), level_(ui::boundedLevel(level)) {}

DialogByLua::~DialogByLua()
{
    // The current reference reads as null by itself once this dialog is gone.
    if (auto* host = VXTaskLua::existing())
        host->setDialogByLua(nullptr);
}

DialogByLua* DialogByLua::create(int level, std::string_view scriptPath, int createType)
{
    auto* dialog = makeOfType(level, createType);
    // Set before `initItem`, so that code run by an overridden initialiser already finds the
    // dialog through `shareDialogLua`. If that initialiser fails, no dialog is current afterwards,
    // even if another one was before. `createType_` still reads -1 during the initialiser.
    current() = dialog;
    if (!dialog->initItem(scriptPath)) {
        current() = nullptr;
        return nullptr;
    }
    dialog->createType_ = createType;
    VXTaskLua::shareTaskLua()->setDialogByLua(dialog);
    return dialog;
}

DialogByLua* DialogByLua::open(int level, std::string_view scriptPath, int createType, Placing placing)
{
    // Without its script the dialog would stay open empty, unseen, and hold the back key.
    if (!engine::files::exists(scriptPath)) {
        engine::log("[er] no script {}", scriptPath);
        return nullptr;
    }
    auto* dialog = create(level, scriptPath, createType);
    // For example, a 1000 by 600 dialog in a 1200 by 700 window moves to (600, 350) - (500, 300) =
    // (100, 50).
    if (dialog && placing == Placing::Centred)
        dialog->setPosition(engine::winSize().center() - dialog->center());
    return ui::openDialog(dialog);
}

DialogByLua* DialogByLua::shareDialogLua()
{
    return current().get();
}

void DialogByLua::removeSelf()
{
    // The strong reference keeps the dialog alive until this function returns. The current
    // reference is cleared first, so code that runs during the removal no longer finds this dialog
    // through `shareDialogLua`.
    const engine::Ref<DialogByLua> dialog = current().get();
    current() = nullptr;
    if (dialog)
        dialog->removeFromParent();
}

// Only notes the path and takes the design size. The script must wait until the dialog is in the
// scene.
bool DialogByLua::initItem(std::string_view scriptPath)
{
    scriptPath_ = scriptPath;
    setSize(engine::director().designSize());
    return true;
}

void DialogByLua::runLua()
{
    // Checked here as well, because `create` does not look for the file and `setFilePath` can
    // change the path after `open` has checked it.
    if (engine::files::exists(scriptPath_))
        lua::LuaEngine::shared().executeFile(scriptPath_);
}

int DialogByLua::getAttr(int index) const
{
    return ownPlayer().getAttr(index);
}

void DialogByLua::setName(const char* name)
{
    // Null is kept apart from an empty name, so `getName` gives null back. The text is copied, and
    // the caller's buffer may go afterwards.
    name_ = name ? std::optional<std::string>(name) : std::nullopt;
}

void DialogByLua::setNameSpace(const char* nameSpace)
{
    nameSpace_ = nameSpace ? std::optional<std::string>(nameSpace) : std::nullopt;
}

void DialogByLua::setFirstJoinMenuItem(engine::MenuItem* item)
{
    // Held weakly: once a script's redraw has destroyed the item, the getter returns null instead
    // of a dangling pointer.
    firstJoinItem_ = item;
}

engine::MenuItem* DialogByLua::getFirstJoinMenuItem() const
{
    return firstJoinItem_.get();
}

void DialogByLua::regiserNameSpaceDelegate()
{
    // A script registers again each time it redraws; the new observer replaces the one before.
    nameSpaceObserver_ =
        GameCommMgr::getInstance()->appendNameSpaceObserver(MakeDelegate(this, &DialogByLua::onRspNameSpace));
}

bool DialogByLua::onRspNameSpace(const gm::rsp_namespace& /*notice*/)
{
    // The script is reached by file path and by this exact function name, so a new spelling here
    // needs the same change in the scripts. The notice's content is not passed on.
    if (auto* dialog = shareDialogLua())
        VXCallLua::sharedHD()->callLuaFunction(dialog->getFilePath(), "onRspNameSpcae");
    return true;
}

void DialogByLua::clickShowRankScene()
{
    DialogRank::open(level_ + 1);
}

void DialogByLua::onClose()
{
    ui::play(ui::Sound::Click);
    // Must stay last, since the removal can destroy this dialog.
    removeFromParent();
}

// Builds a window without a parent, which the caller has to add to the scene. Its close button
// calls back into this dialog, so the window must not outlive it.
engine::Node* DialogByLua::framedWindow(std::string_view frame, engine::Rect insets, const char* title,
                                        engine::Size size)
{
    auto* window = ui::node(nullptr, {.size = size});
    auto* background = ui::panel(window, frame, {.size = size, .insets = insets, .at = ui::kCentered});
    if (title && *title) {
        auto* picture = ui::sprite(background, title);
        // The title sits half its height below the top edge, raised by 3: a picture 60 high in a
        // window 615 high goes to y = 615 - 30 + 3 = 588.
        picture->setPosition({size.width / 2, size.height - picture->height() / 2 + 3});
    }
    // The priority is one less than the dialog's own, because `ccTouchBegan` claims every touch
    // and the button has to be asked before it.
    auto* menu = ui::menu(
        background,
        {.size = engine::Size{30, 30}, .at = {size.width - 30, size.height - 30}, .priority = touchPriority_ - 1});
    // Both states are nodes of twice the picture's size with the picture in the middle, so the tap
    // area is larger than what is seen: a 30 by 30 picture gives 60 by 60.
    const auto pictureSize = ui::pictureSize("commBtn/close_n.png");
    auto* normal = ui::node(nullptr, {.size = pictureSize * 2});
    ui::sprite(normal, "commBtn/close_n.png", {.at = ui::kCentered});
    auto* selected = ui::node(nullptr, {.size = pictureSize * 2});
    ui::sprite(selected, "commBtn/close_n.png", {.at = ui::kCentered});
    auto* close = engine::MenuItemSprite::create(normal, selected, [this] { onClose(); });
    close->setAnchor(engine::kAnchorCenter);
    close->setPosition(menu->center());
    menu->addChild(close);
    return window;
}

engine::Node* DialogByLua::createTitleWithBg(const char* title, engine::Size size)
{
    return framedWindow("commFrame/main_frame_bg.png", {240, 50, 410, 1}, title, size);
}

engine::Node* DialogByLua::createTitleWithSecondBg(const char* title, engine::Size size)
{
    return framedWindow("commFrame/bg.png", {220, 65, 150, 30}, title, size);
}

engine::Node* DialogByLua::createScoreNode(int score)
{
    std::vector<int> digits;
    // Collects the digits from the units upwards; 305 gives 5, 0, 3. A negative score counts as 0.
    for (int rest = std::max(score, 0); rest > 0; rest /= 10)
        digits.push_back(rest % 10);
    // Zero leaves the loop without digits and needs its own picture.
    if (digits.empty()) {
        auto* node = ui::node(nullptr, {.size = engine::Size{kDigitWidth, kDigitHeight}});
        ui::sprite(node, "checkin/score_num_0.png", {.at = {6, 11}});
        return node;
    }
    const auto count = static_cast<float>(digits.size());
    auto* node = ui::node(nullptr, {.size = engine::Size{kDigitWidth * count, kDigitHeight}});
    for (std::size_t i = 0; i < digits.size(); ++i) {
        auto* digit = ui::sprite(node, fmt::format("checkin/score_num_{}.png", digits[i]));
        // Index 0 is the units digit and goes rightmost. For 305 the node is 39 wide, and 5, 0, 3
        // land at x = 32.5, 19.5 and 6.5.
        digit->setPosition({(count - 0.5f - static_cast<float>(i)) * kDigitWidth, digit->height() / 2});
    }
    return node;
}

void DialogByLua::onEnter()
{
    Layer::onEnter();
    listenForTouches(touchPriority_, true);
}

void DialogByLua::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    if (runScript_)
        runLua();
}

void DialogByLua::onExit()
{
    Layer::onExit();
    stopListeningForTouches();
}

void DialogByLua::cleanup()
{
    // Ended before the base class cleans up, as the registrations are built on this node's timers.
    // A removal without clean-up leaves them running.
    nameSpaceObserver_.end();
    registrations_.end();
    Layer::cleanup();
}

bool DialogByLua::ccTouchBegan(const engine::Touch& /*touch*/)
{
    // Claiming each touch keeps it from what lies beneath the dialog.
    return true;
}

CCShadowInScroll* CCShadowInScroll::create(engine::Size size, engine::Size containerSize)
{
    auto* shadow = engine::make<CCShadowInScroll>();
    return shadow->initSelf(size, containerSize) ? shadow : nullptr;
}

bool CCShadowInScroll::initSelf(engine::Size size, engine::Size containerSize)
{
    setSize(size);
    // The arrows are judged by this size, not by the view's present content, so it has to match
    // the width that the script gives the container.
    containerSize_ = containerSize;
    left_ = ui::sprite(this, "active/right.png", {.flipX = true});
    left_->setPosition({left_->width() / 2, size.height / 2});
    right_ = ui::sprite(this, "active/right.png");
    right_->setPosition({size.width - right_->width() / 2, size.height / 2});
    return true;
}

void CCShadowInScroll::scrollViewDidScroll(engine::ScrollView& view)
{
    const float x = view.contentOffset().x;
    if (view.viewSize().width >= containerSize_.width) {
        right_->setVisible(false);
        left_->setVisible(true);
        return;
    }
    // The offset falls from 0 at the start to view width minus container width at the end. With a
    // view of 400 over a container of 1000, the right arrow disappears at exactly -600.
    right_->setVisible(x != view.viewSize().width - containerSize_.width);
    left_->setVisible(x >= 0);
}
