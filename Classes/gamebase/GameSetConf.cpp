#include "gamebase/GameSetConf.h"

#include "engine/Files.h"

namespace {

using namespace setting;

struct Default {
    const char* key;
    int value;
};

constexpr Default kDefaults[] = {
    {kMusic, 1},        {kSoundEffect, 1},    {kVolume, 100},       {kShieldTeam, 0},
    {kHideGangName, 0}, {kShieldFriendPk, 0}, {kAutoTeam, 0},       {kShieldPush, 0},
    {kShieldPlayer, 0}, {kShieldRed, 0},      {kShieldFriend, 0},   {kAutoFight, 0},
    {kOldVersion, 0},   {kIsNewVersion, 1},   {kIsUpdateFinish, 1}, {kIsUncompressFinish, 1},
};

} // namespace

bool setting::isOn(const std::string& key)
{
    return GameSetConf::getInstance()->getSetConf(key) == 1;
}

GameSetConf::GameSetConf() : file_(engine::files::writablePath() + "setconf.dat")
{
    for (const auto& [key, value] : kDefaults) {
        if (!isExit(key))
            addSetConf(key, value);
    }
    if (!file_.exists())
        write();
}
