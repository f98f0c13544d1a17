/*
 * Works out how often a synthesis rule can run with the material owned, lets the player pick a
 * number of runs, and sends the request. Setup reads the rule first, because the icons, the
 * buttons and the sentence all draw on the ids and counts taken from it. Minus, plus, maximum and
 * typed input each change the shared count and then call redraw, which copies it to the label, the
 * target's icon and the sentence. Confirming hands the target and the count to the synthesis
 * manager and closes the window.
 */
#include "dialogs/forge/DialogSynthetic.h"

#include "ControlExt/CCRichText.h"
#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Input.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/Numbers.h"
#include "gamebase/Text.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/items/VXGameMakeArticlesMgr.h"

#include <fmt/format.h>

using engine::Size;

namespace {

constexpr TextId kTimes{346};
constexpr TextId kSpend{580};
constexpr TextId kCost{473};
constexpr TextId kCombine{743};
constexpr TextId kTooFew{746};
constexpr TextId kMax{882};

constexpr Size kSize{390, 416};
constexpr int kDim = 125;
constexpr engine::Color kBlack{0, 0, 0};
// The mark-up in spliceRichTip repeats this colour as #7d0aff (125, 10, 255) and kYellow as
// #ffff00, so that a name looks the same on its plate and in the sentence. Change them together.
constexpr engine::Color kMaterialColor{125, 10, 255};
constexpr engine::Color kYellow{255, 255, 0};
constexpr engine::Color kTyped{240, 240, 15};
constexpr Size kNamePlate{120, 35};
// The buttons sit in a menu placed here, while the edit box sits on the panel itself.
// addCountControls therefore subtracts this point from kEditAt to put both on one row: 119 - 2 =
// 117 across and 122 - 85 = 37 up.
constexpr engine::Vec2 kControlsAt{2, 85};
constexpr engine::Vec2 kEditAt{119, 122};
// Minus and plus stand this far either side of the edit box, which fits between them.
constexpr float kStepHalfGap = 55;

// An article without a template gets an empty name, so the plates and the sentence are still
// built.
std::string nameOf(int articleId)
{
    const auto* definition = findTemplate(articleId);
    return definition ? definition->getName() : std::string();
}

} // namespace

DialogSynthetic* DialogSynthetic::create(int level, int materialId, int owned)
{
    auto* dialog = engine::make<DialogSynthetic>(level);
    return dialog->initSelf(materialId, owned) ? dialog : nullptr;
}

DialogSynthetic* DialogSynthetic::open(int level, int materialId, int owned)
{
    return ui::openDialog(create(level, materialId, owned));
}

bool DialogSynthetic::initSelf(int materialId, int owned)
{
    const auto* rule = VXGameMakeArticlesMgr::getInstance()->getSynthesisRuleByMaretial(materialId);
    // A rule that needs none of the material would divide by zero.
    if (!rule || rule->getNeedCount() <= 0)
        return false;
    // The rule is checked before the base window is set up, so a material that cannot be used
    // fails without building any of it.
    if (!DialogSetComm::initSelf(kSize, true))
        return false;
    setOpacity(kDim);
    targetId_ = rule->getTargetId();
    materialId_ = materialId;
    need_ = rule->getNeedCount();
    owned_ = owned;
    // Whole runs only: 17 owned at 5 a run gives 3, and the 2 left over stay unspent.
    max_ = owned / need_;
    // The window opens at the most that can be made. The lower bound keeps the count at 0 if the
    // number owned is negative.
    count_ = std::max(max_, 0);

    // Reads the ids, the number owned and the count, so the fields above must be set by now.
    addIcons();
    auto& panel = frame();
    auto* tipBox = ui::panel(panel, "commFrame/bg_act.png",
                             {.size = {kSize.width - 20, 78}, .at = {kSize.width / 2, 205}, .anchor = ui::kMiddle});
    // The sentence's white, green, purple, yellow and red read over a dark shadow on the tip box that many windows
    // share.
    tip_ = ui::richText(
        tipBox, "",
        {.size = 24, .box = {kSize.width - 40, 70}, .shadow = true, .at = {10, 74}, .anchor = ui::kTopLeft});

    auto* lower = ui::panel(panel, "commFrame/bg_act.png",
                            {.size = {kSize.width - 2, 85}, .at = {kSize.width / 2, 120}, .anchor = ui::kMiddle});
    ui::sprite(lower, "commFrame/light2.png",
               {.stretch = {lower->width(), 0}, .at = {lower->width() / 2, lower->height()}, .anchor = ui::kTop});
    addCountControls(panel);

    auto* menu = ui::menu(panel, {.size = Size{kSize.width, 60}, .at = {0, 10}});
    ui::button(menu, {.skin = ui::kBtn6,
                      .caption = text(kCombine),
                      .fontSize = 24,
                      .color = kBlack,
                      .at = {kSize.width / 2, 30},
                      .sound = ui::Sound::None,
                      .onTap = [this] { onClickSure(); }});
    // The sentence and the count label were created empty and get their first text here, once both
    // exist.
    redraw();
    return true;
}

void DialogSynthetic::addIcons()
{
    auto& panel = frame();
    const float middle = kSize.height - 110;
    ui::sprite(panel, "commFrame/arr2.png", {.at = {kSize.width / 2, middle}});
    // Here x is the centre line that an icon shares with its name plate. In a window 390 wide the
    // material stands at 195 - 110 = 85 and the target at 305.
    const auto side = [&](int articleId, int count, float x, engine::Color color) {
        auto* icon = CCArticleWithCount::create(articleId, count, "commFrame/bg_article.png", "shop/goldn.png");
        ui::add(panel, icon, {.at = {x - icon->width() / 2, middle - icon->height() / 2 + 15}});
        auto* plate = ui::panel(panel, "roleinfo/bg_name.png",
                                {.size = kNamePlate, .at = {x, middle - 45}, .anchor = ui::kMiddle});
        ui::label(plate, nameOf(articleId), {.size = 22, .color = color, .at = ui::kCentered, .anchor = ui::kMiddle});
        return icon;
    };
    side(materialId_, owned_, kSize.width / 2 - 110, kMaterialColor);
    // Only the target's icon is kept, because its number follows the chosen count. The material's
    // icon shows the number owned, which stays the same while the window is open.
    targetIcon_ = side(targetId_, count_, kSize.width / 2 + 110, kYellow);
}

