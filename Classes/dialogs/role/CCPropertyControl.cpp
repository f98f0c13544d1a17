/*
 * Lays out fight attributes as rows of a label and a framed value under two caption bars. The
 * attribute index ties the parts together: it picks the label text, the value in the span, how
 * that value is written and the tag of its frame. The role or pet panel fills in its values while
 * it builds the rows, and when it follows the role it tags the frames so that a later notice can
 * find them and rewrite their text. The mount panel starts with empty frames, which changeAttr
 * fills and clearAttr empties.
 */
#include "dialogs/role/CCPropertyControl.h"

#include "ControlExt/CCNodeClip.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/role/DialogTitle.h"
#include "dialogs/role/RoleFrames.h"
#include "gamebase/GamePlayerAchieve.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/achieve/VXGamePlayerAchieve.h"
#include "logic/rides/VXGameRide.h"

#include <fmt/format.h>

using engine::Node;
using engine::Size;

namespace {

// Label texts follow the attribute order from this id on, so index 0 takes text 7 and index 12
// takes text 19.
constexpr TextId kFirstLabel{7};
constexpr TextId kMagicAttack{74};
constexpr TextId kTitle{879};
constexpr TextId kNoTitleText{344};
constexpr TextId kMountShare{997};

constexpr engine::Color kLabelColor{107, 58, 18};
constexpr engine::Color kValueColor{255, 242, 214};
constexpr Size kValueFrame{221, 26};
constexpr int kHp = 0;
constexpr int kSp = 1;
constexpr int kPhysicalAttack = 3;
constexpr int kMagicAttackIndex = 4;
// Indexes below this one are plain numbers; from here up to 12 they are rates, counted in
// hundredths of a percent.
constexpr int kFirstRate = 7;
constexpr int kAttributeCount = 13;
constexpr float kCaptionStep = 27;
constexpr float kLabelX = 50;
constexpr float kFrameX = 170;

// The frame that both panels share.
void addFrame(Node& panel)
{
    const auto size = panel.size();
    ui::panel(panel, "commFrame/bg_bottom.png", {.size = size - Size{5, 5}, .at = ui::kCentered});
    role::addCornerFlowers(panel);
    ui::panel(panel, "commFrame/main_bg_5.png", {.size = size, .at = ui::kCentered});
}

// A caption bar whose top lies at `top`.
void addCaptionBar(Node& panel, float top, std::string_view caption)
{
    auto* bar = ui::sprite(panel, "roleinfo/titlebg.png", {.at = {panel.width() / 2, top}, .anchor = ui::kTop});
    ui::sprite(bar, caption, {.at = ui::kCentered});
}

// The label and the value frame of one row, on the line `y`. Returns the frame.
Node* addRow(Node& panel, std::string_view label, float y)
{
    ui::label(panel, label, {.color = kLabelColor, .at = {kLabelX, y}, .anchor = ui::kLeft});
    return ui::panel(panel, "roleinfo/levelbg.png", {.size = kValueFrame, .at = {kFrameX, y}, .anchor = ui::kLeft});
}

void addValue(Node& frame, const std::string& value, int tag)
{
    ui::label(frame, value, {.color = kValueColor, .tag = tag, .at = {5, frame.height() / 2}, .anchor = ui::kLeft});
}

} // namespace

std::string CCPropertyControl::valueText(int index, int value)
{
    // Zero and negative values end here for plain attributes and rates alike.
    if (value <= 0)
        return "0%";
    if (index < kFirstRate)
        return fmt::format("{}", value);
    // A rate of 1250 reads "1250(12.50%)"; dividing by 100.0 rather than 100 keeps the decimals.
    return fmt::format("{}({:.2f}%)", value, value / 100.0);
}

CCPropertyControl* CCPropertyControl::create(int attackType, const VXGameFightAttrSpan& span, Size size, int titleId,
                                             int level, bool follow)
{
    auto* control = engine::make<CCPropertyControl>();
    return control->initControl(attackType, span, size, titleId, level, follow) ? control : nullptr;
}

