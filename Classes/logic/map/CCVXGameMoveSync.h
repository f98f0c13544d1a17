#pragma once

// Reports the own figure's position to the server: every second and a half once active, and on demand.
// It keeps the ids of the role that was playing when it was made.

#include "engine/Scheduler.h"
#include "gamebase/Singleton.h"

class CCVXGameMoveSync : public Singleton<CCVXGameMoveSync> {
public:
    CCVXGameMoveSync();

    void onActive();
    static void onRemove() { removeSelf(); }
    void reportImmediately() const { report(false); }

private:
    void update(float seconds);
    void report(bool avoidMonsters) const;

    float elapsed_ = 0;
    int userId_;
    int playerId_;
    engine::Timers timers_;
};
