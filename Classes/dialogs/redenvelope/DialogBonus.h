#pragma once

// One red envelope opened from its chat link: asks for it at once, then shows the player's own share, who sent it and
// the list of who grabbed how much, with the best grab marked once every share is gone.

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"

#include <string>
#include <vector>

namespace vx {
class rsp_getredenvelope;
}

class DialogBonus : public ui::Modal {
public:
    static constexpr int kCelebrationTag = 12010;

    struct ST_BonusPlayer {
        int phyle = 0;
        std::string name;
        int money = 0;
        unsigned robTime = 0;
        int sex = 0;
    };
    struct ST_BonusData {
        int userId = 0;
        int playerId = 0;
        int envelopeId = 0;
        std::string name;
        std::string fromName;
        int fromPhyle = 0;
        int sex = 0;
        bool first = false;
        int gold = 0;
        int count = 0;
        int money = 0;
        std::string tip;
        int best = -1; // the index of the best grab; -1: none
        std::vector<ST_BonusPlayer> players;
    };

    DialogBonus(int level, int envelopeId);
    static DialogBonus* create(int level, int envelopeId);
    // A chat item's envelope link: on the chat window, at z 100.
    static DialogBonus* open(ui::Parent host, int level, int envelopeId);

    // The answer as the dialog keeps it, with the best grab worked out.
    static ST_BonusData dataOf(const vx::rsp_getredenvelope& answer);
    const ST_BonusData& data() const { return data_; }

private:
    void buildEnvelope();
    void onRspOpen(const vx::rsp_getredenvelope& answer);
    void showHeading();
    void showSender();
    void showShare();
    void showGrabs();
    void celebrate();

    int envelopeId_ = 0;
    ST_BonusData data_;
    engine::WeakRef<engine::Node> envelope_;
    engine::WeakRef<engine::Node> details_;
};
