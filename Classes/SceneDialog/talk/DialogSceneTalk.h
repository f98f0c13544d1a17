#pragma once

// The chat window: nine channel tabs, the messages of the chosen one, the pinned strip, the players that belong to the
// tab, and the row where the player types, adds attachments and sends. There is one while the game runs; closing it
// hides it, and only the main scene's end destroys it.

#include "ControlExt/ui/Modal.h"
#include "gamebase/gm_chatroom/GameChatRoom.h"
#include "gamebase/gm_friend/GamePlayerEnemy.h"
#include "gamebase/gm_friend/GamePlayerFriend.h"
#include "logic/chat/ChatMarkup.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class CCFixMsgNode;
class MsgItem;
struct GameRoomChatMsg;
struct TalkPopTarget;
struct TalkExtPick;
namespace engine {
class EditBox;
class Sprite;
class Label;
class Menu;
class MenuItem;
class MenuItemSprite;
class TableView;
} // namespace engine

class DialogSceneTalk : public ui::Modal {
public:
    static constexpr int kTag = 1110002;
    static constexpr int kLevel = 4;
    static constexpr int kTabCount = 9;
    static constexpr int kMostMessages = 100;
    static constexpr int kMostTyped = 50;
    static constexpr std::size_t kMostNameBytes = 63;

    enum Tab : int {
        kScene,
        kTianlai,
        kWorld,
        kSystem,
        kTeam,
        kGang,
        kFriend,
        kEnemy,
        kMention,
    };

    // One player of the list beside the messages. It keeps ids and what it shows, never a record of a module.
    struct PlayerRow {
        int userId = 0;
        int playerId = 0;
        std::string name;
        int sex = 0;
        int phyle = 0;
        std::string number;
        bool online = true;
        int unread = 0;
    };

    explicit DialogSceneTalk(int level);
    ~DialogSceneTalk() override;

    // A window of its own, which nothing keeps. The game uses the shared one.
    static DialogSceneTalk* create(int level);
    // Makes the shared window on first use.
    static DialogSceneTalk* shareDialogSceneTalk();
    // The window, or null; never makes it.
    static DialogSceneTalk* getInstance();
    // Opens the shared window on top of the main scene's dialogs, on the tab that it was left on.
    static DialogSceneTalk* open();
    static void removeDialogSceneTalk();

    void reLayerOutPlayerList(int tab);
    void initPlayerList(int tab, bool shownOnly);
    void privateChatToPlayer(int userId, int playerId, const char* name, int tab);
    void refreshScenePlayerWhenChangeMap();
    void playerLeaveGang();
    void onClickPrivateChat(const TalkPopTarget& target);
    void TypeItemCheckWithRed(int chatKind, const std::string& room);
    void TypeItemCheckWithRed(int tab);

    // Whether the window is open; cleared when it is closed.
    bool isOpen() const { return shown_; }
    void setShown(bool shown) { shown_ = shown; }
    // Shrinks away and leaves the scene, staying alive.
    void closeWithAnimation();
    void keyBackClicked() override;
    // The red-envelope dialog reports a sent envelope here, which the window announces on its tab's channel.
    void onBonusSent(int envelopeId, std::string_view wish, std::uint32_t number);

    int currentTab() const { return tab_; }
    int targetUserId() const { return targetUserId_; }
    int targetPlayerId() const { return targetPlayerId_; }
    const std::string& targetName() const { return targetName_; }
    bool isPinned() const { return pinned_; }
    const std::vector<markup::MsgExtData>& attachments() const { return attachments_; }
    const std::deque<engine::Ref<MsgItem>>& messages(int tab) const { return lists_.at(static_cast<std::size_t>(tab)); }
    const std::vector<PlayerRow>& players() const { return players_; }
    engine::EditBox& editBox() const { return *editBox_; }
    CCFixMsgNode& pinnedStrip() const { return *strip_; }

    void onEnter() override;
    void onExit() override;

private:
    // The tabs that list the players on the map.
    static constexpr bool isPublicTab(int tab)
    {
        return tab == kScene || tab == kTianlai || tab == kWorld || tab == kSystem || tab == kMention;
    }

    bool initDialog();
    void buildInputRow(engine::Node& background);
    void buildTabs(engine::Node& background);
    void buildPlayerColumn(engine::Node& background, engine::Vec2 at, float height);
    void observe();
    void fillPinnedStrip();

    // Tabs and messages (DialogSceneTalk.cpp)
    void onTab(int tab);
    // Empty before the first tab is chosen.
    const std::deque<engine::Ref<MsgItem>>& shownList() const;
    void fillList(int tab, const GameRoomChatMsg* leftOut = nullptr);
    void appendTo(int tab, const GameRoomChatMsg& message, bool animate);
    void reloadMessages(bool keepPlace);
    void fillMessageRow(engine::Node& row, int index);
    void onNewMessage(const GameRoomChatMsg& message);
    void onBuddyMessage(const GameRoomChatMsg& message);
    void onMention(const GameRoomChatMsg& message);
    void clearTarget();
    void setTarget(int userId, int playerId, std::string_view name);

    // Sending (DialogSceneTalkSending.cpp)
    void onClickSend();
    // The edit box and the attachments, as mark-up in the buffer.
    void dealWithEditBoxString();
    void onClickFaces();
    void onClickRedEnvelope();
    void onClickPin();
    void setPinned(bool pinned);
    void onPick(const TalkExtPick& pick);
    void sendGame(int kind, int value);
    // The room and chat kind of the current tab; false for the system tab.
    bool channel(std::string& room, int& chatKind) const;
    // Tips why the tab takes nothing from the player now; false when it does.
    bool refusesWriting() const;
    // False with a tip when the player may not pay for the channel.
    bool canPay(bool pinned);
    void offerQuickBuy(int articleId);

    // The player list (DialogSceneTalkPlayers.cpp)
    void rebuildPlayers();
    void fillPlayerRow(engine::Node& row, int index);
    void onTouchPlayer(int index);
    void onTapPlayerHead(int index, engine::Node& head);
    void reloadPlayers(bool toTop);
    void setTitlePicture();
    void observePlayers();
    bool onSceneMembers(const GameChatRoom::MemberEvent& event);
    bool onGangMembers(const GameChatRoom::MemberEvent& event);
    void onTeamChange();
    bool onFriendChange(const GamePlayerFriend::FriendEvent& event);
    void onEnemyChange(const GamePlayerEnemy::Change& change);
    void markRow(int userId, int playerId, int unread);

    int tab_ = -1;
    bool shown_ = false;
    int targetUserId_ = 0;
    int targetPlayerId_ = 0;
    std::string targetName_;
    bool pinned_ = false;
    std::vector<markup::MsgExtData> attachments_;
    std::string markup_;
    std::array<std::deque<engine::Ref<MsgItem>>, kTabCount> lists_;
    std::vector<PlayerRow> players_;

    engine::Ref<engine::Node> background_;
    engine::Ref<CCFixMsgNode> strip_;
    engine::Ref<engine::TableView> messageTable_;
    engine::Ref<engine::TableView> playerTable_;
    engine::Ref<engine::Sprite> title_;
    engine::Ref<engine::Label> targetLabel_;
    engine::Ref<engine::EditBox> editBox_;
    engine::Ref<engine::Menu> tabMenu_;
    engine::Ref<engine::MenuItemSprite> sendButton_;
    engine::Ref<engine::Node> envelopeButton_;
    engine::Ref<engine::MenuItemSprite> pinButton_;
};
