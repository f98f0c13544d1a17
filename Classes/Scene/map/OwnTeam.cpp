/*
 * Answers both questions from the own role's current team data.
 */
#include "Scene/map/OwnTeam.h"

#include "gamebase/VXGamePlayer.h"
#include "proto/obj_team.pb.h"

bool isTeamFollower()
{
    int teamId = 0;
    int seat = 0;
    ownRole().getTeamId_SeqId(teamId, seat);
    return teamId != 0 && seat != 0;
}

bool leadsFollowers()
{
    const auto& role = ownRole();
    // A captain alone in the list leads nobody.
    return role.isHasTeam() && role.isCaptain() && role.getTeamData().userid_size() > 1;
}
