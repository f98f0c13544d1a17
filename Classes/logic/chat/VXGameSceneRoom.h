#pragma once

// A chat room as the game has it. It files private messages with friends and enemies, and as the room of the current
// map it carries the walks of the players there.

#include "gamebase/Handlers.h"
#include "logic/chat/VXGameSceneRoomMember.h"

#include <span>

class VXGamePlayer;
namespace vx {
class rsp_playerpos;
class rsp_scene_flashmove;
class rsp_scene_onmove;
class rsp_teamleader_move;
} // namespace vx

class VXGameSceneRoom : public GameChatRoom {
public:
    // What a member move observer gets. The role's move flag decides which of the two is set.
    struct MemberMove {
        const vx::rsp_scene_onmove* path = nullptr;
        const vx::rsp_playerpos* positions = nullptr;
    };

    using GameChatRoom::GameChatRoom;

    VXGameSceneRoomMember* getMember(int index) const;
    VXGameSceneRoomMember* findMember(int userId, int playerId) const;

    bool appendChatMsg(const gm::rsp_room_chatmsg& message) override;
    // These only store the message: nobody is told, and it is not unread.
    void selfAddChatMsg(const gm::rsp_room_chatmsg& message) { selfAddChatMsg(GameRoomChatMsg(message)); }
    void selfAddChatMsg(GameRoomChatMsg message) { messages().append(std::move(message)); }

    // Starts listening to the walks; once, on the room of the map.
    void initSyncNotify();

    // Report the own walk, or the point at which it stopped.
    bool syncMyMovePath(const VXGamePlayer& player, std::span<const engine::Vec2> path);
    bool syncMyMovePath(const VXGamePlayer& player, engine::Vec2 point);
    bool syncCaptainMovePath(const VXGamePlayer& player, std::span<const engine::Vec2> path);
    bool syncCaptainMovePath(const VXGamePlayer& player, engine::Vec2 point);

    Subscription regMemberMoveObserver(Observer<MemberMove> delegate)
    {
        return moveObservers_.add(std::move(delegate));
    }
    void delMemberMoveObserver(const GameDelegateBase* delegate) { moveObservers_.remove(delegate); }
    // This observer gets each vx::rsp_teamleader_move.
    Subscription regCaptainMoveObserver(Observer<vx::rsp_teamleader_move> delegate)
    {
        return captainObserver_.set(std::move(delegate));
    }
    void delCaptainMoveObserver() { captainObserver_.clear(); }

    void setDisplayRect(int x, int y, int width, int height) { displayRect_ = {x, y, width, height}; }
    // NPCs come without being asked for.
    bool inviteNPC(const VXGamePlayer&, int /*npcId*/) { return true; }

private:
    struct DisplayRect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    std::unique_ptr<GameRoomMember> createMember() const override;
    void membersLeaving() override;
    bool isPrivateRoom() const;

    void onRespSyncMovePath(const vx::rsp_scene_onmove& notice);
    void onRespSyncMovePathByServer(const vx::rsp_playerpos& notice);
    void onRespCaptainSyncMovePathByServer(const vx::rsp_teamleader_move& notice);
    void onRespPlayerFlashMove(const vx::rsp_scene_flashmove& notice);

    DisplayRect displayRect_;
    ObserverList<MemberMove> moveObservers_;
    ObserverSlot<vx::rsp_teamleader_move> captainObserver_;
    Handlers handlers_;
};
