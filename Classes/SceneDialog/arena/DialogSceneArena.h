#pragma once

// The arena: the role's own place, fight value and honour, the challenges left and their cool-down, the reward of the
// current place, and the opponents on offer with a challenge button each. The server decides every outcome; the
// screen shows the standing and sends the requests.

#include "dialogs/DialogSceneComm.h"
#include "logic/arena/VXGamePlayerArena.h"

struct VXPlayerArenaData;
namespace vx {
class rsp_arena_buychallenge;
class rsp_arena_challenge;
class rsp_arena_cooldown;
} // namespace vx

class DialogSceneArena : public DialogSceneComm {
public:
    enum Tag {
        kRankLayerTag = 10001,
        kChallengeLayerTag = 10002,
        kAwardLayerTag = 10003,
        kEnemyListTag = 10005,
        kSuccessEffectTag = 10006,
    };
    static constexpr int kRowHeight = 102;

    explicit DialogSceneArena(int level);
    static DialogSceneArena* create(int level);
    static DialogSceneArena* open(int level);
    using DialogSceneComm::initSelf;
    bool initSelf();
    void reinitSelf();

    void onClickChallengeEnemy(const VXArenaMember& enemy);
    void onClickBuyCount();
    void onClickClearCD();
    void onClickChange();
    void onClickHonourShop();
    void onClickRewardBox(int articleId);
    void onBuyChallengeTimes();
    void onReqClearCDTime();

    bool won() const { return won_; }
    int placesGained() const { return placesGained_; }
    // The challenge button of the first opponent, which the guide points at.
    engine::Node* firstChallengeItem() const { return firstChallenge_; }

    void onEnter() override;

private:
    engine::Node& panel() const { return *panel_; }
    void initMyRankInfoLayer();
    void initChallengeInfoLayer();
    void initAwardLayer();
    void initBottomMenuLayer();
    void initEnemyListLayer();
    engine::Node* addEnemyRow(engine::Node& body, const VXArenaMember& enemy, int index);
    engine::Node* leftLayer(int tag, engine::Size size, float top);
    void runSuccessEffect();
    void sweep(engine::Node& row);
    void endShaoguangEffect(engine::Node& light);
    void endUpPlaceEffect();
    void onCDCutDownFinish();

    bool onRspArenaList(const GamePlayerArena::Event& kind);
    bool onRspUpdateArena();
    bool onChanllengeBack(const vx::rsp_arena_challenge& answer);
    bool onRspClearCd(const vx::rsp_arena_cooldown& answer);
    bool onRspBuyCount(const vx::rsp_arena_buychallenge& answer);

    VXPlayerArenaData* arena_ = nullptr;
    engine::Node* panel_ = nullptr;
    engine::Node* firstChallenge_ = nullptr;
    bool won_ = false;
    int placesGained_ = 0;
    bool firstBuild_ = true;
    bool pendingGuide_ = true;
};
