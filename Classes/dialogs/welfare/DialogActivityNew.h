#pragma once

// The seven-day objectives of a new role: the days down the left, the chosen day's groups along the top, and below
// them the chosen group's objectives with their rewards and take buttons, or the cards of a half-price group.

#include "dialogs/DialogSceneComm.h"
#include "gamebase/Observers.h"
#include "logic/activity/VXGameActivityNewMgr.h"

namespace engine {
class Menu;
class TableView;
} // namespace engine
struct VXGameActivityNewObj;
class GamePlayerShopItem;

class DialogActivityNew : public DialogSceneComm {
public:
    static constexpr int kFirstDayTag = 61201;
    static constexpr int kFirstGroupTag = 57301;

    explicit DialogActivityNew(int level) : DialogSceneComm(level) {}
    static DialogActivityNew* create(int level);
    static DialogActivityNew* open(int level);
    bool initItem();

    int selectedDay() const { return day_; }
    int selectedGroup() const { return group_; }
    engine::TableView* table() const { return table_; }

private:
    void initLeft();
    void initTopTab();
    void initContent();
    void initHalfPrice();
    void fillObjective(engine::Node& cell, int index);
    void addHalfPriceCard(engine::Node& menu, const VXGameActivityNewObj& objective, int index);
    void onClickDayList(int tag);
    void onClickTab(int tag);
    void onClickBtnTakeAward(int activityId);
    void onClickBtnBuy(int shopId);
    void onClickArticle(engine::Node& icon, int articleId);
    void halfBuyCallBack(int shopId);
    bool onRspTakeAwarToUI(const VXGameActivityNewMgr::Event* event);
    int objectiveCount() const;

    engine::Node* panel_ = nullptr;
    engine::TableView* table_ = nullptr;
    int day_ = -1;
    int group_ = -1;
    bool keepOffset_ = false;
};
