#pragma once

// The table of one dice room: six chairs round it, the room's ranking and messages, the player's chips with an add
// button, and a status area in the middle that tells what the room is doing. It shows the round that the server runs
// (ready, countdown, throws, announcement, result, envelope, grab) and sends the player's own operations.

#include "ControlExt/ui/Modal.h"

#include <array>
#include <string>
#include <vector>

namespace vx {
class rsp_exit_myroom;
class rsp_redroomlist;
} // namespace vx
namespace engine {
class Label;
class TableView;
} // namespace engine
class CCRedWarChatMsg;
class CCRedWarControlNode;
class VXGameRedWarMgr;
class VXGameRedWarObjMyRoom;

class DialogSceneRedWar : public ui::Modal {
public:
    enum Tag {
        kSidePanelTag = 400000,
        kRankTag = 500000,
        kMessageTag = 600000,
        kMessageListTag = 600001,
        kTableTag = 700000,
        kStatusTag = 800000,
    };
    static constexpr int kChairCount = 6;
    static constexpr int kMusic = 9;

    explicit DialogSceneRedWar(int level);
    ~DialogSceneRedWar() override;
    static DialogSceneRedWar* create(int level);
    // The lobby, when the server reports the player's own room.
    static DialogSceneRedWar* open(int level);

    // The status code of a room status, player status and number of players; -1 shows nothing.
    static int statusCode(int roomStatus, int playerStatus, int humans);
    // The music of the map that the player returns to.
    static int mapMusic(int mapFile);
    // The chair that sits at a position when the own chair has that id.
    static int chairAt(int position, int ownChairId) { return (ownChairId % kChairCount + position) % kChairCount; }

    int shownStatus() const { return shownStatus_; }
    // The room's messages as the list shows them, oldest first.
    const std::vector<engine::Ref<CCRedWarChatMsg>>& messages() const { return messages_; }
    int redStage() const { return redStage_; }
    int countDown() const { return countDown_; }
    CCRedWarControlNode* chair(int position) const;

    void update(float seconds) override;
    void onClickExit();
    void onClickAdd();
    void onClickInvite();
    void onClickGrab();

private:
    void buildLayout();
    void buildSidePanel();
    void buildChairs();
    void onRoomList(const vx::rsp_redroomlist& answer);
    bool onMyRoom(const VXGameRedWarMgr& manager);
    void onRspExit(const vx::rsp_exit_myroom& answer);
    void backToLobby();
    void reloadMessages();
    void showChips();

    // The round, in DialogSceneRedWarRound.cpp.
    void showStatus();
    void clearStatusArea();
    void drawCountDown();
    void announceFrom(int position);
    void runRedStage();
    void showResult();
    void throwChips();
    void showEnvelope();
    void updateBadge();
    void stepCountDown(float seconds);

    int shownStatus_ = -1;
    int countDown_ = -1;
    int redStage_ = -1;
    int ownChairId_ = 0;
    std::array<engine::WeakRef<CCRedWarControlNode>, kChairCount> chairs_;
    std::vector<engine::Ref<CCRedWarChatMsg>> messages_;
    // The room whose messages those are, and how many of its messages have been read into them.
    std::string messagesRoom_;
    int messagesRead_ = 0;
    engine::WeakRef<engine::Node> table_;
    engine::WeakRef<engine::Node> status_;
    engine::WeakRef<engine::Node> rankArea_;
    engine::WeakRef<engine::Node> messageArea_;
    engine::WeakRef<engine::TableView> messageList_;
    engine::WeakRef<engine::Label> chipLabel_;
    engine::WeakRef<engine::Node> badge_;
};
