/*
 * Keeps the menu's buttons in three rows and rearranges them as buttons come, go, fold and unfold.
 * Each button carries a home, its place while unfolded, which flights and unfolding head for.
 * Fixed buttons come through appendMenuItems(); timed ones come through appendMenuItemByLua(),
 * which parks early ones in pending_ until the timer finds them due. byId_, rows_ and leftmost_
 * mirror the child list with plain pointers and must change together with it. Flights and folding
 * share acceptsTouches_, which turns touches away while buttons move.
 */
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

#include <algorithm>
#include <cmath>
#include <optional>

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
constexpr int kFlyTag = 1;

constexpr float kTimeCheckSeconds = 1.5f;
constexpr float kFlySeconds = 1;
constexpr float kMakeRoomSeconds = 0.5f;
constexpr float kFoldSeconds = 0.3f;
constexpr float kGuideUnfoldSeconds = 0.1f;

int gameClock()
{
    return AppServices::get()->getSystemTime();
}

// While the role has no such states yet, no button counts as closed.
bool isClosed(int id)
{
    const auto* states = findRoleData<VXGameButtonOperate>();
    return states && states->isButtonClose(id);
}

// Ids 1011 to 1015 form the right column, and whatever is neither there nor among the three named
// ones goes to the bottom: 1004 is bottom, 1012 right, 1016 top.
Row rowOf(int id)
{
    if (id == kWelfare || id == kSupport || id == kDaily)
        return Row::Top;
    return id >= kSettings && id <= kArena ? Row::Right : Row::Bottom;
}

// The home moves along with x; otherwise a flight in progress would carry the button back to its
// old place.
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

void CCSystoleMenu::addButton(Button& button)
{
    addChild(&button);
    byId_[button.tag()] = &button;
    row(button.row).emplace_back(&button);
}

Button* CCSystoleMenu::findMenuItemByIndex(int id) const
{
    const auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : found->second;
}

// Row::None is -1 and no index, so it falls back to the bottom row.
std::vector<Button*>& CCSystoleMenu::row(Row which) const
{
    return rows_[static_cast<int>(which == Row::None ? Row::Bottom : which)];
}

// The id is erased only if it leads to this very button, so another button with the same tag would
// keep its entry.
void CCSystoleMenu::forget(const Button& button)
{
    if (const auto found = byId_.find(button.tag()); found != byId_.end() && found->second == &button)
        byId_.erase(found);
    std::erase(row(button.row), &button);
    if (leftmost_ == &button)
        leftmost_ = nullptr;
}

// The lists are updated before the base call, because they hold plain pointers and the removal may
// destroy the button.
void CCSystoleMenu::removeChild(Node* child, bool cleanUp)
{
    if (const auto* button = dynamic_cast<const Button*>(child); button && button->parent() == this)
        forget(*button);
    Menu::removeChild(child, cleanUp);
}

void CCSystoleMenu::removeAllChildren(bool cleanUp)
{
    byId_.clear();
    for (auto& buttons : rows_)
        buttons.clear();
    leftmost_ = nullptr;
    Menu::removeAllChildren(cleanUp);
}

// Returns a copy, so that checkMenuItemTime() can remove buttons while it walks over them. The
// cast leaves out the toggle, which is a child too.
std::vector<Button*> CCSystoleMenu::buttons() const
{
    std::vector<Button*> found;
    for (const auto& child : sortedChildren()) {
        if (auto* button = dynamic_cast<Button*>(child.get()))
            found.push_back(button);
    }
    return found;
}

std::vector<Button*> CCSystoleMenu::buttonsOf(Row which) const
{
    return row(which);
}

// Adding

// The bottom row while buttons join it one after another. Each newcomer moves most of the others one place to the
// left; the moves are summed and made when the last has joined, so that each button moves once.
class CCSystoleMenu::BottomRow {
public:
    BottomRow(CCSystoleMenu& menu, bool animate) : menu_(menu), animate_(animate)
    {
        for (const auto& button : menu.row(Row::Bottom))
            enter(*button, false);
    }

    // Where the newcomer stands, as the others make room for it.
    Vec2 join(Button& button)
    {
        const int id = button.tag();
        const float step = button.width() + kGap;
        // Places are counted leftward from the toggle. With the toggle at 900 and 80 wide and a
        // step of 80, the first place is 820, and 740 if one button stays to the right.
        float x = std::trunc(menu_.toggle_->x() - menu_.toggle_->width());
        for (int stays = staying(id); stays > 0; --stays)
            x = std::trunc(x - step);

        // A usual newcomer takes the place next to the shop and pushes the rest left. The team
        // button goes left of gang, trade and shop; formation and home go near the left end, so
        // just role, or role and formation, give way. These moves must match staying(): a button
        // counted there must end up unmoved here.
        switch (id) {
        case kTeam:
            moveAll(step);
            for (const int right : {kGang, kTrade, kShop})
                moveOne(right, -step);
            break;
        case kFormation:
            moveOne(kRole, step);
            break;
        case kHome:
            moveOne(kRole, step);
            moveOne(kFormation, step);
            break;
        default:
            moveAll(step);
            moveOne(kShop, -step);
        }
        // Entered after its own moves, so that movedBefore already contains them and the newcomer
        // is shifted only by those who join later.
        enter(button, true);
        return {x, menu_.toggle_->y()};
    }

