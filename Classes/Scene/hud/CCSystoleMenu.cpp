#include "Scene/hud/CCSystoleMenu.h"

#include "ControlExt/ui/Buttons.h"
#include "Scene/AppServices.h"
#include "Scene/SceneMain.h"
#include "Scene/hud/HudCommon.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "logic/activity/VXGameButtonOperate.h"

#include <cmath>

using engine::Vec2;
using Button = CCSystoleMenu::Button;
using Row = Button::Row;
namespace act = engine::act;
using namespace menuButton;

namespace {

constexpr float kGap = 5;
// What the top row leaves free for the world item.
constexpr float kTopRowMargin = 152;
constexpr int kToggleZ = 2;
constexpr int kNeverShown = 1026;
constexpr int kHomeGuide = 40;

constexpr float kTimeCheckSeconds = 1.5f;
constexpr float kFlySeconds = 1;
constexpr float kMakeRoomSeconds = 0.5f;
constexpr float kFoldSeconds = 0.3f;
constexpr float kGuideUnfoldSeconds = 0.1f;

int gameClock()
{
    return AppServices::get()->getSystemTime();
}

bool isClosed(int id)
{
    const auto* states = findRoleData<VXGameButtonOperate>();
    return states && states->isButtonClose(id);
}

Row rowOf(int id)
{
    if (id == kWelfare || id == kSupport || id == kDaily)
        return Row::Top;
    return id >= kSettings && id <= kArena ? Row::Right : Row::Bottom;
}

// Whether a button of the bottom row keeps its place, to the right of the newcomer.
bool staysRight(int id, int newcomer)
{
    switch (newcomer) {
    case kTeam:
        return id == kGang || id == kTrade || id == kShop;
    case kFormation:
        return id != kRole;
    case kHome:
        return id != kRole && id != kFormation;
    default:
        return id == kShop;
    }
}

void shiftAtOnce(Button& button, float dx)
{
    button.home.x += dx;
    button.setX(button.x() + dx);
}

} // namespace

CCSystoleMenuItemImage* CCSystoleMenuItemImage::create(std::string_view normal, std::string_view selected,
                                                       engine::MenuCallback callback, int start, int end)
{
    auto* button = engine::make<CCSystoleMenuItemImage>(hud::sheetSprite(normal), hud::sheetSprite(selected), nullptr,
                                                        std::move(callback));
    button->start = start;
    button->end = end;
    return button;
}

CCSystoleMenu* CCSystoleMenu::create()
{
    auto* menu = engine::make<CCSystoleMenu>();
    return menu->initSelf() ? menu : nullptr;
}

bool CCSystoleMenu::initSelf()
{
    setPosition({});
    toggle_ = engine::MenuItemToggle::create(
        {hud::sheetButton("1000n.png", "1000s.png"), hud::sheetButton("999n.png", "999s.png")},
        [this] { onClickToggleButton(); });
    ui::add(this, toggle_.get(), {.at = {width() - toggle_->width() / 2 - kGap, 55}, .z = kToggleZ});
    timers().every("time", kTimeCheckSeconds, [this](float) { checkMenuItemTime(); });
    return true;
}

Button* CCSystoleMenu::makeButton(int id, int start, int end)
{
    auto* button = Button::create(
        fmt::format("{}n.png", id), fmt::format("{}s.png", id),
        [this](engine::MenuItem& sender) { onMenuItemClickCallBack(sender); }, start, end);
    button->setTag(id);
    return button;
}

std::vector<Button*> CCSystoleMenu::buttons() const
{
    std::vector<Button*> found;
    for (const auto& child : sortedChildren()) {
        if (auto* button = dynamic_cast<Button*>(child.get()))
            found.push_back(button);
    }
    return found;
}

std::vector<Button*> CCSystoleMenu::buttonsOf(Row row) const
{
    auto found = buttons();
    std::erase_if(found, [row](const Button* button) { return button->row != row; });
    return found;
}

// Adding

void CCSystoleMenu::appendMenuItem(int id, bool animate)
{
    if (findMenuItemByIndex(id) || id == kNeverShown || isClosed(id))
        return;

    Button& button = *makeButton(id);
    button.row = rowOf(id);
    if (button.row == Row::Bottom)
        button.home = makeRoomInBottomRow(button, animate);
    else if (button.row == Row::Right)
        button.home = topOfRightColumn(button);
    else
        button.home = makeRoomInTopRow(button);

    if (animate)
        flyIn(button);
    else
        button.setPosition(button.home);
    addChild(&button);
}

Vec2 CCSystoleMenu::makeRoomInBottomRow(const Button& button, bool animate)
{
    const float step = button.width() + kGap;
    float x = std::trunc(toggle_->x() - toggle_->width());
    for (Button* other : buttonsOf(Row::Bottom)) {
        if (staysRight(other->tag(), button.tag())) {
            x = std::trunc(x - step);
            continue;
        }
        other->home.x -= step;
        if (animate)
            other->runAction(act::moveBy(kMakeRoomSeconds, {-step, 0}));
        else
            other->setPosition(other->home);
    }
    return {x, toggle_->y()};
}

Vec2 CCSystoleMenu::topOfRightColumn(const Button& button) const
{
    const float first = std::trunc(toggle_->y() + toggle_->height() + kGap);
    return {toggle_->x(), first + buttonsOf(Row::Right).size() * std::trunc(button.height() + kGap)};
}

