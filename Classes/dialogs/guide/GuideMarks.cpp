/*
 * Builds the marks of a guide from pictures and repeating actions. The corner marks pulse around a
 * target's middle, and the bubble works out its side, its pointer and its place from the target
 * and an offset. The drag demonstration puts the two together, sends the marks and a finger from
 * slot to slot, and takes itself down when the finger has finished.
 */
#include "dialogs/guide/GuideMarks.h"

#include "ControlExt/ui/Basics.h"
#include "dialogs/guide/GuideStep.h"
#include "engine/Actions.h"
#include "engine/Log.h"

namespace act = engine::act;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

constexpr float kPulseScale = 0.9f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kCornerInset = 10;
// How far the pointer reaches into the bubble.
constexpr float kPointerOverlap = 15;
constexpr int kDemonstrations = 3;

// Where a bubble stands.
struct Side {
    Vec2 direction; // From the target to the bubble.
    Vec2 anchor;    // The point of the bubble that faces the target.
    float pointerRotation;
};

// The x of the offset decides before the y, so (5, -20) goes to the right. With both at 0 the
// bubble stands below.
Side sideFor(Vec2 offset)
{
    if (offset.x > 0)
        return {{1, 0}, ui::kLeft, 90};
    if (offset.x < 0)
        return {{-1, 0}, ui::kRight, -90};
    if (offset.y > 0)
        return {{0, 1}, ui::kBottom, 0};
    return {{0, -1}, ui::kTop, 180};
}

// One showing of the drag; `there` takes a second and `back` a tenth.
engine::Action* dragOnce(engine::Action* there, engine::Action* back)
{
    return act::sequence({act::delay(0.5f), there, act::delay(0.5f), back});
}

} // namespace

// Each `scaleBy` multiplies the scale, and 0.9 times 1 / 0.9 is 1, so the node is back at its own
// size after each second and does not drift.
void pulseForGuide(engine::Node& node)
{
    node.runAction(act::repeatForever(
        act::sequence({act::scaleBy(kPulseSeconds, kPulseScale), act::scaleBy(kPulseSeconds, 1 / kPulseScale)})));
}

CCGuideNode* CCGuideNode::create(Size size)
{
    auto* node = engine::make<CCGuideNode>();
    return node->initSelf(size) ? node : nullptr;
}

bool CCGuideNode::initSelf(Size size)
{
    setSize(size);
    // Keeps the middle in place while the node pulses.
    setAnchor(ui::kMiddle);
    const float right = size.width - kCornerInset;
    const float top = size.height - kCornerInset;
    // One picture serves all four corners: it fits the upper right unturned. For a target of 80 by
    // 60 the marks stand at x 10 and 70 and at y 10 and 50.
    const std::pair<float, Vec2> corners[] = {{270, {kCornerInset, top}},
                                              {0, {right, top}},
                                              {90, {right, kCornerInset}},
                                              {180, {kCornerInset, kCornerInset}}};
    for (const auto& [rotation, at] : corners)
        ui::sprite(this, "comm/guide.png", {.rotation = rotation, .at = at});
    pulseForGuide(*this);
    return true;
}

CCGuideTip* CCGuideTip::create(std::string_view text, Vec2 offset, Vec2 targetCenter, Size targetSize)
{
    auto* tip = engine::make<CCGuideTip>();
    return tip->initSelf(text, offset, targetCenter, targetSize) ? tip : nullptr;
}

