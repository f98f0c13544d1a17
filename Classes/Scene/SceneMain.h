#pragma once

// The layer of the main scene, in which the player walks the map between battles. It carries the map, the HUD and the
// open dialogs, answers the pushes that have no screen of their own, and takes the role's whole state with it when it
// is destroyed. GameComm::getMainLayer finds it, also while a battle or a map change is pushed over it.

#include "dialogs/DialogCommon.h"
#include "engine/Layer.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Text.h"

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <span>

class AuotFightItem;
class CCAtriclesFlyLayer;
class CCMsgTipItem;
class CCSystoleMenu;
class CCTaskZhuizhong;
class ChatStrip;
class ExperienceBar;
class GameBagCell;
class HeadItem;
class VXDeputyBase;
class VXGameSceneRoomMember;
class WorldPtItem;
struct AchieveEvent;
struct GameRoomChatMsg;

namespace engine {
class Menu;
class SpriteFrame;
} // namespace engine

namespace vx {
class rsp_battle_friendlypk;
class rsp_battle_pk;
class rsp_firework;
class rsp_leave_prison;
class rsp_leave_prison_confirm;
class rsp_marry;
class rsp_need_buy_box_count;
class rsp_plunder;
class rsp_subdtanswer;
class rsp_vxcmd;
} // namespace vx

class SceneMain : public engine::Layer {
public:
    // Children of this layer.
    static constexpr int kNpcDialogTag = 12000;
    static constexpr int kLoginBoxTag = 80000;
    static constexpr int kLeaveQuestionTag = 1000005;
    static constexpr int kGuideExitQuestionTag = 1000006;
    // Children of the HUD.
    static constexpr int kMapScriptLayerTag = 1001;
    static constexpr int kWorldItemTag = 77030;
    static constexpr int kTrackerTag = 78040;
    static constexpr int kMarryEffectTag = 78045;
    static constexpr int kPrisonPanelTag = 90000;
    static constexpr int kNoticeMenuTag = 91000;
    static constexpr int kDeputyTag = 9999999;

    // The one dialog that setPendingSceneDialog knows.
    static constexpr int kFormationDialog = 1002;
    // The modes of showActivityTip.
    static constexpr int kActivityNotice = 0;
    static constexpr int kLevelBoxNotice = 1;

    SceneMain();
    ~SceneMain() override;
    static engine::Scene* scene();
    static SceneMain* create();
    bool init();

    // Ends the role, its managers, the map and the own figure.
    static void clearAllData();

    // The HUD, and the layer of the open dialogs.
    engine::Layer* getOtherLayer() const { return hud_; }
    engine::Layer* getSceneLayer() const { return dialogs_; }
    CCSystoleMenu* getMenu() const { return menu_; }
    HeadItem* getHeadItem() const { return headItem_; }
    AuotFightItem* getAutoFightItem() const { return autoFightItem_; }
    CCMsgTipItem* getMsgTipItem() const { return msgTipItem_; }
    CCTaskZhuizhong* getTaskTracker() const { return tracker_; }
    CCAtriclesFlyLayer* getFlyLayer() const { return flyLayer_; }
    // The overlay of an instanced map; null on any other.
    VXDeputyBase* getDeputy() const;

    // Opens in the next frame.
    void setPendingSceneDialog(int id) { pendingDialog_ = id; }
    void jumpSceneDialog();
    // These two wait until the scene next comes on stage.
    void setTrackerGuide(int id) { trackerGuide_ = id; }
    void setPendingMapChange(int mapId, engine::Vec2 point) { pendingMapChange_ = MapChange{mapId, point}; }
    bool hasPendingMapChange() const { return pendingMapChange_.has_value(); }

    void createUIByLua(int mapId);
    void appendMenuItemByButtonId(int id, bool animate);
    // Many at once, each moving the others once.
    void appendMenuItemByButtonId(std::span<const int> ids, bool animate);
    void setSelectTaskItem(int index);
    void setCancelAutoFight();
    void playerContinueMoveWhenRiding();
    void onRoomMemberUpdata(const VXGameSceneRoomMember& member);
    void menuCloseCallback();

    // The task tracker and the chat strip.
    void HideAllItem(bool hidden);
    void menuHideChat();

    // SceneMainPushes.cpp

    // Kind 0 is "task accepted", 1 "task finished".
    void createTaskEffect(int kind);
    void setMarryEffectVisible();
    // For the divorces, the first two words are the partner's ids.
    void onCallBackForFindMate(const DialogCommon::Answer& answer);
    void onCallBackForSingleDivorce(const DialogCommon::Answer& answer);
    void onCallBackForBothDivorce(const DialogCommon::Answer& answer);

