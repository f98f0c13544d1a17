#pragma once

// One chair of the dice room: the occupant's head or an empty or idle seat, the name and chips, and a status area
// that shows the occupant's part in the round (ready button, ready mark, dice button and clock, the rolling die). It
// also announces its die, throws a loser's chips and tells the room when its animations are done.

#include "engine/Node.h"
#include "logic/redwar/VXGameRedWarObjMyRoom.h"

#include <optional>

class CCRedWarControlNode : public engine::Node {
public:
    enum Tag {
        kHeadFrameTag = 3000,
        kHeadTag,
        kNameTag,
        kChipBarTag,
        kChipTag,
        kStatusTag,
        kFlightTag,
        kOfflineTag,
        kDieTag,
    };

    CCRedWarControlNode(int touchPriority, int position);
    // A null record leaves the chair empty.
    static CCRedWarControlNode* create(int touchPriority, const VXGameRedWarObjPlayer* chair, int position);

    // Shows a new state of the chair; null changes nothing.
    void resetData(const VXGameRedWarObjPlayer* chair);
    // Plays the die's sound; false for a chair that did not play.
    bool SpeakDice();
    // Starts the chip flight when the chair lost the round.
    void ThrowBlue();
    // True when no chip flight is running.
    bool getHasShowThrowBlue();
    bool isDiceShown() const { return diceShown_; }

    int position() const { return position_; }
    const VXGameRedWarObjPlayer* record() const { return copy_ ? &*copy_ : nullptr; }

    // Where the die moves from the chair towards the table.
    static engine::Vec2 dieOffset(int position);

private:
    void showHead(const VXGameRedWarObjPlayer& chair);
    void showNameAndChips(const VXGameRedWarObjPlayer& chair);
    void showStatus(const VXGameRedWarObjPlayer& chair);
    void clearStatus();
    void removeStatus();
    void showReadyButton(engine::Node& area);
    void showReadyMark(engine::Node& area);
    void showThrowing(engine::Node& area);
    void rollDie(engine::Node& area, int diceValue);
    void onClickReady();
    void onClickDice();
    void setLabel(int tag, const std::string& text, engine::Vec2 at, bool ownChips);
    engine::Vec2 sideOffset(float right, float left, float below, float above) const;

    int touchPriority_ = 0;
    int position_ = 0;
    bool diceShown_ = true;
    float frameHalf_ = 50;
    std::optional<VXGameRedWarObjPlayer> copy_;
};
