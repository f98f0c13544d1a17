#pragma once

// What it takes to draw mounts: the placement tables and the skeletons, each read once in the background. Also the
// spacing and the common speed of a riding team.

#include "gamebase/Singleton.h"
#include "logic/rides/RideFigures.h"

#include <optional>

namespace vx {
class obj_team;
}

class VXRideSpineMgr : public Singleton<VXRideSpineMgr> {
public:
    static void destroy() { removeSelf(); }

    void loadRideFigureData();
    void loadRideDirectionData();
    // Null when there is none.
    const VXRideFigureData* getRideFigureData(int figureId) const;
    const VXRideDirectionData* getRideDirectionData(int figureId, int direction) const;
    bool isSimpleDirectionRide(int figureId) const;

    // Starts loading; false when that has been done before.
    bool addRideSpineData(const std::string& name);
    bool isAddedSpineData(const std::string& name) const { return skeletons_.contains(name); }
    // Null until it has been read, so ask again later. A new name starts loading.
    const VXRideSpineData* getRideSpineData(const std::string& name);
    void onReceiveSpineData(const VXRideSpineData& finished);

    // The distance between that player and a follower on the given mount figure; without one, the own figure follows.
    int getRideSpace(int userId, int playerId, std::optional<int> followerFigureId = std::nullopt) const;
    // Sets every member to the speed of the slowest, or of that figure if it is slower, and returns that speed.
    int changeRideMoveSpeed(const vx::obj_team& team, int figureId);

private:
    std::map<std::string, VXRideSpineData> skeletons_;
    std::map<int, VXRideFigureData> figures_;
    std::map<int, VXRideDirection> directions_;
};
