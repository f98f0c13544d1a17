#pragma once

// A dialog whose content a Lua script builds. Once the dialog has entered the scene it runs its script file, which
// fills it through the binding of this class and of the widgets. The create type picks the screen that adds native
// behaviour for one feature; its hooks below do nothing here. At most one is current, and scripts reach it through
// `shareDialogLua`.
//
// The file also holds `CCShadowInScroll`, the arrows at the ends of a scroll view that scripts add.

#include "ControlExt/ui/Registrations.h"
#include "engine/Layer.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "gamebase/Observers.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class MenuItem;
}
namespace gm {
class rsp_namespace;
}
class CCTimeCountDown;
class GamePlayerDailyTask;

class DialogByLua : public engine::Layer {
public:
    enum CreateType { kPlain, kActivities, kOnlineAward, kCheckIn, kTurnTable, kMonthCharge, kGrowthFund };

    explicit DialogByLua(int level);
    ~DialogByLua() override;

    // Makes it the current one; null when its initialiser fails. The caller shows it with
    // GameComm::addDialogSceneToMainLayer.
    static DialogByLua* create(int level, std::string_view scriptPath, int createType);
    // Where an opened one lies: as it was built, or in the middle of the window.
    enum class Placing { AsBuilt, Centred };
    // On top of the main scene's dialogs. Null when it cannot be built.
    static DialogByLua* open(int level, std::string_view scriptPath, int createType,
                             Placing placing = Placing::AsBuilt);
    static DialogByLua* shareDialogLua();
    // Destroys the current one, taking it off the scene first.
    static void removeSelf();

    void setFilePath(std::string_view path) { scriptPath_ = path; }
    const std::string& getFilePath() const { return scriptPath_; }
    void runLua();

    int getDialogLV() const { return level_; }
    int getTouchPriority() const { return touchPriority_; }
    int getCreateType() const { return createType_; }
    int getAttr(int index) const;

    void regiserNameSpaceDelegate();
    bool onRspNameSpace(const gm::rsp_namespace& notice);
    void clickShowRankScene();
    void onClose();

    engine::Node* createTitleWithBg(const char* title, engine::Size size = {890, 615});
    engine::Node* createTitleWithSecondBg(const char* title, engine::Size size = {789, 499});

    // The hooks that the screens of the create types answer.
    virtual bool initItem(std::string_view scriptPath);
    virtual void setGuideClickPosition() {}
    virtual void setActTabIndex(int index) { activeTabIndex_ = index; }
    virtual int getActTabIndex() const { return activeTabIndex_; }
    virtual void setCurActiveId(int /*activityId*/) {}
    virtual void setName(const char* name);
    virtual void setNameSpace(const char* nameSpace);
    virtual bool isActiveOpenNow(int /*activityId*/) { return false; }
    virtual void gotoLimmitActAddr(int /*activityId*/, const char* /*text*/ = nullptr) {}
    virtual void gotoDailyTaskAddr(int, int, int, int, int, int) {}
    virtual void buyDailyTask(int /*dailyType*/) {}
    virtual GamePlayerDailyTask* getDailyTaskData() { return nullptr; }
    virtual void setFirstJoinMenuItem(engine::MenuItem* item);
    virtual engine::MenuItem* getFirstJoinMenuItem() const;
    virtual CCTimeCountDown* initTimeDowm() { return nullptr; }
    virtual const char* getNameSpace() const { return nameSpace_ ? nameSpace_->c_str() : nullptr; }
    virtual const char* getName() const { return name_ ? name_->c_str() : nullptr; }
    virtual void sendCheckInMessage(int /*dayId*/, engine::Vec2 /*from*/, engine::Vec2 /*to*/) {}
    virtual engine::Vec2 getLastOffset() const { return {}; }
    virtual void setClickDayId(int /*dayId*/) {}
    virtual int getClickDayId() const { return 0; }
    virtual int getCheckInCycle() const { return 0; }
    virtual int getTodayId() const { return 0; }
    virtual int getStatusByDayId(int /*dayId*/) const { return 0; }
    virtual int getCurScore() const { return 0; }
    virtual engine::Node* createScoreNode(int score);
    virtual engine::Sprite* runEffectCoin() { return nullptr; }
    virtual void reqTakeAward(int /*index*/) {}
    virtual int getMonthLeaveDay() const { return 0; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void cleanup() override;
    bool ccTouchBegan(const engine::Touch& touch) override;

protected:
    // The screen's observers, handlers and timers; they end when it is removed with its clean-up.
    ui::Registrations& registrations() { return registrations_; }

private:
    engine::Node* framedWindow(std::string_view frame, engine::Rect insets, const char* title, engine::Size size);

    int touchPriority_;
    std::string scriptPath_;
    int createType_ = -1;
    std::optional<std::string> nameSpace_;
    std::optional<std::string> name_;
    bool runScript_ = true;
    int level_;
    engine::WeakRef<engine::MenuItem> firstJoinItem_;
    int activeTabIndex_ = 1;
    ui::Registrations registrations_{timers()};
    Subscription nameSpaceObserver_;
};

class CCShadowInScroll : public engine::Sprite, public engine::ScrollViewDelegate {
public:
    static CCShadowInScroll* create(engine::Size size, engine::Size containerSize);
    bool initSelf(engine::Size size, engine::Size containerSize);

    void scrollViewDidScroll(engine::ScrollView& view) override;
    void scrollViewDidZoom(engine::ScrollView&) override {}

    engine::Sprite* leftIndicator() const { return left_; }
    engine::Sprite* rightIndicator() const { return right_; }

private:
    engine::Size containerSize_;
    engine::Sprite* left_ = nullptr;
    engine::Sprite* right_ = nullptr;
};