// From the right, the top row is welfare, support, daily activity, and then the timed buttons.
Vec2 CCSystoleMenu::makeRoomInTopRow(const Button& button)
{
    const Button* leftmost = leftmostOfTopRow();
    if (!leftmost)
        return {leftOf(nullptr, button), height() - (button.height() + kGap) / 2};

    const Button* neighbour = nullptr;
    if (button.tag() != kWelfare) {
        const Button* before = findMenuItemByIndex(button.tag() == kDaily ? kSupport : kWelfare);
        neighbour = before ? before : leftmost;
    }
    const Vec2 home{leftOf(neighbour, button), leftmost->home.y};
    for (Button* other : buttonsOf(Row::Top)) {
        if (!neighbour || other->home.x < neighbour->home.x)
            shiftAtOnce(*other, -(button.width() + kGap));
    }
    return home;
}

const Button* CCSystoleMenu::leftmostOfTopRow() const
{
    const auto row = buttonsOf(Row::Top);
    return row.empty() ? nullptr : std::ranges::min(row, {}, [](const Button* button) { return button->home.x; });
}

// Without a neighbour, the right end of the top row.
float CCSystoleMenu::leftOf(const Button* neighbour, const Button& button) const
{
    const float edge = neighbour ? neighbour->home.x - neighbour->width() / 2 : width() - kTopRowMargin;
    return edge - kGap - button.width() / 2;
}

void CCSystoleMenu::flyIn(Button& button)
{
    button.setPosition(center());
    button.setScale(0.1f);
    button.setOpacity(0);
    acceptsTouches_ = false;
    ++flyingCount_;
    button.runAction(act::sequence(
        {act::spawn({act::moveTo(kFlySeconds, button.home), act::scaleTo(kFlySeconds, 1), act::fadeIn(kFlySeconds)}),
         act::call([this] { MenuItemEffectFinish(); })}));
}

void CCSystoleMenu::MenuItemEffectFinish()
{
    if (--flyingCount_ == 0)
        acceptsTouches_ = true;
}

// Timed buttons

void CCSystoleMenu::appendMenuItemByLua(int id, int start, int end)
{
    const bool waits = std::ranges::any_of(pending_, [id](const auto& button) { return button->tag() == id; });
    if (findMenuItemByIndex(id) || waits || id == kFund || id == kCycleCharge || isClosed(id))
        return;

    Button* button = makeButton(id, start, end);
    button->row = Row::Top;
    if (gameClock() < start)
        pending_.emplace_back(button);
    else
        addAtEndOfTopRow(*button);
}

void CCSystoleMenu::addAtEndOfTopRow(Button& button)
{
    const Button* leftmost = leftmostOfTopRow();
    button.home = {leftOf(leftmost, button), leftmost ? leftmost->home.y : height() - button.height() / 2};
    button.setPosition(button.home);
    addChild(&button);
}

void CCSystoleMenu::checkMenuItemTime()
{
    const int now = gameClock();
    for (const Button* button : buttons()) {
        const bool timed = button->start != 0 || button->end != 0;
        if (timed && (now < button->start || now > button->end))
            hideMenuItem(button->tag());
    }
    searchFromTempArray();
}

void CCSystoleMenu::searchFromTempArray()
{
    const int now = gameClock();
    const auto due =
        std::ranges::find_if(pending_, [now](const auto& button) { return button->start <= now && now < button->end; });
    if (due == pending_.end())
        return;
    addAtEndOfTopRow(**due);
    pending_.erase(due);
}

void CCSystoleMenu::hideMenuItem(int id)
{
    const engine::Ref<Button> removed = findMenuItemByIndex(id);
    if (!removed || removed->row != Row::Top)
        return;
    engine::log("*****************************remove button = {}", id);
    removed->removeFromParent();
    for (Button* other : buttonsOf(Row::Top)) {
        if (other->x() < removed->home.x)
            shiftAtOnce(*other, removed->width() + kGap);
    }
}

// Folding

void CCSystoleMenu::onClickToggleButton()
{
    ui::play(ui::Sound::Click);
    setFolded(!folded_, kFoldSeconds);
}

void CCSystoleMenu::showMenuWhenGuide()
{
    if (folded_)
        setFolded(false, kGuideUnfoldSeconds);
}

void CCSystoleMenu::setFolded(bool folded, float seconds)
{
    folded_ = folded;
    toggle_->setSelectedIndex(folded ? 1 : 0);
    for (Button* button : buttons()) {
        // The end of each button's animation turns them on again.
        acceptsTouches_ = false;
        if (!folded)
            button->setVisible(true);
        auto* fade = folded ? act::fadeOut(seconds) : act::fadeIn(seconds);
        auto* move =
            button->row == Row::Top ? nullptr : act::moveTo(seconds, folded ? toggle_->position() : button->home);
        button->runAction(
            act::sequence({act::spawn({move, fade}), act::call([this](Node& finished) { actionFinish(finished); })}));
    }
    if (auto* scene = GameComm::getMainLayer())
        scene->HideAllItem(folded);
}

void CCSystoleMenu::actionFinish(Node& button)
{
    if (folded_)
        button.setVisible(false);
    if (flyingCount_ == 0)
        acceptsTouches_ = true;
}

bool CCSystoleMenu::ccTouchBegan(const engine::Touch& touch)
{
    return acceptsTouches_ && Menu::ccTouchBegan(touch);
}

void CCSystoleMenu::onActiveForGuide()
{
    auto* guide = GameComm::getGuideLayer();
    const Button* home = findMenuItemByIndex(kHome);
    if (guide && guide->getCurGuideId() == kHomeGuide && home)
        guide->onReceiveClickPosition(home->home, home->size(), false);
}