    // Makes the moves; a newcomer flies to, or stands at, the home that it has after them.
    void finish()
    {
        for (Entry& entry : entries_) {
            Button& button = *entry.button;
            // With a step of 80, a usual newcomer raises moved_ by 80 and the shop's own by 80.
            // The shop's shift is then 80 - 80 = 0, while another button gets 0 - 80 = -80, one
            // place to the left.
            const double shift = entry.own - (moved_ - entry.movedBefore);
            button.home.x = static_cast<float>(button.home.x + shift);
            if (entry.newcomer) {
                if (animate_)
                    menu_.flyIn(button);
                else
                    button.setPosition(button.home);
                menu_.addButton(button);
            } else if (shift != 0 && !button.actionByTag(kFlyTag)) {
                // Buttons still in flight are left out by the condition above: their flight
                // follows the changed home by itself.
                if (animate_)
                    button.runAction(act::moveBy(kMakeRoomSeconds, {static_cast<float>(shift), 0}));
                else
                    button.setPosition(button.home);
            }
        }
    }

private:
    struct Entry {
        engine::Ref<Button> button;
        bool newcomer;
        // What every button had moved when this one came, and what this one has moved on its own since.
        double movedBefore;
        double own = 0;
    };

    void enter(Button& button, bool newcomer)
    {
        // moveOne() and staying() can find just these ids. The stored index stays valid because
        // entries are only ever appended.
        if (kRole <= button.tag() && button.tag() <= kShop)
            special_[button.tag()] = entries_.size();
        entries_.push_back({&button, newcomer, moved_});
    }

    // How many of the row keep their place, to the right of the newcomer.
    int staying(int id) const
    {
        const auto has = [this](int other) { return special_.contains(other) ? 1 : 0; };
        const int all = static_cast<int>(entries_.size());
        switch (id) {
        case kTeam:
            return has(kGang) + has(kTrade) + has(kShop);
        case kFormation:
            return all - has(kRole);
        case kHome:
            return all - has(kRole) - has(kFormation);
        default:
            return has(kShop);
        }
    }

    void moveAll(double step) { moved_ += step; }
    // A positive step moves the button to the left, a negative one takes back its share of a move of all.
    void moveOne(int id, double step)
    {
        if (const auto found = special_.find(id); found != special_.end())
            entries_[found->second].own -= step;
    }

    CCSystoleMenu& menu_;
    bool animate_;
    std::vector<Entry> entries_;
    double moved_ = 0;
    std::unordered_map<int, std::size_t> special_;
};

void CCSystoleMenu::appendMenuItems(std::span<const int> ids, bool animate)
{
    std::optional<BottomRow> bottom;
    // Bottom-row newcomers reach byId_ only in finish(), so this set is what catches an id that is
    // given twice in one call.
    std::unordered_set<int> joining;
    for (const int id : ids) {
        if (findMenuItemByIndex(id) || joining.contains(id) || id == kNeverShown || isClosed(id))
            continue;

        Button& button = *makeButton(id);
        button.row = rowOf(id);
        if (button.row == Row::Bottom) {
            if (!bottom)
                bottom.emplace(*this, animate);
            button.home = bottom->join(button);
            joining.insert(id);
            continue;
        }
        button.home = button.row == Row::Right ? topOfRightColumn(button) : makeRoomInTopRow(button);
        if (animate)
            flyIn(button);
        else
            button.setPosition(button.home);
        addButton(button);
    }
    if (bottom)
        bottom->finish();
}

Vec2 CCSystoleMenu::topOfRightColumn(const Button& button) const
{
    const float first = std::trunc(toggle_->y() + toggle_->height() + kGap);
    // The number of buttons gives the place: at a height of 75 the step is 80, and the third
    // button stands 160 above the first.
    return {toggle_->x(), first + buttonsOf(Row::Right).size() * std::trunc(button.height() + kGap)};
}

// From the right, the top row is welfare, support, daily activity, and then the timed buttons.
Vec2 CCSystoleMenu::makeRoomInTopRow(const Button& button)
{
    const Button* leftmost = leftmostOfTopRow();
    if (!leftmost)
        return {leftOf(nullptr, button), height() - (button.height() + kGap) / 2};

    // Welfare has no neighbour: it takes the right end and the whole row moves left. Support looks
    // for welfare, and daily for support; if that one is absent, the button goes to the left end
    // and nothing has to move.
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
    // The newcomer is not in the row yet and may become its leftmost, so the next query must
    // search again.
    leftmost_ = nullptr;
    return home;
}

const Button* CCSystoleMenu::leftmostOfTopRow() const
{
    const auto& top = row(Row::Top);
    if (!leftmost_ && !top.empty())
        leftmost_ = std::ranges::min(top, {}, [](const Button* button) { return button->home.x; });
    return leftmost_;
}

