#pragma once

// The daily activity calendar: the repeatable daily tasks on one tab and the activities of the day's time windows on
// the other, each listed by its state, with the chosen one's description and rewards, and across the top the daily
// activity score with its reward tiers. From here the player travels to an activity, buys more runs of a daily task,
// looks at an activity's ranking and takes the score's rewards. What is listed comes from the packaged configuration.

#include "dialogs/DialogSceneComm.h"
#include "dialogs/daily/DailyActiveConf.h"

namespace engine {
class Menu;
class MenuItem;
} // namespace engine

class DialogDailyActive : public DialogSceneComm {
public:
    enum Tab { kDailyTab, kLimitTab };
    enum Tag {
        kListTag = 40001,
        kContentTag,
        kAwardTag,
        kScoreTag,
        kRankTag,
        kDailyTabTag = 41000,
        kLimitTabTag,
        kCellTag,
    };

    explicit DialogDailyActive(int level) : DialogSceneComm(level) {}
    // Null when it cannot be built.
    static DialogDailyActive* create(int level, int tab, int id);
    // On top of the main scene's dialogs.
    static DialogDailyActive* open(int level, int tab, int id);
    bool initItem(int tab, int id);

    int tab() const { return tab_; }
    const std::vector<ActItem>& entries(int tab) const { return tab == kDailyTab ? conf_.daily : conf_.limited; }
    const std::vector<AwardItem>& tiers() const { return conf_.awards; }
    int selectedId(int tab) const { return tab == kDailyTab ? dailyId_ : limitId_; }
    // The fill of the score bar, for a bar that begins at `left`.
    static float fillWidth(int score, float left, const std::vector<std::pair<float, int>>& markers, float barWidth);

    void parseConf();
    void makeRuleForList();

    // The calendar's own forms of the join conditions and travel.
    bool isMeetCondition(int condition, int level);
    void gotoDailyTaskAddr(int dailyKind, int level, int mapId, int npcId, int travelKind, int condition);
    void gotoLimmitActAddr(int activityId, const char* tip);

private:
    void initList();
    void selectTab(int tab);
    void initContent(const ActItem& entry);
    void initAward(const ActItem& entry);
    void initAward_AllAward(const ActItem& entry, engine::Menu& menu);
    void initAward_TaskAward(int taskId, engine::Menu& menu);
    void initActAward();
    void guideToButton(engine::MenuItem& button);

    void onClickBtn(engine::MenuItem& sender);
    void onClickGoto(const ActItem& entry, int taskId);
    void onClickBuy(const ActItem& entry);
    void onClickRank(engine::MenuItem& sender, const ActItem& entry);
    void onClickGetAct();
    void onClickShowBoxInfo(engine::MenuItem& sender, const AwardItem& tier);
    void onClickShowArticleInfo(engine::MenuItem& sender);

    bool onRspActive();
    bool onRspActivePlan();
    bool onRspDailyTask();
    bool onRspTask();

    // The task of a daily entry that is under way, or -1.
    int taskOf(const ActItem& entry) const;
    const ActItem* findEntry(int tab, int id) const;

    // What a cell stands for. The entries are sorted again on answers that leave the list as it is, so a cell keeps
    // this rather than a place in them; world-boss entries share their id and differ in their window.
    struct CellKey {
        int id;
        int bossBegintick;
    };
    const ActItem* findEntry(int tab, const CellKey& key) const;

    DailyActiveConf conf_;
    int tab_ = kDailyTab;
    int dailyId_ = -1;
    int limitId_ = -1;
    bool firstGuide_ = true;
    bool describesLimited_ = false;
    std::vector<CellKey> cells_;
    engine::Ref<engine::Node> list_;
    engine::Ref<engine::Node> description_;
    engine::Ref<engine::Node> award_;
    engine::Ref<engine::Node> score_;
};
