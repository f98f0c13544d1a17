#pragma once

// The scene in which every battle is played back. It only frames the battle: the playback driver does the fighting,
// and this picks the music, shows the start tip, keeps a chat strip in the lower left corner, plays the delayed
// sounds of skills and effects, and reads the effect lists that skills name. Effects find the driver through it.

#include "engine/Layer.h"
#include "fight/FightEffectScript.h"
#include "gamebase/Observers.h"

#include <string>
#include <vector>

namespace engine {
class ScrollView;
class String;
} // namespace engine
namespace vx {
class rsp_fight_realtimehp;
}
class CCWorldMsgNode;
class FightBaseHandler;
class VXGameFightMgr;
struct GameRoomChatMsg;

class SceneFight : public engine::Layer {
public:
    static constexpr int kStartTipTag = 60002;
    static constexpr int kChatZ = 1;

    ~SceneFight() override;
    // Null while the model holds no battle.
    static engine::Scene* scene();
    static SceneFight* create();

    // The running fight scene, or null.
    static SceneFight* running();
    FightBaseHandler* getFightHandler() const { return handler_; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float seconds) override;
    void keyBackClicked() override {}

    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchMoved(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;

    void setChatVisible(bool visible);
    void showStartTip();
    void startGame();
    // Plays "NAME.ogg" after the delay, which effect scripts give in milliseconds.
    void createSound(const char* name, float delayMs);
    void playSound(const std::string& file);
    // The entries of the list, each given the skill and the owner. Empty, for a missing list or a count below 1; the
    // count then holds what the file announced, or is left alone.
    static std::vector<confData> parseConf(int listId, int& count, int skillId, int ownerIndex);

    void onRspFightScene(VXGameFightMgr& battles);
    bool onFightBossRealTimeHp(const vx::rsp_fight_realtimehp& notice);
    bool onWordMsgReceive(const GameRoomChatMsg& message);
    void msgContentChangeSize();
    void initChat();
    void stopAllChildrenActions();

    bool isChatExpanded() const { return expanded_; }
    engine::Node* getChatFrame() const { return chatFrame_; }
    engine::ScrollView* getChatList() const { return chatList_; }
    const std::vector<std::string>& pendingSounds() const { return pendingSounds_; }

private:
    bool initself();
    void leaveLostBattle();
    void addHandler();
    void layOutChat();
    void alignChatList();

    engine::Ref<FightBaseHandler> handler_;
    Subscription fightObserver_;
    Subscription realTimeHpObserver_;
    Subscription chatObserver_;
    int monsterGroupId_ = 0;

    engine::Ref<engine::Node> chatFrame_;
    engine::Ref<engine::Node> chatClip_;
    engine::Ref<engine::Node> chatLine_;
    engine::Ref<CCWorldMsgNode> marquee_;
    engine::Ref<engine::ScrollView> chatList_;
    engine::Ref<engine::Node> chatToggle_;
    bool expanded_ = false;

    engine::Vec2 touchStart_;
    bool touchMoved_ = false;

    std::vector<std::string> pendingSounds_;
};
