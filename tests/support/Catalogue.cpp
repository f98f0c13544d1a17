/*
 * Turns catalogue rows into registered tests that open a screen, look at it and report what is
 * wrong. Building a Catalogue adds its rows to one shared list and registers two tests a row: a
 * walk, which also taps the buttons, and a look in the world named "empty", which taps nothing.
 * Both enter the row's setting, run its steps and check the findings against a table of excuses
 * read from disk. The walk notes what stood on the screen before the steps ran, so that it can
 * tell the row's windows from the rest and restore the screen after a tap.
 */
#include "support/Catalogue.h"

#include "ControlExt/ui/Modal.h"
#include "engine/ControlButton.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Selector.h"
#include "gamebase/SceneTags.h"
#include "support/LogCapture.h"
#include "support/LongWalk.h"
#include "support/Sight.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <cxxabi.h>
#include <filesystem>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>

using engine::director;
using engine::Node;
using engine::Ref;
using engine::WeakRef;

namespace {

// A bag has hundreds of cells that all do the same.
constexpr int kMostTaps = 40;
// Counts the buttons under one parent in tree order, tapped ones included, so the 13th and later
// ones are passed over at each step.
constexpr int kMostTapsAmongSiblings = 12;
constexpr float kOpeningSeconds = 0.6f;
constexpr int kFramesAfterTap = 3;

using Nodes = std::vector<WeakRef<Node>>;

// Goes depth first, a parent before its children. An invisible node hides its whole subtree, and a
// match does not end the descent, so a match inside a match is found too. The tap order and the
// limit among siblings rest on this order.
void collect(Node& node, const std::function<bool(Node&)>& wanted, Nodes& found)
{
    if (!node.isVisible())
        return;
    if (wanted(node))
        found.emplace_back(&node);
    for (const auto& child : node.children())
        collect(*child, wanted, found);
}

// Empty when no scene runs. The nodes are gathered before the caller acts on them, so that
// removing some does not disturb the walk through the tree.
Nodes onScreen(const std::function<bool(Node&)>& wanted)
{
    Nodes found;
    if (Node* scene = director().runningScene())
        collect(*scene, wanted, found);
    return found;
}

bool holds(const Nodes& nodes, const Node* node)
{
    return std::ranges::any_of(nodes, [node](const auto& each) { return each.get() == node; });
}

// A node counts as within itself. With a null ancestor the climb runs off the root and the answer
// is false.
bool isWithin(const Node* node, const Node* ancestor)
{
    while (node && node != ancestor)
        node = node->parent();
    return node != nullptr;
}

bool isButton(const Node& node)
{
    if (const auto* item = dynamic_cast<const engine::MenuItem*>(&node))
        return item->isEnabled();
    const auto* control = dynamic_cast<const engine::ControlButton*>(&node);
    return control && control->isEnabled();
}

// Expects a node that `isButton` accepted: whatever is not a MenuItem is cast to ControlButton
// unchecked.
bool isPressed(const Node& button)
{
    if (const auto* item = dynamic_cast<const engine::MenuItem*>(&button))
        return item->isSelected();
    return static_cast<const engine::ControlButton&>(button).isHighlighted();
}

// What may come and go as a whole.
bool isWindow(const Node& node)
{
    // Only a direct child of one of the two layers counts. Tips and the wait dialog are left out,
    // because `returnToScreen` would take the end of one for the closing of the screen. The test
    // for a parent keeps a root node from matching when a layer is null.
    const Node* parent = node.parent();
    if (node.tag() == tags::kTips || node.tag() == tags::kWaitDialog)
        return false;
    return parent && (parent == dialogLayer() || parent == runningMainLayer());
}

// Stays the same when the screen is rebuilt.
std::string nameOf(const Node& button)
{
    // The place is rounded to whole units. Buttons that share class, tag and rounded place share a
    // name too, and count as one for the walk.
    const engine::Vec2 at = button.toWorld(button.center());
    return fmt::format("{} with tag {} at {:.0f},{:.0f}", engine::classOf(button), button.tag(), at.x, at.y);
}

// The sample pack shows a text that it lacks as "#" and the number.
bool showsMissingText(const Node& node)
{
    const auto* label = dynamic_cast<const engine::Label*>(&node);
    if (!label)
        return false;
    // The character right after the first "#" has to be 1 to 9: "#12" counts, "#0" and "# 5" do
    // not. A "#" straight after "{c " is not taken for a missing text.
    const std::string& text = label->text();
    const std::size_t mark = text.find('#');
    return mark != text.npos && text.find_first_of("123456789", mark) == mark + 1 &&
           !text.substr(0, mark).ends_with("{c ");
}

// A finding that a row may show, with the reason: a line "| ROWS | `FINDING` | REASON |" of the table of excuses.
// ROWS and FINDING may hold "*", which stands for any text.
struct Excuse {
    std::string rows;
    std::string finding;
    std::string reason;
};

// The part before the first star has to begin the text; the rest is then tried on each remainder,
// down to the empty one, and may hold further stars. "*_room" fits "dice_room": the star is at 0,
// and from 4 on the remainder equals "_room". "a*" fits "a", as a star may stand for nothing.
bool fits(std::string_view pattern, std::string_view text)
{
    const std::size_t star = pattern.find('*');
    if (star == pattern.npos)
        return pattern == text;
    if (!text.starts_with(pattern.substr(0, star)))
        return false;
    const std::string_view rest = pattern.substr(star + 1);
    for (std::size_t from = star; from <= text.size(); ++from) {
        if (fits(rest, text.substr(from)))
            return true;
    }
    return false;
}

std::string trimmed(std::string_view text)
{
    // Strips the blanks and backquotes at both ends and keeps those inside. A cell of nothing else
    // gives an empty text.
    const std::size_t first = text.find_first_not_of(" `");
    const std::size_t last = text.find_last_not_of(" `");
    return first == text.npos ? std::string() : std::string(text.substr(first, last - first + 1));
}

// The build copies the table beside the tests.
const std::vector<Excuse>& excuses()
{
    // Read once, on first use. If the file cannot be read the table stays empty, and then no
    // finding is excused.
    static const std::vector<Excuse> table = [] {
        std::vector<Excuse> excuses;
        const auto text = engine::files::readPath(EngineTest::executableFolder() + "excused-findings.md");
        std::size_t from = 0;
        while (text && from < text->size()) {
            std::size_t end = text->find('\n', from);
            // The last line may lack its newline: `end` becomes the size, and `from` then passes
            // it and ends the loop.
            end = end == text->npos ? text->size() : end;
            const std::string_view line(text->data() + from, end - from);
            from = end + 1;
            std::vector<std::string> cells;
            // Starts behind the leading bar and cuts at each " |", so a bar without a space before
            // it stays part of its cell. "| gang_* | `overlap*` | why |" gives "gang_*",
            // "overlap*" and "why".
            for (std::size_t cell = 1; line.starts_with('|') && cell < line.size();) {
                const std::size_t next = line.find(" |", cell);
                if (next == line.npos)
                    break;
                cells.push_back(trimmed(line.substr(cell, next - cell)));
                cell = next + 2;
            }
            // Drops the heading, the rule under it and lines that do not have exactly three cells.
            // A line without a reason excuses nothing.
            if (cells.size() == 3 && !cells[2].empty() && !cells[0].starts_with("---") && cells[0] != "rows")
                excuses.push_back({cells[0], cells[1], cells[2]});
        }
        return excuses;
    }();
    return table;
}

bool isExcused(const std::string& row, const SightFinding& finding)
{
    // The pattern may match the bare finding or its whole line. One fitting excuse is enough.
    return std::ranges::any_of(excuses(), [&](const Excuse& excuse) {
        return fits(excuse.rows, row) && (fits(excuse.finding, finding.what) || fits(excuse.finding, finding.line()));
    });
}

std::string findingLines(const std::string& row, const Sight& sight)
{
    std::string lines;
    for (const SightFinding& finding : sight.findings)
        lines += fmt::format("{}: {}\n", row, finding.line());
    return lines;
}

// What a player would call wrong on the screen, one line each, in FOLDER/ROW.txt; fails for a finding that the table
// of excuses does not list.
void reportFindings(const std::string& folder, const std::string& row, const Sight& sight)
{
    engine::files::makeFolders(folder);
    // Written before the excuses are asked, so the text lists excused findings too; it is empty
    // when there are none.
    EXPECT_TRUE(engine::files::writePath(folder + row + ".txt", findingLines(row, sight)));
    for (const SightFinding& finding : sight.findings) {
        if (!isExcused(row, finding))
            ADD_FAILURE() << "a player sees this: " << finding.line()
                          << "\nmend it, or give the reason in tests/excused-findings.md";
    }
}

// The texts that the sample pack lacks: shown as "#" and the number, or logged.
void gatherMissingTexts(LogCapture& log, std::set<std::string>& missing)
{
    for (const auto& label : onScreen(showsMissingText))
        missing.insert(engine::textOf(*label));
    for (const std::string& line : log.lines()) {
        if (line.starts_with("[er]no text"))
            missing.insert(line);
    }
    // Lets the next call see only what was logged after this one. The set keeps a text that turns
    // up again just once.
    log.clear();
}

// Opens a row's screen, draws it, taps its buttons one by one and closes it.
class Walk : public ScreenTest {
public:
    // VX_WORLD=NAME walks the rows in that world of the stand-in, such as "empty", as another server would serve them;
    // the long world at the length of its walk.
    Walk(std::string name, ScreenRow row) : name_(std::move(name)), row_(std::move(row))
    {
        if (const char* world = std::getenv("VX_WORLD"))
            chooseWorld(world);
        if (world() == "long")
            chooseLongWorld(longWorldLength());
    }

