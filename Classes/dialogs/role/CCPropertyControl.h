#pragma once

// Fight attributes in two sections, the plain values under "roleinfo/jjsx.png" and the rates under "roleinfo/tssx.png".
// `CCPropertyControl` shows those of the role or of a pet; for the role also the worn title, with a button that opens
// the titles, and it can follow the role's changes. `CCRidePropertyControl` shows what the chosen mount adds.

#include "engine/Node.h"
#include "gamebase/Observers.h"
#include "gamebase/VXGameFightAttrSpan.h"

struct AchieveEvent;
struct VXGameRideItemInfo;
class VXGamePlayer;

class CCPropertyControl : public engine::Node {
public:
    static constexpr int kValueTag = 10000;
    static constexpr int kNoTitle = -1;

    // `attackType` 1 hides physical attack, 0 magic attack. A `titleId` of 0 leaves out the title line; -1 shows it
    // without a title. A `level` of 0 leaves out the button that changes the title. With `follow` the values keep up
    // with the role.
    static CCPropertyControl* create(int attackType, const VXGameFightAttrSpan& span, engine::Size size, int titleId,
                                     int level, bool follow);
    // A value as a row shows it: plain, or with its percentage for the rates.
    static std::string valueText(int index, int value);

    void onClickChangeTitleButton();
    bool onUseTitleCallBack(const AchieveEvent& event);
    bool onAttrCallBack(const VXGamePlayer& role);

private:
    bool initControl(int attackType, const VXGameFightAttrSpan& span, engine::Size size, int titleId, int level,
                     bool follow);
    float addTitleLine(int titleId);
    void showTitle(int titleId);
    bool isHidden(int index) const;

    int level_ = 0;
    int attackType_ = 0;
    bool follow_ = false;
    engine::Node* titleClip_ = nullptr;
    float titleY_ = 0;
    Subscription titleObserver_;
    Subscription roleObserver_;
};

class CCRidePropertyControl : public engine::Node {
public:
    static constexpr int kFirstFrameTag = 1000;
    static constexpr int kValueTag = 10055;

    static CCRidePropertyControl* create(engine::Size size);

    void changeAttr(const VXGameRideItemInfo& ride);
    void clearAttr();

private:
    void initControl(engine::Size size);
};