bool CCGuideTip::initSelf(std::string_view text, Vec2 offset, Vec2 targetCenter, Size targetSize)
{
    // Laid out first, since the bubble takes its size from the words: 180 by 35 gives a bubble of
    // 226 by 81.
    auto* words = ui::richText(nullptr, text, {.size = 18, .box = {180, 35}, .spacing = 2});
    setSize(words->size() + Size{46, 46});
    auto* bubble =
        ui::panel(this, "comm/guidebg.png",
                  {.size = size(), .source = {0, 0, 116, 62}, .insets = {49, 27, 23, 8}, .at = ui::kCentered});
    ui::place(bubble, words, {.at = ui::kCentered});

    const auto [direction, anchor, pointerRotation] = sideFor(offset);
    auto* pointer = ui::sprite(this, "comm/guidept.png", {.rotation = pointerRotation});
    const float length = pointer->height();
    // Starts from the edge that faces the target and shifts the pointer until 15 of its length
    // lies inside. For a length of 40 the shift is 15 - 20 = -5, so 25 sticks out towards the
    // target.
    pointer->setPosition(Vec2{anchor.x * width(), anchor.y * height()} + direction * (kPointerOverlap - length / 2));

    // The offset has the sign of the direction, so it widens the gap. A target 80 wide with an
    // offset of (10, 0) gives 40 + 10 = 50, and a pointer of length 40 then puts the bubble's edge
    // 90 from the target's middle.
    const Vec2 gap = offset.x != 0 ? Vec2{direction.x * targetSize.width / 2 + offset.x, 0}
                                   : Vec2{0, direction.y * targetSize.height / 2 + offset.y};
    // The position now means the point that faces the target, so longer words grow away from it.
    setAnchor(anchor);
    setPosition(targetCenter + gap + direction * length);
    return true;
}

CCBattleAreaGuide::~CCBattleAreaGuide()
{
    engine::log("CCBattleAreaGuide::~CCBattleAreaGuide------------------------------------");
}

CCBattleAreaGuide* CCBattleAreaGuide::create(const VXGameGuideGroup* group, Rect source, Rect destination)
{
    return group ? create(GuideScript::of(*group), source, destination) : nullptr;
}

CCBattleAreaGuide* CCBattleAreaGuide::create(const GuideScript& script, Rect source, Rect destination)
{
    auto* hint = engine::make<CCBattleAreaGuide>();
    return hint->initSelf(script, source, destination) ? hint : nullptr;
}

bool CCBattleAreaGuide::initSelf(const GuideScript& script, Rect source, Rect destination)
{
    // Reported first, so a script without a usable tip counts as done although nothing is shown.
    script.reportFinished();
    const auto tip = script.steps.empty() ? std::nullopt : GuideStep::parse(script.steps.front()).tip;
    if (!tip)
        return false;

    const Vec2 from = source.center();
    const Vec2 to = destination.center();
    auto* marks = ui::add(this, CCGuideNode::create(source.size()), {.at = from});
    if (!tip->text.empty())
        addChild(CCGuideTip::create(tip->text, tip->offset, from, source.size()));
    auto* finger = ui::sprite(this, "comm/guide_finger.png", {.at = from, .anchor = ui::kTopLeft});

    // Lets the marks grow to the width of the slot they reach, by 1.5 from 60 to 90 for example. A
    // source without width keeps the scale at 1 instead of dividing by zero.
    const float growth = source.width > 0 ? destination.width / source.width : 1;
    marks->runAction(act::repeatForever(dragOnce(act::spawn({act::moveTo(1, to), act::scaleTo(1, growth)}),
                                                 act::spawn({act::moveTo(0.1f, from), act::scaleTo(0.1f, 1)}))));
    // One showing lasts 0.5 + 1 + 0.5 + 0.1 = 2.1 seconds, so the callback comes after about 6.3.
    // It also ends the marks, whose own action has no end.
    finger->runAction(
        act::sequence({act::repeat(dragOnce(act::moveTo(1, to), act::moveTo(0.1f, from)), kDemonstrations),
                       act::call([this] { finishCallBack(); })}));
    return true;
}

void CCBattleAreaGuide::finishCallBack()
{
    // The call comes from an action of the finger, a child of this node. Leaving the parent can
    // drop the last reference while that action still runs.
    engine::keepForFrame(this);
    stopAllActions();
    removeFromParent();
}
