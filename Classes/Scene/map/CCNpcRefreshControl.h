#pragma once

// An NPC that the server puts on the map and takes away again. It may appear out of an effect, bring a script of its
// own, and be busy in a fight.

#include "Scene/map/CCNpcControl.h"

class CCNpcRefreshControl : public CCNpcControl {
public:
    enum Effect { kNoEffect, kSmoke, kPetals };

    CCNpcRefreshControl() : CCNpcControl(kRefreshed) {}
    // With an appear effect it is never null: the body, if there is one, follows later.
    static CCNpcRefreshControl* create(int npcId, int effect);
    bool initItembyEffect(int npcId, int effect);
    void onInitControl();

    const std::optional<std::string>& getScript() const { return script_; }
    void setScript(std::string_view script) { script_ = script; }
    int getScriptFlag() const { return scriptFlag_; }
    void setScriptFlag(int flag) { scriptFlag_ = flag; }
    // A vx::NPC_STATUS.
    int getNpcStatus() const { return status_; }
    void setNpcStatus(int status);

    bool ccTouchBegan(const engine::Touch& touch) override;

private:
    void appearFrom(Node* effect, float secondsBefore, float secondsAfter);
    void placeFightMark();
    void onTap() override;

    std::optional<std::string> script_;
    int scriptFlag_ = 1;
    int status_ = 0;
    bool touchEnabled_ = true;
};
