#pragma once

// The HUD of the farm map: a panel at the left with four pages (house, depository, farms to visit, guards), and the
// button that leaves. It also puts the farm layer on the map. Each page is built in a source file of its own.

#include "deputy/VXDeputyBase.h"
#include "engine/Color.h"
#include "gamebase/Observers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CCFarmItem;
struct TextId;
struct VXGameFarmBagObj;

namespace engine {
class Menu;
class MenuItem;
class TableView;
} // namespace engine

namespace vx {
class rsp_family;
class rsp_guard_list;
class rsp_visit_list;
} // namespace vx

class VXDeputyFarm : public VXDeputyBase {
public:
    explicit VXDeputyFarm(e_Deputy_Type type);
    ~VXDeputyFarm() override;
    static VXDeputyFarm* create(e_Deputy_Type type) { return createAs<VXDeputyFarm>(type); }

    bool initSelf() override;
    void addDeputyTouch() override;
    using VXDeputyBase::onEventHandle;
    // Takes a serialised vx::rsp_family.
    void onEventHandle(const std::string& bytes) override;
    void initDeputy() override;

    bool ccTouchBegan(const engine::Touch& touch) override;
    void update(float seconds) override;

private:
    // Also the tags of their tabs.
    enum Page { kHouse, kDepository, kVisit, kGuards };

    struct Neighbour {
        int userId;
        int playerId;
        int sex;
        int phyle;
        int farmLevel;
        std::string farmName;
    };

    struct Guard {
        int userId;
        int playerId;
        std::string name;
        int fightValue;
        int moneyId;
        int moneyCount;
    };

    static constexpr int kPriority = -888;
    static constexpr int kMenuPriority = kPriority - 1;
    static constexpr int kTablePriority = kPriority - 2;
    static constexpr engine::Size kPanelSize{398, 604};
    static constexpr engine::Color kInk{92, 41, 0};
    static constexpr engine::Color kSoftInk{93, 61, 9};

    // The frame

    void addHideButton();
    void addTabs();
    void addExitButton();
    void startGuide();
    void onClickHide();
    void clickRightTab(int tab);
    void showPage(Page page);
    void clickExitBtn();
    static int exitButtonTag();
    static void goToFarm(int userId, int playerId);
    // Where the player stands to plant on that plot.
    static engine::Vec2 placeBeside(const CCFarmItem& plot);
    void openKeeperOnArrival();
    static void markKeepers();

    // What the pages share
    void addTitle(std::string_view picture);
    engine::Menu* addRowMenu(Node& row);
    void requestMessagesOnce();
    void girlTip(std::optional<TextId> words);

    // VXDeputyFarmHouse.cpp
    void initHouse();
    void initWords();
    void initPlaceLeave();
    void reinitHouse(const vx::rsp_family& state);
    void initEventTable();
    Node* getEventText(int index) const { return eventTexts_[index]; }

    // VXDeputyFarmDepository.cpp
    void initDepository();
    void clickDepository(int articleClass);
    void reinitDopository();
    std::vector<VXGameFarmBagObj> depositoryItems() const;
    void renewDepositoryTip();
    void fillBagRow(Node& cell, const VXGameFarmBagObj& item);
    void clickArticle(int articleId);
    void clickOprationArticle(int seqId);
    void walkToPlant(int seedId);

    // VXDeputyFarmVisit.cpp
    void initVisit();
    void refreshVisit(const vx::rsp_visit_list& answer);
    void fillVisitRow(Node& cell, int index);
    void clickVisit(int index);

    // VXDeputyFarmGuards.cpp
    void initGuard();
    void addGuardButtons();
    void refreshGuardList(const vx::rsp_guard_list& answer);
    void refreshGuardTime();
    void guardEmployCutDown();
    void renewGuardList();
    void fillGuardRow(Node& cell, int index);
    void clickEmployList(int index);
    void hireSelectedGuard();

    engine::Ref<Node> panel_;
    engine::Ref<Node> content_;
    engine::Ref<engine::Menu> tabs_;
    engine::Ref<engine::Menu> hideMenu_;
    bool hidden_ = false;
    Page page_ = kHouse;
    engine::Ref<engine::TableView> table_;

    bool messagesRequested_ = false;
    std::vector<engine::Ref<Node>> eventTexts_;

    int depositoryClass_;
    std::optional<std::int64_t> lastUseTime_;
    // The plot that the player is walking to.
    engine::WeakRef<CCFarmItem> targetLand_;

    bool visitsRequested_ = false;
    std::vector<Neighbour> neighbours_;

    bool guardsRequested_ = false;
    std::vector<Guard> guards_;
    int selectedGuard_ = 0;
    engine::Ref<engine::MenuItem> hireButton_;
    engine::Ref<engine::MenuItem> refreshButton_;

    Subscriptions farmSubscriptions_;
};
