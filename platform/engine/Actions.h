#pragma once

// The ready-made actions:
//     node->runAction(act::sequence({act::moveBy(0.3f, {0, 40}), act::call([this] { onRisen(); })}));
// An action dies with its node. A callback that reaches anything shorter-lived than that node captures a
// Ref or a WeakRef.

#include "engine/Action.h"

#include <functional>
#include <vector>

namespace engine::act {

// Relative moves add up with whatever else moves the node meanwhile.
Action* moveTo(float seconds, Vec2 position);
Action* moveBy(float seconds, Vec2 offset);
Action* jumpTo(float seconds, Vec2 position, float height, int jumps);
Action* jumpBy(float seconds, Vec2 offset, float height, int jumps);
Action* bezierTo(float seconds, Vec2 control1, Vec2 control2, Vec2 end);
Action* bezierBy(float seconds, Vec2 control1, Vec2 control2, Vec2 end);
// A cardinal spline through the points, with the same time for each stretch. Tension 1 goes straight.
Action* splineTo(float seconds, std::vector<Vec2> points, float tension);
Action* splineBy(float seconds, std::vector<Vec2> offsets, float tension);
Action* place(Vec2 position);

Action* scaleTo(float seconds, float scale);
Action* scaleTo(float seconds, float x, float y);
Action* scaleBy(float seconds, float factor);
Action* scaleBy(float seconds, float x, float y);
// Turns the shorter way.
Action* rotateTo(float seconds, float degrees);
Action* rotateBy(float seconds, float degrees);

// From 0 to 255 and from 255 to 0, whatever the opacity was.
Action* fadeIn(float seconds);
Action* fadeOut(float seconds);
Action* fadeTo(float seconds, int opacity);
Action* tintTo(float seconds, Color color);
Action* tintBy(float seconds, int red, int green, int blue);
// Leaves the node as visible as it found it.
Action* blink(float seconds, int blinks);
Action* show();
Action* hide();

Action* delay(float seconds);
Action* call(std::function<void()> callback);
// Hands over the node that runs the action.
Action* call(std::function<void(Node&)> callback);
Action* removeSelf(bool cleanUp = true);
// Calls `step` every frame with the progress from 0 to exactly 1.
Action* tween(float seconds, std::function<void(Node&, float)> step);

// Null parts are left out.
Action* sequence(const std::vector<Action*>& parts);
Action* spawn(const std::vector<Action*>& parts);
// An action that takes next to no time (under a millisecond) is played once by `repeat`, whatever the count, and once
// a frame by `repeatForever`.
Action* repeat(Action* action, int times);
Action* repeatForever(Action* action);
Action* easeExponentialIn(Action* action);

} // namespace engine::act