    void TestBody() override
    {
        start();
        // A fatal assertion leaves only the function that it stands in, so callers have to ask
        // before they go on.
        if (HasFatalFailure())
            return;
        seconds(kOpeningSeconds);
        checkTexts();
        const Sight sight = lookAt(window(), *director().runningScene());
        report(sight);
        checkPictureIsItsOwn(sight.picture);
        // With VX_GALLERY set the row is only pictured: nothing is tapped, and the check that its
        // windows die is left out.
        if (const char* gallery = std::getenv("VX_GALLERY")) {
            exhibit(fmt::format("{}/{}", gallery, name_), sight);
        } else {
            tapEveryButton();
            closeScreen();
        }
        // Asked last, so that what the taps loaded and showed is judged as well.
        EXPECT_THAT(engine::files::missing(), testing::IsEmpty()) << "the sample pack lacks these resources";
        EXPECT_THAT(missingTexts_, testing::IsEmpty()) << "the sample pack lacks these texts";
    }

private:
    void start()
    {
        enter(row_.setting);
        // Has to be taken after the setting is entered and before the steps run: `open` counts as
        // the row's own whichever windows are not in it.
        backdrop_ = onScreen(isWindow);
        settingScene_ = director().runningScene();
        if (!HasFatalFailure())
            open();
    }

