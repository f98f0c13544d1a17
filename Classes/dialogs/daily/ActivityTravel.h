#pragma once

// How the two activity screens, the calendar and the script-built list, let the player join an activity and send
// them there. The two differ in one rule of the join conditions and in what the list does before a limited
// activity's own travel; each screen says which it is.

#include <functional>

namespace activity_travel {

enum class Variant { Calendar, List };

// The bits of an activity's conditions.
enum Condition : int {
    kTeamWithLevel = 0x10000,
    kCoupleTeam = 0x20000,
    kAlone = 0x80000,
};

// The travel kinds of a daily activity.
enum TravelKind { kTask, kNpc, kMap, kTreasureDig };

// How the screen asks to be closed; the steps that leave it open do not call it.
using Close = std::function<void()>;

// Shows the first failing rule's tip.
bool isMeetCondition(Variant variant, int condition, int level);
// `dialogLevel` is the level of the screen, at which the treasure-digging panel opens.
void gotoDailyTaskAddr(Variant variant, int dialogLevel, const Close& close, int dailyKind, int level, int mapId,
                       int npcId, int travelKind, int condition);
// `beforeHandOver` runs before the main scene takes over the activities that it handles itself.
void gotoLimmitActAddr(const Close& close, int activityId, const char* tip,
                       const std::function<void()>& beforeHandOver = {});

} // namespace activity_travel