bool CCPropertyControl::isHidden(int index) const
{
    // Attribute 1 gets no row, and one of the two attacks is dropped, which leaves 5 + 6 = 11
    // rows. An attackType other than 0 or 1 would keep both attacks and make 12, one more than the
    // step in initControl reckons with.
    return index == kSp || (attackType_ == 1 && index == kPhysicalAttack) ||
           (attackType_ == 0 && index == kMagicAttackIndex);
}

bool CCPropertyControl::initControl(int attackType, const VXGameFightAttrSpan& span, Size size, int titleId, int level,
                                    bool follow)
{
    level_ = level;
    attackType_ = attackType;
    follow_ = follow;
    setSize(size);
    // Title changes matter only where the title line has its button; with level 0 the panel keeps
    // the title it was built with.
    if (titleId != 0 && level != 0) {
        if (auto* achieve = findRoleData<VXGamePlayerAchieve>())
            titleObserver_ = achieve->appendObserver(MakeDelegate(this, &CCPropertyControl::onUseTitleCallBack));
    }
    if (follow)
        roleObserver_ = ownRole().appendObserver(MakeDelegate(this, &CCPropertyControl::onAttrCallBack));

    addFrame(*this);
    // Shares the remaining height among 11 rows. Without a title, 3 above, two caption steps of 27
    // and 3 below make 60, so a height of 500 gives rows of 40. The title line takes a further 87.
    const float step = titleId != 0 ? (size.height - 87 - 60) / 11 : (size.height - 58 - 2) / 11;
    float cursor = titleId != 0 ? addTitleLine(titleId) - 30 : size.height - 3;

    // The cursor is captured by reference and moves down with each bar and row, so the second
    // section starts where the first ended.
    const auto section = [&](std::string_view caption, int first, int last) {
        addCaptionBar(*this, cursor, caption);
        cursor -= kCaptionStep;
        for (int index = first; index <= last; ++index) {
            if (isHidden(index))
                continue;
            auto* frame = addRow(*this, text(kFirstLabel + index), cursor - step / 2);
            cursor -= step;
            if (follow)
                frame->setTag(index);
            addValue(*frame, valueText(index, span.getFightAttr(index)), kValueTag);
        }
    };
    section("roleinfo/jjsx.png", kHp, kFirstRate - 1);
    section("roleinfo/tssx.png", kFirstRate, kAttributeCount - 1);
    return true;
}

float CCPropertyControl::addTitleLine(int titleId)
{
    auto* bar = ui::sprite(this, "roleinfo/titlebg.png", {.at = {width() / 2, height()}, .anchor = ui::kTop});
    ui::sprite(bar, "roleinfo/ch.png", {.at = ui::kCentered});
    titleY_ = height() - bar->height() - 30;
    ui::label(this, text(kTitle), {.color = kLabelColor, .at = {kLabelX, titleY_}, .anchor = ui::kLeft});
    auto* clip = CCNodeClip::create();
    clip->setSize({205, 60});
    // The clip stays and only its children change, so showTitle can swap the title without
    // rebuilding the line. It has to exist before showTitle runs.
    titleClip_ = ui::add(this, clip, {.at = {130, titleY_}, .anchor = ui::kLeft});
    showTitle(titleId);
    if (level_ != 0) {
        ui::controlButton(this, {.skin = {"roleinfo/btnn.png", "roleinfo/btns.png"},
                                 .size = {40, 40},
                                 .at = {370, titleY_},
                                 .priority = ui::levelPriority(level_) - 1,
                                 .sound = ui::Sound::Click,
                                 .onTap = [this] { onClickChangeTitleButton(); }});
    }
    return titleY_;
}