    // Runs at the start and again after a tap has closed a window. It renews the scene, the
    // windows and the modal layers, while the backdrop stays as `start` took it.
    void open()
    {
        row_.open.steps(*this);
        if (HasFatalFailure())
            return;
        settle();
        for (const std::string& screen : row_.open.screens)
            EXPECT_THAT(findAll("class:" + screen), testing::Not(testing::IsEmpty())) << screen << " did not open";
        scene_ = director().runningScene();
        windows_ = onScreen([this](Node& node) { return isWindow(node) && !holds(backdrop_, &node); });
        modals_ = onScreen([](Node& node) { return dynamic_cast<ui::Modal*>(&node) != nullptr; });
    }

    void exhibit(const std::string& path, const Sight& sight)
    {
        EXPECT_TRUE(sight.picture.savePng(path + ".png")) << path;
        std::string caption = row_.reachedBy;
        for (const SightFinding& finding : sight.findings)
            caption += "\n" + finding.line();
        EXPECT_TRUE(engine::files::writePath(path + ".txt", caption));
        EXPECT_TRUE(engine::files::writePath(path + ".findings", findingLines(name_, sight)));
    }

    // In build/PRESET/findings/ROW.txt.
    void report(const Sight& sight) const { reportFindings(executableFolder() + "findings/", name_, sight); }