void DialogSynthetic::addCountControls(engine::Node& panel)
{
    auto* menu = ui::menu(panel, {.size = Size{380, 75}, .at = kControlsAt});
    const float row = kEditAt.y - kControlsAt.y;
    // The tap handler outlives this call, so it holds its own copy of the member function pointer
    // instead of a reference to the parameter.
    const auto step = [&](std::string_view icon, float x, void (DialogSynthetic::*onTap)()) {
        auto* button = ui::button(
            menu,
            {.skin = ui::kBtn8, .size = {35, 35}, .at = {x, row}, .sound = ui::Sound::None, .onTap = [this, onTap] {
                 (this->*onTap)();
             }});
        ui::sprite(button, icon, {.at = ui::kCentered});
    };
    const float middle = kEditAt.x - kControlsAt.x;
    step("commBtn/sub.png", middle - kStepHalfGap, &DialogSynthetic::onClickMinus);
    step("commBtn/add.png", middle + kStepHalfGap, &DialogSynthetic::onClickPlus);
    ui::button(menu, {.skin = ui::kBtn6,
                      .caption = text(kMax),
                      .fontSize = 24,
                      .color = kBlack,
                      .at = {285, row},
                      .sound = ui::Sound::None,
                      .onTap = [this] { onClickMax(); }});

    auto* edit = ui::editBox(&panel, {.background = "commFrame/input2.png",
                                      .size = {75.4f, 27.3f},
                                      .fontSize = 22,
                                      .color = kTyped,
                                      .maxLength = 2,
                                      .numeric = true,
                                      .tag = kEditTag,
                                      .at = kEditAt,
                                      .anchor = ui::kMiddle});
    edit->setDelegate(this);
    // The label lies over the edit box and shows the accepted count, while the box only takes the
    // typing.
    countLabel_ = ui::label(&panel, "", {.size = 22, .at = edit->position(), .anchor = ui::kMiddle, .z = 2});
}

void DialogSynthetic::onClickMinus()
{
    ui::play(ui::Sound::Click);
    // Stops at 1 when something can be made; a count of 0 stays 0 instead of going negative.
    if (count_ >= 2)
        --count_;
    redraw();
}

void DialogSynthetic::onClickPlus()
{
    ui::play(ui::Sound::Click);
    if (count_ < max_)
        ++count_;
    redraw();
}

void DialogSynthetic::onClickMax()
{
    ui::play(ui::Sound::Click);
    // With too little material for one run the count is left at 0.
    if (max_ >= 1)
        count_ = max_;
    redraw();
}

void DialogSynthetic::editBoxTextChanged(engine::EditBox& box, const std::string& typed)
{
    // Empty text leaves the count alone, so emptying the box does not reset it.
    if (typed.empty())
        return;
    // With a maximum of 7, typing 0 gives 1 and typing 12 gives 7; with a maximum of 0, every
    // number gives 0.
    const int number = engine::leadingInt(typed);
    // Raised before it is capped, so that with nothing to combine the count stays 0, and never below it.
    count_ = std::max(std::min(std::max(number, 1), max_), 0);
    // The label above the box shows the result, so the typed digits are taken out from under it.
    box.setText("");
    redraw();
}

void DialogSynthetic::onClickSure()
{
    ui::play(ui::Sound::Click);
    // With nothing to make, the window stays open and only the tip appears.
    if (count_ < 1)
        return ui::tip(kTooFew);
    VXGameMakeArticlesMgr::getInstance()->reqSynthesis(targetId_, count_);
    close();
}

// Doubled braces are how fmt writes a literal brace, so {{c #00ff00}} reaches the rich text as {c
// #00ff00}. The arguments must keep the order of the single braces.
std::string DialogSynthetic::spliceRichTip() const
{
    const std::string material = nameOf(materialId_);
    const std::string target = nameOf(targetId_);
    // Too little for one run: the sentence names what a single run needs and makes, and ends with
    // the shortage in red. Otherwise it gives the totals for the chosen count, so 3 runs at 5 each
    // read as 15 spent and 3 made.
    if (owned_ < need_) {
        return fmt::format(
            " {{c #00ff00}}{} {{/c}}{}{{c #7d0aff}}{}{{/c}}, {} {{c #00ff00}}1 {{/c}}{}{{c #ffff00}}{}{{/c}},"
            "{{c #ff0000}}{}{{/c}}",
            need_, text(kTimes), material, text(kCombine), text(kTimes), target, text(kTooFew));
    }
    return fmt::format(
        "{}{} {{c #00ff00}}{} {{/c}}{}{{c #7d0aff}}{}{{/c}}, {} {{c #00ff00}}{} {{/c}}{}{{c #ffff00}}{}{{/c}}",
        text(kSpend), text(kCost), static_cast<long long>(count_) * need_, text(kTimes), material, text(kCombine),
        count_, text(kTimes), target);
}

void DialogSynthetic::redraw()
{
    if (countLabel_)
        countLabel_->setText(std::to_string(count_));
    if (targetIcon_)
        targetIcon_->setNum(count_, "shop/goldn.png");
    if (tip_)
        tip_->setText(spliceRichTip());
}
