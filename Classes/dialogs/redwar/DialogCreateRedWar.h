#pragma once

// The lobby's small dialog that opens a new dice room: how many players (2 to 6) and the stake (50 to 500).

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"

namespace engine {
class Label;
}

class DialogCreateRedWar : public ui::Modal {
public:
    static constexpr int kFewestPlayers = 2;
    static constexpr int kMostPlayers = 6;

    explicit DialogCreateRedWar(int level);
    static DialogCreateRedWar* create(int level);
    // Centred on the lobby, as its child.
    static DialogCreateRedWar* open(ui::Parent lobby, int level);

    int playerCount() const { return playerCount_; }
    int stake() const { return stake_; }
    static int stakeOf(int tag);

    void changeCount(int step);
    void onClickSure();

private:
    void buildLayout();

    int playerCount_ = kMostPlayers;
    int stake_ = 50;
    engine::WeakRef<engine::Label> countLabel_;
};
