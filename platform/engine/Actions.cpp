// The actions that change one thing about a node.

#include "engine/Actions.h"

#include <algorithm>

namespace engine::act {
namespace {

using Step = std::function<void(Node&, float)>;
using Begin = std::function<Step(Node&)>;
using Opposite = std::function<Action*()>;
using Path = std::function<Vec2(float)>;

// `begin` looks at the node when the action starts and gives the step for that run.
class Change : public IntervalAction {
public:
    Change(float seconds, Begin begin, Opposite opposite)
        : IntervalAction(seconds), begin_(std::move(begin)), opposite_(std::move(opposite))
    {
    }

    // Without an opposite the action is its own, so in a reversed sequence it plays forwards
    // again.
    Action* reverse() override { return opposite_ ? opposite_() : this; }

private:
    // Made anew for each start, so a repeated action measures from where the node stands then. The
    // shared pointer lets `update` hold on to the step it is running.
    void begin() override { step_ = std::make_shared<Step>(begin_(target())); }
    void update(float progress) override
    {
        // A callback may run this very action again, which replaces the step.
        const auto step = step_;
        (*step)(target(), progress);
    }

    Begin begin_;
    Opposite opposite_;
    std::shared_ptr<Step> step_;
};

Action* change(float seconds, Begin begin, Opposite opposite = {})
{
    return make<Change>(seconds, std::move(begin), std::move(opposite));
}

// For steps that do not depend on the node's state at the start.
Action* fixedChange(float seconds, Step step, Opposite opposite)
{
    Begin begin = [step = std::move(step)](Node&) { return step; };
    return change(seconds, std::move(begin), std::move(opposite));
}

// Follows the positions of the path that `pathFrom` lays from the node's starting point.
Action* follow(float seconds, std::function<Path(Vec2)> pathFrom)
{
    // The positions are absolute, so the node is put on the path at each step, and what else moved
    // it in the meantime is lost.
    return change(seconds, [pathFrom = std::move(pathFrom)](Node& node) -> Step {
        return [path = pathFrom(node.position())](Node& node, float t) { node.setPosition(path(t)); };
    });
}

// Follows the offsets of `path`, on top of any other movement.
Action* displace(float seconds, Path path)
{
    Begin begin = [path](Node& node) -> Step {
        return [path, origin = node.position(), last = node.position()](Node& node, float t) mutable {
            // Whatever moved the node since the last step is added to the origin. From 10, an
            // offset of 5 puts it at 15; if something else then moves it to 18, the origin becomes
            // 13, and an offset of 6 gives 19. Two displacements therefore add up.
            origin += node.position() - last;
            last = origin + path(t);
            node.setPosition(last);
        };
    };
    // Runs the path from its end, shifted to begin at zero. For a line to 100, a quarter of the
    // way gives 75 - 100 = -25, and the end gives -100.
    Opposite backwards = [=] { return displace(seconds, [path](float t) { return path(1 - t) - path(1); }); };
    return change(seconds, std::move(begin), std::move(backwards));
}

Path line(Vec2 from, Vec2 to)
{
    return [=](float t) { return mix(from, to, t); };
}

Path hops(Vec2 from, Vec2 to, float height, int jumps)
{
    return [=](float t) {
        // The phase runs from 0 to 1 within each jump. The parabola is 0 at both ends and reaches
        // `height` at 0.5, so two jumps peak at t = 0.25 and 0.75. At t = 1 the phase is 0 again
        // and the node lands exactly on `to`.
        const float phase = std::fmod(t * jumps, 1.f);
        return mix(from, to, t) + Vec2{0, 4 * height * phase * (1 - phase)};
    };
}

Path bezier(Vec2 from, Vec2 control1, Vec2 control2, Vec2 to)
{
    return [=](float t) {
        // De Casteljau's construction: the four points are mixed pairwise into three, then two,
        // then one. `middle` is used twice, so it is worked out once.
        const Vec2 middle = mix(control1, control2, t);
        return mix(mix(mix(from, control1, t), middle, t), mix(middle, mix(control2, to, t), t), t);
    };
}

// Each stretch is the Bézier curve whose end tangents point from the point before to the point after.
Path spline(std::vector<Vec2> points, float tension)
{
    // `points` must not be empty; `splineTo` and `splineBy` see to that. A tension of 0 gives a
    // Catmull-Rom curve, while 1 makes `reach` 0 and the stretches straight.
    return [points = std::move(points), reach = (1 - tension) / 6](float t) {
        const int last = static_cast<int>(points.size()) - 1;
        // With four points, t = 0.5 gives 1.5: stretch 1, half way along. At t = 1 the stretch is
        // the last point itself, and the curve is read at 0, which is that point.
        const int stretch = std::min(static_cast<int>(t * last), last);
        // Past either end the end point is repeated, so that the first and last stretches have
        // neighbours too.
        const auto at = [&](int step) { return points[std::clamp(stretch + step, 0, last)]; };
        const Vec2 leaving = at(0) + (at(1) - at(-1)) * reach;
        const Vec2 arriving = at(1) - (at(2) - at(0)) * reach;
        return bezier(at(0), leaving, arriving, at(1))(t * last - stretch);
    };
}

// Reads the scale when it is called, so it belongs inside a Begin, not where the action is built.
Step scaling(const Node& node, Vec2 to)
{
    return [path = line({node.scaleX(), node.scaleY()}, to)](Node& node, float t) {
        const auto [x, y] = path(t);
        node.setScale(x, y);
    };
}

Step turning(float from, float to)
{
    return [=](Node& node, float t) { node.setRotation(std::lerp(from, to, t)); };
}

int mixChannel(int from, int to, float t)
{
    // The target may lie outside the range of a channel. From 200 to 300 the value climbs to 255 a
    // little after half time and stays there.
    return std::clamp(static_cast<int>(std::lround(from + (to - from) * t)), 0, 255);
}

Step fading(int from, int to)
{
    return [=](Node& node, float t) { node.setOpacity(mixChannel(from, to, t)); };
}

Step tinting(Color from, int red, int green, int blue)
{
    return [=](Node& node, float t) {
        node.setColor({mixChannel(from.r, red, t), mixChannel(from.g, green, t), mixChannel(from.b, blue, t)});
    };
}

Step showing(bool visible)
{
    return [=](Node& node, float) { node.setVisible(visible); };
}

} // namespace

Action* moveTo(float seconds, Vec2 position)
{
    return follow(seconds, [=](Vec2 from) { return line(from, position); });
}

Action* moveBy(float seconds, Vec2 offset)
{
    return displace(seconds, line({}, offset));
}

Action* jumpTo(float seconds, Vec2 position, float height, int jumps)
{
    return follow(seconds, [=](Vec2 from) { return hops(from, position, height, jumps); });
}

Action* jumpBy(float seconds, Vec2 offset, float height, int jumps)
{
    return displace(seconds, hops({}, offset, height, jumps));
}

Action* bezierTo(float seconds, Vec2 control1, Vec2 control2, Vec2 end)
{
    return follow(seconds, [=](Vec2 from) { return bezier(from, control1, control2, end); });
}

Action* bezierBy(float seconds, Vec2 control1, Vec2 control2, Vec2 end)
{
    return displace(seconds, bezier({}, control1, control2, end));
}

Action* splineTo(float seconds, std::vector<Vec2> points, float tension)
{
    // A spline needs a point. An empty list waits instead, so that a sequence around it keeps its
    // timing.
    if (points.empty())
        return delay(seconds);
    // The starting point is ignored: the path begins at the first of `points`, and a node that
    // stands elsewhere jumps there.
    return follow(seconds, [path = spline(std::move(points), tension)](Vec2) { return path; });
}

Action* splineBy(float seconds, std::vector<Vec2> offsets, float tension)
{
    // The offsets count from where the node starts, not from one another, and the first applies
    // from the beginning.
    return offsets.empty() ? delay(seconds) : displace(seconds, spline(std::move(offsets), tension));
}

Action* place(Vec2 position)
{
    // An action of no duration ends in its first step, which has progress 1, so the node goes
    // straight to the position.
    return moveTo(0, position);
}

Action* scaleTo(float seconds, float scale)
{
    return scaleTo(seconds, scale, scale);
}

Action* scaleTo(float seconds, float x, float y)
{
    return change(seconds, [=](Node& node) { return scaling(node, {x, y}); });
}

Action* scaleBy(float seconds, float factor)
{
    return scaleBy(seconds, factor, factor);
}

Action* scaleBy(float seconds, float x, float y)
{
    // The goal is worked out at the start of each run, so repeating a doubling gives 2, 4, 8 times
    // the scale.
    Begin begin = [=](Node& node) { return scaling(node, {node.scaleX() * x, node.scaleY() * y}); };
    // The opposite of doubling is halving. A factor of 0 has no inverse, so on that axis the
    // opposite changes nothing.
    return change(seconds, std::move(begin), [=] { return scaleBy(seconds, x != 0 ? 1 / x : 1, y != 0 ? 1 / y : 1); });
}

Action* rotateTo(float seconds, float degrees)
{
    return change(seconds, [=](Node& node) {
        // Whole turns are dropped first: 450 counts as 90, and the sign is kept.
        const float from = std::fmod(node.rotation(), 360.f);
        const float turn = degrees - from;
        // Takes the shorter way round. From 10 to 350 would be a turn of 340, so it goes to -10
        // instead; from 350 to 10 it goes on to 370.
        return turning(from, std::abs(turn) > 180 ? degrees - std::copysign(360.f, turn) : degrees);
    });
}

Action* rotateBy(float seconds, float degrees)
{
    // Nothing is wrapped here, so 720 degrees makes two full turns.
    Begin begin = [=](Node& node) { return turning(node.rotation(), node.rotation() + degrees); };
    return change(seconds, std::move(begin), [=] { return rotateBy(seconds, -degrees); });
}

Action* fadeIn(float seconds)
{
    // Starts from 0 whatever the node's opacity is. The opposite is built only on request;
    // otherwise the two fades would create each other without end.
    return fixedChange(seconds, fading(0, 255), [=] { return fadeOut(seconds); });
}

Action* fadeOut(float seconds)
{
    return fixedChange(seconds, fading(255, 0), [=] { return fadeIn(seconds); });
}

Action* fadeTo(float seconds, int opacity)
{
    // Unlike `fadeIn` and `fadeOut`, starts from the opacity that the node has.
    return change(seconds, [=](Node& node) { return fading(node.opacity(), std::clamp(opacity, 0, 255)); });
}

Action* tintTo(float seconds, Color color)
{
    return change(seconds, [=](Node& node) { return tinting(node.color(), color.r, color.g, color.b); });
}

Action* tintBy(float seconds, int red, int green, int blue)
{
    Begin begin = [=](Node& node) {
        const Color from = node.color();
        // The sums may leave the range of a channel; `mixChannel` limits what the node is given.
        return tinting(from, from.r + red, from.g + green, from.b + blue);
    };
    return change(seconds, std::move(begin), [=] { return tintBy(seconds, -red, -green, -blue); });
}

Action* blink(float seconds, int blinks)
{
    return change(seconds, [=](Node& node) -> Step {
        return [blinks, wasVisible = node.isVisible()](Node& node, float t) {
            // Each blink is hidden for its first half and visible for the second. Two blinks show
            // the node from t = 0.25 to 0.5 and again after 0.75. The last step restores the
            // visibility found at the start.
            node.setVisible(t < 1 ? std::fmod(t * blinks, 1.f) > 0.5f : wasVisible);
        };
    });
}

Action* show()
{
    // `hide` is passed as a function, not called, so the pair can refer to each other.
    return fixedChange(0, showing(true), hide);
}

Action* hide()
{
    return fixedChange(0, showing(false), show);
}

Action* delay(float seconds)
{
    // Its own opposite, so a reversed sequence keeps its pauses.
    return tween(seconds, [](Node&, float) {});
}

Action* call(std::function<void()> callback)
{
    // With no duration there is a single step, so the callback runs once per run of the action.
    return tween(0, [callback = std::move(callback)](Node&, float) { callback(); });
}

Action* call(std::function<void(Node&)> callback)
{
    return tween(0, [callback = std::move(callback)](Node& node, float) { callback(node); });
}

Action* removeSelf(bool cleanUp)
{
    // The lambda takes a Node, which selects the second form of `call`.
    return call([=](Node& node) { node.removeFromParent(cleanUp); });
}

Action* tween(float seconds, std::function<void(Node&, float)> step)
{
    // No opposite is given, so reversing a tween or a `call` yields the same action: a callback in
    // a reversed sequence runs again rather than being undone.
    return fixedChange(seconds, std::move(step), {});
}

} // namespace engine::act
