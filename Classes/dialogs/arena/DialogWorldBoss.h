#pragma once

// The world boss's window: the boss with its hit points and state, the count-downs of its activity, its revival and
// the player's fight cool-down, the player's own record, a fight button and the activity's ranking. It polls the
// boss and the ranking at the interval the server gives, and counts down by itself once a second.

#include "ControlExt/ui/Modal.h"

#include <cstdint>
#include <string>

namespace gm {
class rsp_comm_rank;
}
namespace vx {
class rsp_player_klw;
}
namespace engine {
class Label;
class MenuItem;
class ProgressBar;
} // namespace engine

class DialogWorldBoss : public ui::Modal {
public:
    enum Tag {
        kPanelTag = 40000,
        kListTag = 41000,
        kLeftTag = 42000,
        kHpFrameTag = 42002,
        kBarTag,
        kPercentTag,
        kPictureTag = 42006,
        kHeadTag,
        kNamePlateTag,
        kOverlayTag,
        kTextPanelTag = 42012,
        kTextTag,
        kCoolDownPanelTag,
        kFightMenuTag = 42016,
    };
    enum Status { kNotOpen, kOpen, kReviving, kOver };
    static constexpr int kDefaultPoll = 60;

    explicit DialogWorldBoss(int level);
    ~DialogWorldBoss() override;
    static DialogWorldBoss* create(int level);
    // On top of the main scene's dialogs; the boss NPC's talk passes its NPC id.
    static DialogWorldBoss* open(int level, int bossId = 0);

    void setBossId(int npcId) { bossId_ = npcId; }
    int status() const { return status_; }
    int pollInterval() const { return pollInterval_; }
    engine::MenuItem* fightButton() const { return fightButton_.get(); }

    // "%s00:%02d:%02d" and the like, or text 711 below one second.
    static std::string activityTime(int status, int seconds);
    // Of a boss with these hit points.
    static double percentOf(int curhp, int sumhp);
    // A damage cell above a million is shown in ten thousands.
    static std::string rankCell(int column, const std::string& cell);

    void onReqPlayerBoss();
    void onReqBossRank();
    void ClickCloseBtn();
    void ClickFightBtn();

    void onEnter() override;
    void onExit() override;
    void update(float seconds) override;

private:
    void buildLayout();
    void onRspPlayerBoss(const vx::rsp_player_klw& answer);
    bool onRspBossRank(const gm::rsp_comm_rank& answer);
    void replaceBoss();
    void applyFightButton(const vx::rsp_player_klw& answer);
    void tick();
    void requestAll();

    int bossId_ = 0;
    int pollInterval_ = kDefaultPoll;
    int status_ = kNotOpen;
    int priceId_ = 0;
    int priceCount_ = 0;
    // The server's interval may be as long as an int of seconds.
    std::int64_t pollMilliseconds_ = 0;
    int secondMilliseconds_ = 0;
    engine::Ref<engine::Node> left_;
    engine::Ref<engine::Node> list_;
    engine::WeakRef<engine::ProgressBar> bar_;
    engine::WeakRef<engine::Label> percent_;
    engine::WeakRef<engine::Label> reviveLabel_;
    engine::WeakRef<engine::Label> activityLabel_;
    engine::WeakRef<engine::Label> coolDownLabel_;
    engine::WeakRef<engine::MenuItem> fightButton_;
};