    // A row that shows what another row shows pictures nothing of its own: its steps missed their way. Each row
    // leaves a print of its picture in build/PRESET/pictures, and a print left by this build that is the same fails.
    void checkPictureIsItsOwn(const engine::Image& picture) const
    {
        namespace fs = std::filesystem;
        const fs::path folder = executableFolder() + "pictures";
        std::error_code error;
        fs::create_directories(folder, error);
        const std::string print = printOf(picture);
        const fs::path own = folder / (name_ + ".print");
        // Written before the others are read, so that of two rows with the same picture that run
        // side by side, at least one can meet the other's print.
        ASSERT_TRUE(engine::files::writePath(own.string(), print)) << own;
        std::error_code unknown;
        // The time of the running executable. Older prints come from before this build and are
        // passed over; if the time cannot be read, prints of any age are compared.
        const auto built = fs::last_write_time("/proc/self/exe", unknown);
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            if (entry.path() == own || entry.path().extension() != ".print")
                continue;
            // Another row may be writing its print.
            std::error_code gone;
            const auto written = entry.last_write_time(gone);
            if (gone || (!unknown && written < built))
                continue;
            if (engine::files::readPath(entry.path().string()) == print)
                ADD_FAILURE() << "the picture is the same as that of " << entry.path().stem().string()
                              << ": do the steps reach the screen that the row names?";
        }
    }

    static std::string printOf(const engine::Image& picture)
    {
        // The 64-bit FNV-1a hash, whose product wraps around by design. The size goes in front, so
        // that equal bytes in another shape give another print.
        std::uint64_t hash = 14695981039346656037ull;
        for (const std::uint8_t byte : picture.bytes())
            hash = (hash ^ byte) * 1099511628211ull;
        return fmt::format("{}x{} {:016x}", picture.width(), picture.height(), hash);
    }

    void checkTexts() { gatherMissingTexts(log_, missingTexts_); }

    void tapEveryButton()
    {
        int taps = 0;
        bool anyReached = false;
        for (; taps < kMostTaps && !HasFatalFailure(); ++taps) {
            const WeakRef<Node> button = nextButton(taps);
            if (!button)
                break;
            // Named before the tap, since the button may be gone afterwards.
            SCOPED_TRACE("after a tap on the " + nameOf(*button));
            anyReached |= tapButton(button);
            // Has to come before `returnToScreen`, which removes the popups whose texts are to be
            // checked.
            checkTexts();
            returnToScreen();
        }
        // One button that takes its touch is enough, as others may rightly be covered. A screen
        // without buttons passes.
        EXPECT_TRUE(taps == 0 || anyReached) << "no button takes a touch: are their priorities right?";
    }

