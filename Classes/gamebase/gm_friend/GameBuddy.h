#pragma once

// An entry of the friend roster or of the enemy list.

#include "gamebase/OtherPlayer.h"

namespace gm {
class ObjBuddy;
}

class GameBuddy : public OtherPlayer {
public:
    bool getOnline() const { return online_; }

    // Takes every field, present or not.
    virtual void fill(const gm::ObjBuddy& record);
    // Takes the fields that are present.
    virtual void update(const gm::ObjBuddy& record);

protected:
    // Reads the profile that the game packs into the record.
    virtual void parseData(const std::string& /*bytes*/) {}

private:
    bool online_ = false;
};
