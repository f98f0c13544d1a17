#pragma once

// The fixed numbers of the home farm.

namespace farm {

inline constexpr int kMapId = 309;

inline constexpr int kFishKeeperNpc = 3300;
inline constexpr int kAnimalKeeperNpc = 3301;
inline constexpr int kGuardNpc = 3307;
inline constexpr int kExchangeNpc = 3310;

// The article classes of the farm bag.
inline constexpr int kPropClass = 24;
inline constexpr int kSeedClass = 25;
inline constexpr int kProduceClass = 26;

// As vx::LAND_TYPE, vx::SEED_STAGE and vx::OPT_TYPE.
enum LandType : int { kPen = 1, kPlot = 2, kPond = 3 };
enum Stage : int { kYoung = 0, kNeedsCare = 1, kGrowing = 2, kRipe = 3 };
enum Operation : int { kPlant = 0, kCare = 1, kHarvest = 2, kSteal = 3, kBuyLand = 4 };

// A number that the server has not told.
inline constexpr int kUnknown = -1;

} // namespace farm