void CCPropertyControl::showTitle(int titleId)
{
    titleClip_->removeAllChildren();
    const auto* achieve = findRoleData<VXGamePlayerAchieve>();
    // Missing achievement data and an id that finds no title both end in the text shown instead of
    // a picture.
    const auto* title = achieve ? achieve->getTitleItem(titleId) : nullptr;
    if (title)
        ui::sprite(titleClip_, fmt::format("achieve/t/{}.png", title->getTitleImage()), {.at = ui::kCentered});
    else
        ui::label(titleClip_, text(kNoTitleText),
                  {.size = 24, .color = kLabelColor, .at = ui::kCentered, .anchor = ui::kMiddle});
}

void CCPropertyControl::onClickChangeTitleButton()
{
    DialogTitle::open(level_ + 1);
}

bool CCPropertyControl::onUseTitleCallBack(const AchieveEvent& event)
{
    // The wait is closed before the kind and result are looked at, so a refused change does not
    // leave it open.
    ui::closeWait();
    if (event.kind == AchieveEvent::kTitleSet && event.result == 0 && titleClip_)
        showTitle(event.value);
    return true;
}

bool CCPropertyControl::onAttrCallBack(const VXGamePlayer& role)
{
    const auto& span = role.getFightSpan();
    for (int index = 0; index < kAttributeCount; ++index) {
        if (index == kSp)
            continue;
        // Attributes that isHidden left out have no tagged frame, so they are passed over here.
        auto* frame = childByTag(index);
        auto* value = frame ? frame->childByTag<engine::Label>(kValueTag) : nullptr;
        if (value)
            value->setText(valueText(index, span.getFightAttr(index)));
    }
    return true;
}

CCRidePropertyControl* CCRidePropertyControl::create(Size size)
{
    auto* control = engine::make<CCRidePropertyControl>();
    control->initControl(size);
    return control;
}

void CCRidePropertyControl::initControl(Size size)
{
    setSize(size);
    addFrame(*this);
    // The same reckoning as for a panel without a title: the 5 and 6 rows listed below use up the
    // 11 steps.
    const float step = (size.height - 58 - 2) / 11;
    float cursor = size.height - 3;
    const auto rows = [&](std::string_view caption, std::initializer_list<int> indexes) {
        addCaptionBar(*this, cursor, caption);
        cursor -= kCaptionStep;
        for (const int index : indexes) {
            const std::string label =
                index == kMagicAttackIndex ? fmt::format("{}：", text(kMagicAttack)) : text(kFirstLabel + index);
            addRow(*this, label, cursor - step / 2)->setTag(kFirstFrameTag + index);
            cursor -= step;
        }
    };
    rows("roleinfo/jjsx.png", {0, 2, 4, 5, 6});
    rows("roleinfo/tssx.png", {7, 8, 9, 10, 11, 12});
}

void CCRidePropertyControl::changeAttr(const VXGameRideItemInfo& ride)
{
    for (int index = 0; index < kAttributeCount; ++index) {
        auto* frame = index == kSp || index == kPhysicalAttack ? nullptr : childByTag(kFirstFrameTag + index);
        if (!frame)
            continue;
        // The old label goes first, as otherwise the next mount's value would be drawn over it.
        frame->removeChildByTag(kValueTag);
        // A fixed value of 120 and a percentage of 500 give " +120 (", the kMountShare text, then
        // "+5%)".
        const std::string value = fmt::format(" +{} ({}+{}%)", ride.fixSpan.getFightAttr(index), text(kMountShare),
                                              ride.percentSpan.getFightAttr(index) / 100);
        ui::label(frame, value, {.tag = kValueTag, .at = {5, frame->height() / 2}, .anchor = ui::kLeft});
    }
}

void CCRidePropertyControl::clearAttr()
{
    // The children include caption bars and labels, which hold no child with this tag. The frames
    // themselves stay with their tags, ready for the next changeAttr.
    for (const auto& frame : children())
        frame->removeChildByTag(kValueTag);
}
