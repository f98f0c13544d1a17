#pragma once

// The settings screen. A change goes into GameSetConf and takes effect at once; the file is written when the dialog is
// destroyed. DialogSettingLayout.cpp builds it.

#include "ControlExt/ui/Modal.h"

#include <functional>
#include <map>
#include <string>

namespace engine {
class MenuItem;
}
class CCMenuSimple;
class CCMoveButton;

class DialogSetting : public ui::Modal {
public:
    // The two items of a two-way choice.
    static constexpr int kYesTag = 100;
    static constexpr int kNoTag = 101;
    static constexpr int kShieldBlockTag = 200;

    explicit DialogSetting(int level);
    ~DialogSetting() override;
    static DialogSetting* create(int level);
    // On top of the main scene's dialogs.
    static DialogSetting* open(int level);
    bool initSelf();

    // Puts the held value of one key into the settings, or with null those of all.
    void saveSettingConf(const char* key);
    // Builds the check boxes again from the held values.
    void resetShield();

private:
    using Handler = void (DialogSetting::*)();

    static int negateTheValue(int value) { return value == 1 ? 0 : 1; }
    static Node* createSwitch(bool on);
    static Node* createSelected(int square);

    void buildFrame();
    void setMusic();
    void setVolumeSlider(engine::Vec2 leftMiddle);
    void setMiddleOpt();
    CCMenuSimple* addChoiceRow(const char* key, const std::string& caption, float y,
                               void (DialogSetting::*onChoose)(int));
    void setShield();
    void setRoleInfo();
    void setDownMenu();
    engine::MenuItem* createToggle(const char* key, const std::function<Node*(bool on)>& look, Handler onFlip);
    void showVolume();

    bool isOn(const char* key) const { return values_.at(key) == 1; }
    void store(const char* key, int value);
    // Returns whether it is on now.
    bool flip(const char* key);

    void onClickMusic();
    void onClickSoundEffect();
    void onAdjustMusicVolume(const CCMoveButton& knob);
    void onClickSceneEffect(int tag);
    void onClickHideGangName(int tag);
    void onClickShielFriendPk(int tag);
    void onClickAutoTeam();
    void onClickShieldPush();
    void onClickShieldOtherPlayer();
    void onClickShieldRed();
    void onClickShieldFriendReq();
    void onClose() { close(); }
    void onClickChangePassword();
    void onClickChangePlayer();
    void onClickShowNotice();
    void onClickConnectService();

    std::map<std::string, int> values_;
    Node* upper_ = nullptr;
    Node* lower_ = nullptr;
    Node* volumeFill_ = nullptr;
    CCMenuSimple* shieldTeamRow_ = nullptr;
    engine::MenuItem* autoTeamBox_ = nullptr;
};