    bool belongsToScreen(const Node& button) const
    {
        const auto inside = [&](const WeakRef<Node>& window) { return window && isWithin(&button, window); };
        // A row that added no window, such as a map or the HUD, may have its buttons anywhere in
        // the scene.
        if (!windows_.empty() && std::ranges::none_of(windows_, inside))
            return false;
        for (const std::string& selector : row_.untapped) {
            for (const Node* spared : findAll(selector)) {
                // Asked both ways: a button inside a spared node is left alone, and so is one that
                // holds a spared node.
                if (isWithin(&button, spared) || isWithin(spared, &button))
                    return false;
            }
        }
        // The tap goes to the centre, so a button whose centre lies outside the window cannot be
        // tapped.
        return engine::Rect({}, engine::winSize()).contains(button.toWorld(button.center()));
    }

    // The button that appeared last goes first, so that a page is done before the next tab hides it.
    Node* nextButton(int step)
    {
        Node* next = nullptr;
        int newest = -1;
        std::map<const Node*, int> siblings;
        for (const auto& button : onScreen([this](Node& node) { return isButton(node) && belongsToScreen(node); })) {
            if (++siblings[button->parent()] > kMostTapsAmongSiblings)
                continue;
            const std::string name = nameOf(*button);
            // Keeps the step at which the name was first seen. Tabs A and B seen at step 0 tie,
            // and the first in tree order, A, is taken. If that tap shows a button X, X gets step
            // 1 and goes before B; B follows once X is done. Names serve as keys because a rebuilt
            // screen has new nodes.
            const int seen = firstSeen_.try_emplace(name, step).first->second;
            if (!tapped_.contains(name) && seen > newest) {
                next = button;
                newest = seen;
            }
        }
        // Marked before the tap, so a button that closes the screen or ends the client is not
        // chosen again once the screen is back.
        if (next)
            tapped_.insert(nameOf(*next));
        return next;
    }

    // Whether the touch got through to it.
    bool tapButton(const WeakRef<Node>& button)
    {
        press(button->toWorld(button->center()));
        // Has to be read between press and release, while the button still shows the touch. A
        // button that the press destroyed or took off the stage counts as reached; the test for
        // null comes first, as the other two need a live node.
        const bool reached = !button || isPressed(*button) || !button->isRunning();
        release();
        if (engine::EditBox::editing())
            type("1");
        // After a tap that ended the client no frames are run; `returnToScreen` starts it anew.
        if (!director().hasEnded()) {
            settle();
            frames(kFramesAfterTap);
        }
        return reached;
    }

    // Undoes what a tap did, by the mildest way that serves. If the client ended or another scene
    // is on top, everything starts over from the setting. If one of the row's windows is gone, the
    // others go too and the steps run again. Otherwise only what the tap added is removed. What
    // was seen and tapped is kept in all three cases, so the walk moves on.
    void returnToScreen()
    {
        if (director().hasEnded() || !scene_ || director().topScene() != scene_.get()) {
            quitClient();
            start();
            return;
        }
        const auto isGone = [](const WeakRef<Node>& node) { return !node || !node->isRunning(); };
        const bool closed = std::ranges::any_of(windows_, isGone);
        // Empties `windows_` as well, so that the sweep below spares none of the old windows and
        // `open` begins without them.
        if (closed)
            remove(std::exchange(windows_, {}));
        // Takes away modal layers wherever they are and direct children of the dialog layer,
        // except those of the backdrop and those that the screen opened with.
        remove(onScreen([this](Node& node) {
            if (holds(backdrop_, &node) || holds(windows_, &node) || holds(modals_, &node))
                return false;
            return dynamic_cast<ui::Modal*>(&node) || (node.parent() && node.parent() == dialogLayer());
        }));
        frames();
        if (closed)
            open();
    }

    static void remove(const Nodes& nodes)
    {
        // Looks at each reference anew, because removing one node may have destroyed a later one
        // that lay inside it.
        for (const auto& node : nodes) {
            if (node)
                node->removeFromParent();
        }
    }

