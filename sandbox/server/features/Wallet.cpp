#include "server/features/Wallet.h"

#include "proto/obj_player.pb.h"
#include "server/Role.h"

#include <algorithm>
#include <limits>

namespace sandbox {
namespace {

// Adds a positive or negative amount; false when there is too little.
bool change(vx::ObjPlayer& role, int articleId, long long amount)
{
    const auto apply = [amount](int balance, auto store) {
        if (balance + amount < 0)
            return false;
        store(static_cast<int>(std::min<long long>(balance + amount, std::numeric_limits<int>::max())));
        return true;
    };

    switch (articleId) {
    case kCoins:
        return apply(role.coin(), [&](int value) { role.set_coin(value); });
    case kBoughtGold:
        return apply(role.golduser(), [&](int value) { role.set_golduser(value); });
    case kExperience:
        return apply(role.exp(), [&](int value) { role.set_exp(value); });
    case kHonour:
        return apply(role.arenadata().honor(), [&](int value) { role.mutable_arenadata()->set_honor(value); });
    case kGold:
    case kAnyGold:
        if (apply(role.goldsys(), [&](int value) { role.set_goldsys(value); }))
            return true;
        if (!change(role, kBoughtGold, amount + role.goldsys()))
            return false;
        role.set_goldsys(0);
        return true;
    default:
        return false;
    }
}

} // namespace

bool spend(Role& role, int articleId, int amount)
{
    return amount >= 0 && change(role.record(), articleId, -amount);
}

bool earn(Role& role, int articleId, int amount)
{
    return amount >= 0 && change(role.record(), articleId, amount);
}

} // namespace sandbox
