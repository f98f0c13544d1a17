#pragma once

// A role's currencies, named by article id as prices and rewards name them.
// Follow a change with Session::sendRole.

namespace sandbox {

class Role;

constexpr int kCoins = 10010001;
constexpr int kGold = 10020001; // the gold given by the game first, then the bought
constexpr int kBoughtGold = 10030001;
constexpr int kAnyGold = 10040001; // another name of kGold
constexpr int kExperience = 10050001;
constexpr int kHonour = 10130001;

// False, and nothing changes, when the role has too little or the article is no currency.
bool spend(Role& role, int articleId, int amount);
// False when the article is no currency.
bool earn(Role& role, int articleId, int amount);

} // namespace sandbox
