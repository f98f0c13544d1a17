#pragma once

// The screen of teams: the player's own team, the teams whose captains stand on the map, and the players on the map
// who have none. The team manager applies every answer and then calls onEnterTeamSuccess on the open window.

#include "dialogs/DialogSceneComm.h"

#include <vector>

namespace engine {
class Menu;
class MenuItemToggle;
class TableView;
} // namespace engine
class CCMenuSimple;

class DialogSceneTeam : public DialogSceneComm {
public:
    static constexpr int kTag = 1110007;
    enum Tab { kOwnTeam, kNearbyTeams, kNearbyPlayers };

    explicit DialogSceneTeam(int level);
    static DialogSceneTeam* create(int level, int tab);
    // Puts a new window on the main scene, as the menus do.
    static DialogSceneTeam* open(int tab);

    // Mode 0 after a team result or most updates, 1 when the own player became captain, 2 after leaving the team.
    void onEnterTeamSuccess(int mode);

    // The purpose list calls these.
    void closeClassToggle();
    // False, with a tip, when the player may not change the purpose.
    bool choseTeamClass(int entry);

    int currentTab() const { return tab_; }
    int autoAllowStatus() const { return status_; }

private:
    struct Seat {
        int userId = 0;
        int playerId = 0;
    };

    bool initItem(int tab);
    void buildPanels();
    void buildBottomBar(engine::Node& panel);
    void buildTabs(engine::Node& panel);

    void ClickTab(int tab);
    void setBarForTab();
    void buildHeadings();
    void initTab1();
    void initTab2();
    void initTab3();
    void emptyList();
    engine::Node* addRow(engine::Node& container, int index, int rows);
    void addHead(engine::Node& row, engine::Vec2 at, int sex, int phyle);

    int cellCount();
    void fillPlayerRow(engine::Node& row, int index);

    void onLeave();
    void onKick(Seat seat);
    void onPromote(Seat seat);
    void onInvite(int userId);
    void onJoin(Seat captain);
    void onAutoAllow();
    void onCreateTeam();
    void ClickChoseTeamClass();
    void setToggleShown(bool shown);

    int status_ = 1;
    bool captain_ = false;
    bool armed_ = true;
    int tab_ = kOwnTeam;

    engine::Node* panel_ = nullptr;
    engine::Node* list_ = nullptr;
    engine::Node* headings_ = nullptr;
    CCMenuSimple* tabMenu_ = nullptr;
    engine::Menu* bottomMenu_ = nullptr;
    engine::MenuItemToggle* toggle_ = nullptr;
    engine::Node* toggleLabel_ = nullptr;
    engine::MenuItemToggle* classToggle_ = nullptr;
    engine::TableView* table_ = nullptr;
    std::vector<Seat> players_;
};
