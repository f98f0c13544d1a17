#pragma once

// The message registry of this game: its own messages on top of the framework's.

#include "gamebase/GameMessagePool.h"

class VXGameMessagePool : public GameMessagePool {
public:
    void initPrototype() override;
};
