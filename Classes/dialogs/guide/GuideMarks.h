#pragma once

// What a guide draws on the screen.

#include "engine/Node.h"

#include <string_view>

struct VXGameGuideGroup;
struct GuideScript;

// Makes a node shrink a little and grow back, for ever.
void pulseForGuide(engine::Node& node);

// Four pulsing corner marks around a target; anchored at its middle.
class CCGuideNode : public engine::Node {
public:
    static CCGuideNode* create(engine::Size size);
    bool initSelf(engine::Size size);
};

// A speech bubble that places itself beside a target: to its right or left by the sign of the offset's x, or else above
// or below it.
class CCGuideTip : public engine::Node {
public:
    static CCGuideTip* create(std::string_view text, engine::Vec2 offset, engine::Vec2 targetCenter,
                              engine::Size targetSize);
    bool initSelf(std::string_view text, engine::Vec2 offset, engine::Vec2 targetCenter, engine::Size targetSize);
};

// A finger that shows three times how to drag from one slot of the formation to another. It then removes itself, so
// its owner keeps it in a WeakRef.
class CCBattleAreaGuide : public engine::Node {
public:
    ~CCBattleAreaGuide() override;
    // Null when the group's first step has no tip part.
    static CCBattleAreaGuide* create(const VXGameGuideGroup* group, engine::Rect source, engine::Rect destination);
    static CCBattleAreaGuide* create(const GuideScript& script, engine::Rect source, engine::Rect destination);
    bool initSelf(const GuideScript& script, engine::Rect source, engine::Rect destination);

    void finishCallBack();
};
