#pragma once

// The overlay that the HUD carries on an instanced map: a panel at the upper left with the map's goals, the team, and
// the buttons that refresh and leave the map. The main scene calls its update.

#include "deputy/VXObjDeputyData.h"
#include "engine/Node.h"
#include "gamebase/Observers.h"

#include <functional>

class CCMenuSimple;
namespace vx {
class rsp_deputy_data;
}

class VXDeputyBase : public engine::Node {
public:
    enum e_Deputy_Type { kGeneric, kPetIsland, kChess, kGangWar, kIce, kHiddenCity, kFarm };

    enum Tag {
        kPanelTag = 20000,
        kToggleTag,
        kContentBoxTag = 20003, // in the panel
        kTitleTag,              // in the panel
        kOpeningBannerTag = 30000,
        kReviveButtonTag,
    };

    static constexpr engine::Size kQuestionSize{345, 215};

    explicit VXDeputyBase(e_Deputy_Type type);
    ~VXDeputyBase() override;
    static VXDeputyBase* create(e_Deputy_Type type) { return createAs<VXDeputyBase>(type); }
    // The one on the HUD, or null.
    static VXDeputyBase* current();
    // The layer of the HUD that the map's script builds on, or null.
    static Node* mapScriptLayer();

    virtual bool initSelf();
    virtual void addDeputyTouch();
    // Takes a serialised vx::obj_deputy_data.
    virtual void onEventHandle(const std::string& bytes);
    virtual void onEventHandle(const vx::obj_deputy_data* record);
    // Builds or rebuilds the panel.
    virtual void initDeputy();
    void initTraceList();

    e_Deputy_Type getType() const { return type_; }
    int getMapId() const { return mapId_; }
    void setMapId(int mapId) { mapId_ = mapId; }
    // Null until the first data have come.
    const VXObjDeputyData* getDeputyData() const { return data_ ? &*data_ : nullptr; }
    bool isTeamAllowed() const { return teamAllowed_; }
    bool isTeamTabSelected() const { return teamTabSelected_; }

    void update(float seconds) override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(const engine::Touch& touch) override;

protected:
    template <class Overlay>
    static Overlay* createAs(e_Deputy_Type type)
    {
        auto* overlay = engine::make<Overlay>(type);
        return overlay->initSelf() ? overlay : nullptr;
    }

    VXObjDeputyData& ensureData() { return data_ ? *data_ : data_.emplace(); }
    void ClickExitBtn();

private:
    enum class Title { Tabs, Team, Traces };

    // VXDeputyBase.cpp
    bool isTimedActivity() const { return type_ == kGangWar || type_ == kIce; }
    void takeData(const vx::obj_deputy_data& record);
    bool onRspDeputyData(const vx::rsp_deputy_data& notice);
    void onRspTeam();
    void onRspActivityInf();
    void ClickRefreshBtn();
    void stopAndAsk(const std::string& question, std::function<void()> onOk);
    void ClickBeSureRefresh() { ensureData().requestRefresh(mapId_); }
    void ClickBeSureExit() { requestExit(); }
    void onLevelDeputy() { requestExit(); }
    void requestExit() const;

    // VXDeputyPanel.cpp
    void initTitleTab(Title title);
    void addToggle();
    void addPanel();
    void addTabs();
    void ClickHideLayer();
    void ClickMapBtn();
    void ClickTeamBtn();
    Node* createTraceRow(const VXObjDeputyTrace& trace);
    void showTraceRows(CCMenuSimple& rows);
    void addButtonRow();
    void ClickTrace(const VXObjDeputyTrace& trace) const;
    void initTeam();
    void addTeammates();
    void addTeamButtons();
    static void ClickCreateTeam();
    static void ClickMoreTeam();

    e_Deputy_Type type_;
    int mapId_ = 0;
    std::optional<VXObjDeputyData> data_;
    // -1 once the count-down to the exit has been shown.
    int activityId_ = 0;
    bool teamAllowed_ = false;
    bool teamTabSelected_ = false;
    bool panelHidden_ = false;
    bool freshData_ = false;
    int elapsedMilliseconds_ = 0;

    engine::Ref<Node> panel_;
    engine::Ref<Node> toggle_;
    engine::Ref<Node> contentBox_;
    engine::Ref<Node> buttonRow_;
    Subscriptions subscriptions_;
};

class VXDeputyPetIsland : public VXDeputyBase {
public:
    using VXDeputyBase::VXDeputyBase;
    static VXDeputyPetIsland* create(e_Deputy_Type type) { return createAs<VXDeputyPetIsland>(type); }
};
