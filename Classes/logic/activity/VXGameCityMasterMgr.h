#pragma once

// Sends the challenge to a city's master. What comes of it reaches the client as a battle or a tip.

#include "gamebase/Handlers.h"
#include "gamebase/Singleton.h"

namespace vx {
class rsp_citymaster_challenge;
}

class VXGameCityMasterMgr : public Singleton<VXGameCityMasterMgr> {
public:
    static constexpr int kChallenge = 1;

    void onReqCityMasterChallenge(int mapId, int npcId, int option);

private:
    void onRspCityMasterChanllenge(const vx::rsp_citymaster_challenge& answer);

    Handlers handlers_;
};