// Without a neighbour, the right end of the top row.
float CCSystoleMenu::leftOf(const Button* neighbour, const Button& button) const
{
    // With a neighbour 80 wide whose home is at 800, the edge is 760, and a button 70 wide gets
    // its centre at 760 - 5 - 35 = 720.
    const float edge = neighbour ? neighbour->home.x - neighbour->width() / 2 : width() - kTopRowMargin;
    return edge - kGap - button.width() / 2;
}

// The home must be set before the first step of the flight. Each flight raises flyingCount_ and
// lowers it at its end, and the last one to end gives touches back.
void CCSystoleMenu::flyIn(Button& button)
{
    button.setPosition(center());
    button.setScale(0.1f);
    button.setOpacity(0);
    acceptsTouches_ = false;
    ++flyingCount_;
    // It heads for its home as it is at each step, so that the buttons that join after it move it too.
    auto* move = act::tween(kFlySeconds, [from = center()](Node& node, float t) {
        node.setPosition(from + (static_cast<Button&>(node).home - from) * t);
    });
    button.runAction(act::sequence({act::spawn({move, act::scaleTo(kFlySeconds, 1), act::fadeIn(kFlySeconds)}),
                                    act::call([this] { MenuItemEffectFinish(); })}),
                     kFlyTag);
}

void CCSystoleMenu::MenuItemEffectFinish()
{
    if (--flyingCount_ == 0)
        acceptsTouches_ = true;
}

// Timed buttons

void CCSystoleMenu::appendMenuItemByLua(int id, int start, int end)
{
    if (findMenuItemByIndex(id) || pendingIds_.contains(id) || id == kFund || id == kCycleCharge || isClosed(id))
        return;

    Button* button = makeButton(id, start, end);
    button->row = Row::Top;
    // A button that is too early waits outside the child list, where findMenuItemByIndex() does
    // not see it; pendingIds_ is what makes a second call for the same id do nothing.
    if (gameClock() < start) {
        pending_.emplace_back(button);
        pendingIds_.insert(id);
    } else
        addAtEndOfTopRow(*button);
}

void CCSystoleMenu::addAtEndOfTopRow(Button& button)
{
    const Button* leftmost = leftmostOfTopRow();
    button.home = {leftOf(leftmost, button), leftmost ? leftmost->home.y : height() - button.height() / 2};
    button.setPosition(button.home);
    addButton(button);
    // It stands left of the one that was leftmost.
    leftmost_ = &button;
}

void CCSystoleMenu::checkMenuItemTime()
{
    const int now = gameClock();
    for (const Button* button : buttons()) {
        // Zero for both means no window. A shown button keeps its last moment, a waiting one does
        // not use it: with a window of 100 to 200, the first is removed from 201 on and the second
        // is let in only before 200.
        const bool timed = button->start != 0 || button->end != 0;
        if (timed && (now < button->start || now > button->end))
            hideMenuItem(button->tag());
    }
    searchFromTempArray();
}

// Takes at most one button per check, so two that fall due together appear one check apart.
void CCSystoleMenu::searchFromTempArray()
{
    const int now = gameClock();
    const auto due =
        std::ranges::find_if(pending_, [now](const auto& button) { return button->start <= now && now < button->end; });
    if (due == pending_.end())
        return;
    addAtEndOfTopRow(**due);
    // The tag is read through the iterator, so this has to come before the erase that ends it. The
    // menu holds the button as a child by now, so it outlives its place in pending_.
    pendingIds_.erase((*due)->tag());
    pending_.erase(due);
}

void CCSystoleMenu::hideMenuItem(int id)
{
    // Keeps the button alive, since its home and width are read after it has left the menu.
    const engine::Ref<Button> removed = findMenuItemByIndex(id);
    if (!removed || removed->row != Row::Top)
        return;
    engine::log("*****************************remove button = {}", id);
    removed->removeFromParent();
    leftmost_ = nullptr;
    for (Button* other : buttonsOf(Row::Top)) {
        // Buttons to its left close the gap: for one 75 wide they move 80 to the right.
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

// Top-row buttons only fade, while the others also slide between the toggle and their homes. The
// toggle's picture is set here because showMenuWhenGuide() comes without a tap on it.
void CCSystoleMenu::setFolded(bool folded, float seconds)
{
    folded_ = folded;
    toggle_->setSelectedIndex(folded ? 1 : 0);
    for (Button* button : buttons()) {
        // The end of each button's animation turns them on again.
        acceptsTouches_ = false;
        // To fade in, a button must be visible from the start; when folding, actionFinish() hides
        // it after the fade.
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
    // While a flight is still counted, touches stay off and MenuItemEffectFinish() turns them on.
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
    // The guide gets the home and not the current position, which lies at the toggle while the
    // menu is folded.
    if (guide && guide->getCurGuideId() == kHomeGuide && home)
        guide->onReceiveClickPosition(home->home, home->size(), false);
}
