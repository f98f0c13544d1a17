#pragma once

// The lobby of the dice rooms: the winners' ranking, the open rooms with their stakes, the members of a room that the
// player touches, the player's rubies, and buttons to create a room, refresh and leave. It refreshes the list every
// ten seconds, and hands over to the dice room when the server reports the player's own room.

#include "ControlExt/ui/Modal.h"

#include <string>

namespace vx {
class rsp_redroomlist;
class rsq_redroom_member;
} // namespace vx
namespace engine {
class TableView;
}
class VXGameRedWarMgr;
struct VXGameRedWarObjRoom;

class DialogRedWarRoom : public ui::Modal {
public:
    enum Tag { kPanelTag = 40000, kRankTag = 50000, kMemberTag = 60000, kRoomTag = 70000, kRoomTableTag = 70001 };
    static constexpr int kCurrency = 10030001;
    static constexpr int kRefreshMilliseconds = 10000;

    explicit DialogRedWarRoom(int level);
    ~DialogRedWarRoom() override;
    static DialogRedWarRoom* create(int level);
    // The dice-room NPC's talk, at level 2, and the dice room when the player leaves it.
    static DialogRedWarRoom* open(int level);

    bool isBuilt() const { return built_; }
    void update(float seconds) override;

    // The ranking's rows in an area, as the lobby and the dice room show them.
    static void showRanking(engine::Node& area);
    // "%s%s" of the currency's name and text 122.
    static std::string notEnoughText();

private:
    void onRoomList(const vx::rsp_redroomlist& answer);
    bool onMyRoom(const VXGameRedWarMgr& manager);
    void onMembers(const vx::rsq_redroom_member& answer);
    void buildLayout();
    void showRooms();
    void fillRoom(engine::Node& row, int index);
    void enterRoom(const std::string& roomId);

    bool built_ = false;
    bool noticeOnLeave_ = true;
    int elapsed_ = 0;
    engine::WeakRef<engine::TableView> table_;
    engine::WeakRef<engine::Node> rankArea_;
    engine::WeakRef<engine::Node> memberArea_;
    engine::WeakRef<engine::Node> roomArea_;
};