    void closeScreen()
    {
        // A screen that is a scene of its own goes as a whole.
        if (scene_.get() != settingScene_.get())
            quitClient();
        else
            remove(windows_);
        settle();
        frames(kFramesAfterTap);
        // The references are weak, so one that still holds after the removal and the frames shows
        // that something keeps the closed window alive. The class is asked for only on failure,
        // when there is a node to ask.
        for (const auto& window : windows_)
            EXPECT_FALSE(window) << engine::classOf(*window) << " is still alive after it was closed";
    }

    std::string name_;
    ScreenRow row_;
    LogCapture log_;

    // Differs from `scene_` when the steps brought up a scene of their own, and `closeScreen` then
    // quits the client instead of removing windows.
    WeakRef<Node> settingScene_;
    WeakRef<Node> scene_;
    // What was there before the screen opened, what it added, and the modal layers that it began with.
    Nodes backdrop_;
    Nodes windows_;
    Nodes modals_;

    // Both this map and `tapped_` go by `nameOf`, and outlive the reopening of the screen and a
    // restart of the client.
    std::map<std::string, int> firstSeen_;
    std::set<std::string> tapped_;
    std::set<std::string> missingTexts_;
};

} // namespace

const std::map<std::string, std::string, std::less<>>& lackedElsewhere()
{
    static const std::map<std::string, std::string, std::less<>> rows = {
        {"items_popup_gem", "a gem in the bag"},
        {"items_popup_worn", "worn gear"},
        {"query_info_pet", "a pets' ranking"},
        {"farm_seed_picker", "seeds in the farm bag"},
        {"gang_members_chairman", "a guild"},
        {"gang_members_deputy", "a guild"},
        {"gang_members_member", "a guild"},
        {"gang_war", "a guild"},
        {"gang_applications", "a guild"},
        {"gang_appointment", "a guild"},
        {"gang_enemies", "a guild"},
        {"gang_enemy_picker", "a guild"},
        {"mail_attachments", "a mail with a gift"},
        {"dice_room_room", "a dice room"},
        {"dice_room_room_countdown", "a dice room"},
        {"dice_room_add_chips", "a dice room"},
        {"dice_room_room_chat", "a dice room"},
        {"pets_inheritance_priced", "a second pet"},
        {"pets_pet_list", "a second pet"},
        {"pets_release", "a second pet"},
        {"role_pet_skill_description", "a pet's learnt skill"},
        {"marriage_couple_task", "a partner"},
        {"marriage_ring", "a partner"},
        {"marriage_my_master", "a master"},
        {"market_put_chosen", "something to sell in the bag"},
        {"welfare_wheel_ten_turns", "the cost of ten spins in the bag"},
    };
    return rows;
}

namespace {

// Opens a row's screen in the stand-in's other world, which serves what a server of another world would: a role
// named in another script, a server of a short name, every count 0, no rankings, empty lists. It looks at the screen
// as a player would, and closes it with the client. A row whose steps need what that world lacks (a gang, a dice
// room, something in the bag) is skipped, with what stopped it.
class LookElsewhere : public ScreenTest {
public:
    LookElsewhere(std::string name, ScreenRow row) : name_(std::move(name)), row_(std::move(row))
    {
        chooseWorld(kOtherWorld);
    }

    void TestBody() override
    {
        enter(row_.setting);
        if (HasFatalFailure())
            return;
        // Reaching the screen and being listed are judged together: failed and listed skips,
        // failed and unlisted fails, reached and listed fails but still goes on to look at the
        // screen.
        const auto lacked = lackedElsewhere().find(name_);
        const std::string stop = open();
        if (!stop.empty() && lacked != lackedElsewhere().end())
            GTEST_SKIP() << "the " << kOtherWorld << " world lacks " << lacked->second << ": " << stop;
        if (!stop.empty()) {
            ADD_FAILURE() << "the steps do not reach the screen in the " << kOtherWorld << " world: " << stop
                          << "\nmend it, or, where that world truly lacks what they need, list the row in "
                             "lackedElsewhere";
            return;
        }
        if (lacked != lackedElsewhere().end())
            ADD_FAILURE() << "the steps reach the screen in the " << kOtherWorld << " world, which was listed as "
                          << "lacking " << lacked->second << ": take the row off lackedElsewhere";
        seconds(kOpeningSeconds);
        gatherMissingTexts(log_, missingTexts_);
        const Sight sight = lookAt(window(), *director().runningScene());
        reportFindings(fmt::format("{}findings/{}/", executableFolder(), kOtherWorld), name_, sight);
        EXPECT_THAT(engine::files::missing(), testing::IsEmpty()) << "the sample pack lacks these resources";
        EXPECT_THAT(missingTexts_, testing::IsEmpty()) << "the sample pack lacks these texts";
    }

