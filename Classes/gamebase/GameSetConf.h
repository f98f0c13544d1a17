#pragma once

// The player's settings, kept in "setconf.dat". A writer calls addSetConf and then write; removeSelf writes too.

#include "gamebase/DictionaryFile.h"
#include "gamebase/Singleton.h"

namespace setting {
inline constexpr char kMusic[] = "set_music";
inline constexpr char kSoundEffect[] = "set_soundEffect";
inline constexpr char kVolume[] = "set_volume";
inline constexpr char kShieldTeam[] = "set_shield_team";
inline constexpr char kHideGangName[] = "set_hide_gang_name";
inline constexpr char kShieldFriendPk[] = "set_shield_friendpk";
inline constexpr char kAutoTeam[] = "set_auto_team";
inline constexpr char kShieldPush[] = "set_shield_push";
inline constexpr char kShieldPlayer[] = "set_shield_player";
inline constexpr char kShieldRed[] = "set_shield_red";
inline constexpr char kShieldFriend[] = "set_shield_friend";
inline constexpr char kAutoFight[] = "set_auto_fight";
inline constexpr char kOldVersion[] = "set_old_version";
inline constexpr char kIsNewVersion[] = "set_is_newversion";
inline constexpr char kIsUpdateFinish[] = "set_is_updatafinish";
inline constexpr char kIsUncompressFinish[] = "set_is_uncompressfinish";

// Whether the setting is 1.
bool isOn(const std::string& key);
} // namespace setting

class GameSetConf : public Singleton<GameSetConf> {
public:
    GameSetConf();
    ~GameSetConf() { write(); }

    int getSetConf(const std::string& key) const { return file_[key].asInt(); }
    void addSetConf(const std::string& key, int value) { file_.setInt(key, value); }
    bool isExit(const std::string& key) const { return !file_[key].asText().empty(); }
    void write() const { file_.write(); }

private:
    DictionaryFile file_;
};
