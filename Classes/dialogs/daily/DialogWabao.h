#pragma once

// The treasure-digging panel: a small frame over the map that shows the digs left today and one button. A dig plays
// the digging animation and a two-second bar, then asks the server what was found; the answer's text pops up, a
// monster plays a fight picture and is reported killed, and a boss is given a point on the map to stand. With no digs
// left the button offers to buy more. The panel takes no touches of its own, so the map stays usable.

#include "dialogs/DialogSetComm.h"

#include <string>

namespace vx {
class rsp_vxslts;
}
struct GamePlayerDailyTaskItem;

class DialogWabao : public DialogSetComm {
public:
    enum Tag { kCountTag = 10000, kCoverTag, kMenuTag };
    enum ResultKind { kMonster = 1, kBoss = 3 };
    static constexpr float kDigSeconds = 2;
    static constexpr int kKillPause = 3;

    explicit DialogWabao(int level);
    ~DialogWabao() override;
    static DialogWabao* create(int level);
    // On top of the main scene's dialogs.
    static DialogWabao* open(int level);

    int digsLeft() const { return digsLeft_; }
    bool closesWhenDone() const { return closeWhenDone_; }
    bool isDigging() const { return effects_ != nullptr; }
    engine::MenuItem* button() const { return button_.get(); }

    void onClickWabao();
    void onClickBuy();
    bool ccTouchBegan(const engine::Touch& touch) override;

private:
    bool setUp();
    void initData();
    void initLevelCount();
    void initBtnMenu();
    void startRunEffect();
    void reqDiscover();
    void onRspWabao(const vx::rsp_vxslts& answer);
    void showTheResult();
    void reqKillMonster();
    void endEffects();
    void onWaitEnded();
    bool onRspBuyCountBack();

    std::string tip_;
    int dailyType_ = -1;
    int level_ = 0;
    engine::WeakRef<engine::MenuItem> button_;
    engine::Ref<engine::Node> effects_;
    int digsLeft_ = 0;
    int lastKind_ = 0;
    bool closeWhenDone_ = false;
    std::int64_t lastKillReport_ = 0;
    bool monsterPending_ = false;
    bool awaiting_ = false;
};