    static constexpr char kOtherWorld[] = "empty";

private:
    // What kept the steps from their screen, or nothing.
    std::string open()
    {
        // Failures of the steps are caught here instead of failing the test, so that `TestBody`
        // can still choose to skip. The inner block ends the catching; assertions after it count
        // as usual.
        testing::TestPartResultArray failures;
        {
            const testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            row_.open.steps(*this);
            settle();
        }
        if (failures.size() > 0) {
            // The first failure is given as the reason. Its file name may be null, hence the "?".
            const testing::TestPartResult& first = failures.GetTestPartResult(0);
            return fmt::format("{}:{}: {}", first.file_name() ? first.file_name() : "?", first.line_number(),
                               first.message());
        }
        // A missing class is returned as a reason, not asserted, so that a listed row can be
        // skipped for it too.
        for (const std::string& screen : row_.open.screens) {
            if (findAll("class:" + screen).empty())
                return screen + " did not open";
        }
        return {};
    }

    std::string name_;
    ScreenRow row_;
    LogCapture log_;
    std::set<std::string> missingTexts_;
};

// Built on first use, so that a Catalogue at namespace scope in another source file can add rows
// whatever the order in which those files are initialised.
std::vector<ScreenRow>& allRows()
{
    static std::vector<ScreenRow> rows;
    return rows;
}

} // namespace

engine::Node* catalogueHost()
{
    return dialogLayer();
}

std::string screenName(const std::type_info& type)
{
    // The demangled name comes from malloc and has to go back through free. It is null on failure,
    // and then the raw name is used.
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    const std::string name = demangled ? demangled.get() : type.name();
    // Searches backwards from the first "<", so that a scope inside template arguments is not
    // taken for the class's own: "ui::List<a::B>" gives "List<a::B>". Without a "<" the whole name
    // is searched.
    const size_t scope = name.rfind("::", name.find('<'));
    return scope == name.npos ? name : name.substr(scope + 2);
}

const std::vector<ScreenRow>& Catalogue::rows()
{
    return allRows();
}

Catalogue::Catalogue(const std::string& feature, std::initializer_list<ScreenRow> rows)
{
    // For the feature "mail" a row "inbox" becomes "mail_inbox", in the shared list and in both
    // tests.
    for (const ScreenRow& row : rows) {
        const std::string name = feature + "_" + row.name;
        allRows().push_back(row);
        allRows().back().name = name;
        // The test is made only when its turn comes, after the initializer list is gone, so the
        // lambda holds copies of name and row. GoogleTest takes the fixture class from the
        // factory's return type, and tests of one suite have to agree on it; hence `ScreenTest*`.
        testing::RegisterTest("Screen", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                              [name, row]() -> ScreenTest* { return new Walk(name, row); });
        testing::RegisterTest("ScreenElsewhere", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                              [name, row]() -> ScreenTest* { return new LookElsewhere(name, row); });
    }
    // Passes on just the rows added by this call, the last ones in the list: with five there
    // before and two new, those at 5 and 6. It has to come after the loop.
    registerTheLongWalk({allRows().end() - static_cast<std::ptrdiff_t>(rows.size()), allRows().end()});
}
