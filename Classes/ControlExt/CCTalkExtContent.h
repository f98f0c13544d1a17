#pragma once

// The small panel that a chat input opens above its edit line to pick a face, an own item, a pet, the own position,
// an own trade listing, or a throw of the finger-guess game or of a die. It hands every pick to its opener's callback
// and sends nothing to a chat room.

#include "engine/Node.h"
#include "gamebase/GameDelegate.h"
#include "gamebase/Handlers.h"

#include <memory>
#include <string>
#include <vector>

class GamePlayerTradeItem;
namespace engine {
class Menu;
class ScrollView;
} // namespace engine
namespace vx {
class rsp_tradedata;
}

// What the callback receives, valid during the call.
struct TalkExtPick {
    enum Kind : int { kFace = 1, kItem, kPet, kPosition, kTrade, kFingerGuess, kDie };

    int kind = 0;
    int first = 0;
    int second = 0;
    std::string text;
};

class CCTalkExtContent : public engine::Node {
public:
    enum Tag : int {
        kFacesTab = 50000,
        kItemsTab = 50001,
        kPetsTab = 50002,
        kGamesTab = 50003,
        kPositionTab = 50004,
        kTabBar = 50005,
        kItemView = 50011,
        kItemMenu = 50012,
        kAllItems = 50013,
        kEquipment = 50014,
        kOtherItems = 50015,
        kTradeListings = 50016,
        kPetView = 50016,
        kFirstFace = 51000,
    };

    CCTalkExtContent();
    ~CCTalkExtContent() override;

    // The opener adds and places it. Without all tabs only the faces are offered.
    static CCTalkExtContent* create(DelegatePtr callback, int level, bool allTabs);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(const engine::Touch& touch) override;

    int currentTab() const { return tab_; }
    engine::Node& content() const { return *content_; }

private:
    bool init(bool allTabs);
    void showTab(int tab);
    void showFaces();
    void showItems();
    void chooseItemTab(int tab);
    void showPets();
    void showGames();
    void layOutGrid(const std::vector<std::pair<int, int>>& cells, int pickKind);
    void onRspTradeData(const vx::rsp_tradedata& answer);
    void pick(int kind, int first, int second);
    void closeSelf();

    int level_ = 0;
    int priority_ = 0;
    DelegatePtr callback_;
    int tab_ = 0;
    int itemTab_ = 0;
    engine::Ref<engine::Node> content_;
    engine::Ref<engine::Menu> itemMenu_;
    engine::Ref<engine::ScrollView> itemView_;
    std::vector<std::unique_ptr<GamePlayerTradeItem>> listings_;
    bool listingsReceived_ = false;
    Handlers handlers_;
};
