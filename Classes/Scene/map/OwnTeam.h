#pragma once

// What the own role is in its team, as the rules of walking ask it.

// In a team behind its captain, and so not free to walk.
bool isTeamFollower();
// The captain of a team that has somebody to follow.
bool leadsFollowers();