    // SceneMainGameTips.cpp

    void onPlayGameTip();
    void onPlayNextGameTip() { onPlayGameTip(); }
    void clearGametip();
    void removeAchieveTipForGuide();
    bool isInOldTipVector(int seqId) const;

    // SceneMainNotices.cpp

    void showActivityTip(int kind, bool hide, int mode);
    // The node's tag is the activity.
    void clickActivityTip(const engine::Node& sender);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float seconds) override;
    void keyBackClicked() override;
    bool ccTouchBegan(const engine::Touch&) override { return true; }
    void ccTouchEnded(const engine::Touch& touch) override;

private:
    struct MapChange {
        int mapId;
        engine::Vec2 point;
    };

    void keepSheet(std::string_view plist);
    void observeModel();
    void joinChatRooms();
    void addMap();
    void buildHud();
    void initHeadMenu();
    void buildChatStrip();
    void initMenu();
    void resumeBattle();

    void resumeTravel();
    void addGuideWhenLogin();
    void addLevelGuide();
    void restoreChatWindow();
    void traceMarkedTask();
    void refreshPartyDisplay();
    void showClickMark(engine::Vec2 location, bool reachable);

    void askOverMap(int tag, TextId question, std::function<void()> onOk);
    void clickExitGuider();
    static void SureToLeaveGame();
    static void LoginOutCallBack(int result, void* data);

    void onPlayerObjRsp();
    void onRankChanged();
    void onWordMsgReceive(const GameRoomChatMsg& message);
    void msgContentChangeSize(bool expanded);
    void showChat(bool shown);
    void placeMsgTipItem();

    // SceneMainPushes.cpp
    void registerPushes();
    void onRspBattlePk(const vx::rsp_battle_pk& notice);
    void onRspBattleQieCuo(const vx::rsp_battle_friendlypk& notice);
    void onRspBattlePlunder(const vx::rsp_plunder& notice);
    void onRspLeavePrisonConfirm(const vx::rsp_leave_prison_confirm& notice);
    void updatePrisonState();
    void onRspLeavePrison(const vx::rsp_leave_prison& answer);
    void showPrisonPanel(int secondsLeft);
    void onOverPrisionTimeCountDownFinish();
    void onRspFireWork(const vx::rsp_firework& notice);
    void onRspCommond(const vx::rsp_vxcmd& answer);
    void onRspSubDtAnswer(const vx::rsp_subdtanswer& answer);
    void onRspNeedBuyBoxCount(const vx::rsp_need_buy_box_count& notice);
    void onRspMarry(const vx::rsp_marry& notice);
    void onCallBackForRspDivorce(const DialogCommon::Answer& answer);
    void onRspOptPet();
    void onRspMyVip();
    void onTaskRsp();
    void TaskEffectEnd();

    // SceneMainGameTips.cpp
    void loadOldTipVectorToMemory();
    void saveOldTipVectorToFile() const;
    void onBagDataBack();
    void announceArticle(const GameBagCell& cell);
    void onAchieveComplete(const AchieveEvent& event);

    // SceneMainNotices.cpp
    void showActivityNotices();
    void updateLevelBox();
    void addActivityNotice(int kind);
    void addLevelBox();
    void layOutNotices();
    void clickReciveLvTenBox();

    // Frames that the purges of the cache must spare.
    std::vector<engine::Ref<engine::SpriteFrame>> keptFrames_;

    engine::Ref<engine::Layer> hud_;
    engine::Ref<engine::Layer> dialogs_;
    engine::Ref<engine::Menu> noticeMenu_;
    engine::Ref<CCSystoleMenu> menu_;
    engine::Ref<HeadItem> headItem_;
    engine::Ref<AuotFightItem> autoFightItem_;
    engine::Ref<WorldPtItem> worldItem_;
    engine::Ref<ChatStrip> chatStrip_;
    engine::Ref<CCMsgTipItem> msgTipItem_;
    engine::Ref<CCTaskZhuizhong> tracker_;
    engine::Ref<CCAtriclesFlyLayer> flyLayer_;
    std::unique_ptr<ExperienceBar> expBar_;

    // The popups that wait for their turn, oldest first, and the items that have had one.
    std::deque<engine::Ref<engine::Node>> tipQueue_;
    std::set<int> announcedSeqIds_;

    std::optional<int> pendingDialog_;
    std::optional<int> trackerGuide_;
    std::optional<MapChange> pendingMapChange_;
    float badgeSeconds_ = 0;

    Handlers handlers_;
    Subscriptions subscriptions_;
};
