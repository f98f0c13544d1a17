#pragma once

// A festival in two tabs: its objectives, each with a box to take once reached, and its conversions of festival
// articles into rewards. A banner shows the festival's description and the days left, two boxes the festival articles
// that the role holds.

#include "dialogs/DialogSceneComm.h"
#include "gamebase/Observers.h"
#include "logic/activity/VXGameFestivalActMgr.h"

namespace engine {
class Menu;
class NineSlice;
class TableView;
} // namespace engine

class DialogFestivalAct : public DialogSceneComm {
public:
    static constexpr int kObjectivesTab = 12100;
    static constexpr int kConversionsTab = 12101;

    DialogFestivalAct(int level, int activity) : DialogSceneComm(level), activity_(activity) {}
    static DialogFestivalAct* create(int level, int activity);
    static DialogFestivalAct* open(int level, int activity);
    bool initItem();

    int currentTab() const { return tab_; }
    engine::TableView* table() const { return table_; }

private:
    void initUI();
    void buildOnce(int sourceId);
    void addArticleBox(engine::NineSlice*& box, int articleId, float y);
    void setCount(engine::NineSlice* box, int tag, int articleId);
    void initTabs();
    void onClickActBtn(int tag);
    void initTableView();
    int rowCount() const;
    void fillRow(engine::Node& row, int index);
    void initTakeItem(engine::Node& row, engine::Menu& menu, int index);
    void initConvertItem(engine::Node& row, engine::Menu& menu, int index);
    void onClickActTake(int activityId);
    void onClickActExchange(int synthesisId);
    void onClickArticleInfo(engine::Node& icon, int articleId);
    bool onRspProtoFesToUI(const VXGameFestivalActMgr::Event* event);

    int activity_;
    engine::NineSlice* background_ = nullptr;
    engine::Node* tableHost_ = nullptr;
    engine::TableView* table_ = nullptr;
    engine::NineSlice* firstBox_ = nullptr;
    engine::NineSlice* secondBox_ = nullptr;
    int tab_ = -1;
    bool keepOffset_ = false;
};
