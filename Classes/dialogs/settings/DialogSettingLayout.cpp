/*
 * Builds the settings screen from the values the dialog already holds. The frame comes first and
 * yields two layers: the upper one takes the switches, the volume, the choices and the check
 * boxes, the lower one the role's details and the buttons. Every control starts in the state of
 * its held value and calls a handler of the dialog when used. Members are kept for the parts that
 * are changed later, namely the volume bar, the team row and the box for joining teams.
 */
#include "dialogs/settings/DialogSetting.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/SpecialButtons.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "app/bridges/JavaBridges.h"
#include "dialogs/settings/SettingsParts.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameManager.h"
#include "gamebase/GameSetConf.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/VXGameUser.h"
#include "gamebase/gm_account/obj_serverzone.pb.h"

using engine::MenuItemSprite;
using engine::Node;
using engine::Size;
using engine::Vec2;
using settings_page::caption;

namespace {

constexpr TextId kMusicCaption{812};
constexpr TextId kSoundCaption{813};
constexpr TextId kVolumeCaption{814};
constexpr TextId kShieldTeamCaption{815};
constexpr TextId kHideGangNameCaption{816};
constexpr TextId kShieldFriendPkCaption{1198};
constexpr TextId kYes{818};
constexpr TextId kNo{819};
// The first of five ids in a row, one for each check box: 823 to 827.
constexpr TextId kCheckBoxCaptions{823};
constexpr TextId kRoleCaption{829};
constexpr TextId kServerCaption{830};
constexpr TextId kChangePassword{831};
constexpr TextId kChangePlayer{832};
constexpr TextId kNotices{833};
constexpr TextId kAccount{994};

constexpr int kBaseEdition = 9200;
constexpr float kMargin = 21;
constexpr Size kVolumeBar{266, 22};
constexpr engine::Rect kVolumeInsets{9, 6, 8, 6};

// Of the last server when none has the account's id.
std::string serverName()
{
    // Goes through the zones in order and stops at the first server with the id of the last login.
    // The name is set before the test, which is why the last one seen remains when none fits.
    // Without any servers the result is empty.
    const GameManager& hub = *GameManager::getInstance();
    std::string name;
    for (int zone = 0; zone < hub.getServerZoneCount(); ++zone) {
        for (const gm::ObjServer& server : hub.getServerZone(zone)->servers()) {
            name = server.name();
            if (server.serverid() == ownAccount().getLastSerId())
                return name;
        }
    }
    return name;
}

Vec2 rightOf(const Node& node, float gap)
{
    // Measures from the right edge of the node as it is placed now, so the node's anchor and
    // position must be final before this is called. The height is that of the node's anchor point,
    // which suits nodes anchored at their vertical middle.
    return {node.box().right() + gap, node.y()};
}

} // namespace

bool DialogSetting::initSelf()
{
    // The other steps add to upper_ and lower_, which exist only after this one.
    buildFrame();
    setMusic();
    setMiddleOpt();
    setShield();
    setRoleInfo();
    setDownMenu();
    return true;
}

void DialogSetting::buildFrame()
{
    auto* frame = ui::panel(this, "commFrame/bg.png",
                            {.size = {789.1f, 470.6f}, .insets = {220, 65, 150, 30}, .at = ui::kCentered});
    const auto [width, height] = frame->size();
    ui::sprite(frame, "set/title.png", {.at = {width / 2, height - 6}, .anchor = ui::kTop});
    ui::button(frame, {.skin = ui::kCloseBtn,
                       .at = {width + 8, height + 2},
                       .anchor = ui::kTopRight,
                       .sound = ui::Sound::Click,
                       .onTap = [this] { onClose(); }});

    // The lower layer reaches from 21 to 130.2, and this one begins at 136.5, so 6.3 remain
    // between them.
    upper_ = ui::layer(frame, {.size = Size{746.2f, 291.2f}, .at = {width / 2, 136.5f}, .anchor = ui::kBottom});
    ui::sprite(upper_, "commFrame/line.png", {.at = {458.25f, upper_->height() / 2}});

    lower_ = ui::layer(frame, {.size = Size{746.2f, 109.2f}, .at = {width / 2, kMargin}, .anchor = ui::kBottom});
    auto* band = ui::panel(lower_, "commFrame/bg_bottom.png",
                           {.size = {757.2f, 109.2f}, .insets = {10, 10, 10, 10}, .at = ui::kCentered});
    settings_page::topShade(*band);
    ui::cornerFlowers(*band);
}

Node* DialogSetting::createSwitch(bool on)
{
    // Made without a parent, because the menu item that shows it takes it over.
    auto* track = ui::sprite(nullptr, on ? "set/btn_on.png" : "set/btn_off.png");
    // The knob is centred on the right end of the track when on and on the left end when off.
    ui::sprite(track, "set/btn.png", {.at = {on ? track->width() : 0, track->height() / 2}});
    return track;
}

Node* DialogSetting::createSelected(int square)
{
    // Zero gives the round mark of the two-way choices, any other number the square one of the
    // check boxes.
    auto* box = ui::sprite(nullptr, square ? "set/square.png" : "set/circle.png");
    ui::sprite(box, "set/select.png", {.at = ui::kCentered});
    return box;
}

// Its first state shows the held value.
engine::MenuItem* DialogSetting::createToggle(const char* key, const std::function<Node*(bool)>& look, Handler onFlip)
{
    // The item alternates between two pictures and does not look at the held value again. The
    // order is therefore picked here: the picture for the present value comes first, the opposite
    // one second, and each tap moves picture and value together. A value changed without a tap
    // leaves the picture behind until the item is built again.
    return engine::MenuItemToggle::create(
        {MenuItemSprite::create(look(isOn(key)), nullptr), MenuItemSprite::create(look(!isOn(key)), nullptr)},
        ui::withSound(ui::Sound::Click, [this, onFlip] { (this->*onFlip)(); }));
}

void DialogSetting::setMusic()
{
    constexpr float kY = 252.2f;
    const Node* music = caption(*upper_, text(kMusicCaption), {kMargin, kY});
    // The caption is placed by its middle, at a fixed distance from the centre of the music
    // caption, so the length of its text does not shift it.
    caption(*upper_, text(kSoundCaption), music->box().center() + Vec2{219.7f, 0})->setAnchor(ui::kMiddle);

    auto* menu = ui::menu(upper_, {.size = Size{321.1f, 42.9f}, .at = rightOf(*music, 27), .anchor = ui::kLeft});
    const float middle = menu->height() / 2;
    ui::add(menu, createToggle(setting::kMusic, createSwitch, &DialogSetting::onClickMusic),
            {.at = {0, middle}, .anchor = ui::kLeft});
    ui::add(menu, createToggle(setting::kSoundEffect, createSwitch, &DialogSetting::onClickSoundEffect),
            {.at = {menu->width() - 26, middle}, .anchor = ui::kRight});

    const Node* speaker = ui::sprite(upper_, "set/volume_img.png", {.at = {kMargin, kY - 52}, .anchor = ui::kLeft});
    Node* volume = caption(*upper_, text(kVolumeCaption), speaker->box().center() + Vec2{39, 0});
    // Changing the anchor moves the caption's box, so it must happen before the slider is placed
    // at the right edge of that box.
    volume->setAnchor(ui::kMiddle);
    setVolumeSlider(rightOf(*volume, 27));
}

void DialogSetting::setVolumeSlider(Vec2 leftMiddle)
{
    auto* bar = ui::panel(
        upper_, "set/volume_bg.png",
        {.size = kVolumeBar, .source = {0, 0, 52, 22}, .insets = kVolumeInsets, .at = leftMiddle, .anchor = ui::kLeft});
    const float middle = kVolumeBar.height / 2;
    // Created without a size; showVolume gives it one from the held value.
    volumeFill_ =
        ui::panel(bar, "set/volume.png",
                  {.source = {0, 0, 26, 22}, .insets = kVolumeInsets, .at = {0, middle}, .anchor = ui::kLeft});
    showVolume();
    // The knob starts at the end of the fill, so the fill must have its width by now. A volume of
    // 50 puts the knob at 133 on the bar of 266.
    ui::add(bar,
            CCMoveButton::create(level() + 1, "set/btn.png", [this](CCMoveButton& knob) { onAdjustMusicVolume(knob); }),
            {.at = {volumeFill_->width(), middle}});
}

void DialogSetting::showVolume()
{
    // Only the drawing is limited to 0 to 100, the held value stays as it is. The width is a
    // float, so the division keeps fractions: 75 gives 199.5, and 150 is drawn as the full 266.
    volumeFill_->setSize(
        {std::clamp(values_.at(setting::kVolume), 0, 100) * kVolumeBar.width / 100, kVolumeBar.height});
}

void DialogSetting::setMiddleOpt()
{
    constexpr float kFirstY = 130.8f;
    constexpr float kStep = 54.6f;
    // The three rows lie at 130.8, 76.2 and 21.6. Only this one is kept, because turning on the
    // box for joining teams has to tap its "no".
    shieldTeamRow_ =
        addChoiceRow(setting::kShieldTeam, text(kShieldTeamCaption), kFirstY, &DialogSetting::onClickSceneEffect);
    addChoiceRow(setting::kHideGangName, text(kHideGangNameCaption), kFirstY - kStep,
                 &DialogSetting::onClickHideGangName);
    addChoiceRow(setting::kShieldFriendPk, text(kShieldFriendPkCaption), kFirstY - 2 * kStep,
                 &DialogSetting::onClickShielFriendPk);
}

CCMenuSimple* DialogSetting::addChoiceRow(const char* key, const std::string& title, float y,
                                          void (DialogSetting::*onChoose)(int))
{
    const Node* label = caption(*upper_, title, {kMargin, y});
    // Both words are placed from the right edge of the title, while the menu below is placed from
    // the title's centre. A title of another length shifts the two by different amounts.
    caption(*upper_, text(kYes), rightOf(*label, 83.2f));
    caption(*upper_, text(kNo), rightOf(*label, 222.3f));

    auto* menu = ui::menu<CCMenuSimple>(
        upper_, {.size = Size{174.2f, 41.6f}, .at = label->box().center() + Vec2{91, 0}, .anchor = ui::kLeft});
    // The anchor serves twice: its x, 0 for left and 1 for right, gives the place along the menu,
    // and as the item's own anchor it keeps the item inside the menu's ends.
    for (const auto& [tag, end] : {std::pair{kYesTag, ui::kLeft}, std::pair{kNoTag, ui::kRight}}) {
        auto onTap = ui::withSound(ui::Sound::Click,
                                   [this, onChoose](engine::MenuItem& item) { (this->*onChoose)(item.tag()); });
        // The unmarked circle is the normal look and the marked one the selected look. The tag
        // tells the handler which of the two was chosen.
        ui::add(menu,
                MenuItemSprite::create(ui::sprite(nullptr, "set/circle.png"), createSelected(0), std::move(onTap)),
                {.tag = tag, .at = {menu->width() * end.x, menu->height() / 2}, .anchor = end});
    }
    // Only a held 1 marks "yes"; every other value shows as "no".
    ui::selectTab(*menu, isOn(key) ? kYesTag : kNoTag);
    return menu;
}

void DialogSetting::setShield()
{
    constexpr float kStep = 55;
    // The order matters twice: each row takes the caption with the same offset from 823, and the
    // first row becomes autoTeamBox_. Moving an entry means moving its text too.
    constexpr std::pair<const char*, Handler> kBoxes[] = {
        {setting::kAutoTeam, &DialogSetting::onClickAutoTeam},
        {setting::kShieldPush, &DialogSetting::onClickShieldPush},
        {setting::kShieldPlayer, &DialogSetting::onClickShieldOtherPlayer},
        {setting::kShieldRed, &DialogSetting::onClickShieldRed},
        {setting::kShieldFriend, &DialogSetting::onClickShieldFriendReq},
    };
    const auto look = [](bool on) { return on ? createSelected(1) : ui::sprite(nullptr, "set/square.png"); };

    // The tag lets resetShield find and remove the whole block, captions and boxes together.
    auto* block = ui::layer(upper_, {.size = Size{286, 286}, .tag = kShieldBlockTag, .at = {462.8f, 0}});
    auto* menu = ui::menu(block, {.size = Size{40.3f, 260.3f}, .at = {32, 15.6f}});
    for (int row = 0; const auto& [key, onFlip] : kBoxes) {
        // The captions go down by 55 a row, from 256.1 to 36.1 for the fifth. The boxes beside
        // them use the same step from the top of their menu.
        caption(*block, text(kCheckBoxCaptions + row), {104, 256.1f - row * kStep});
        auto* box = ui::add(menu, createToggle(key, look, onFlip),
                            {.at = {menu->width() / 2, menu->height() - row * kStep}, .anchor = ui::kTop});
        // Tests for the first row and moves on to the next in one step, so row must not be used
        // after this.
        if (row++ == 0)
            autoTeamBox_ = box;
    }
}

void DialogSetting::resetShield()
{
    // The old block goes first, so that there is never more than one with this tag. autoTeamBox_
    // refers to a removed item until setShield sets it again.
    upper_->removeChildByTag(kShieldBlockTag);
    setShield();
}

void DialogSetting::setRoleInfo()
{
    const VXGamePlayer& role = ownRole();
    // The head picture depends on both the sex and the phyle of the role, and the number found
    // here becomes part of the picture's path.
    const int head = GameComm::getHeadBySexAndPhyle(role.getAttr(attr::kSex), role.getAttr(attr::kPhyle));
    auto* headFrame = ui::sprite(lower_, "set/bg_tx.png", {.at = {33.8f, lower_->height() / 2}, .anchor = ui::kLeft});
    ui::sprite(headFrame, formatText("role/role_%d/head.png", head), {.at = ui::kCentered, .scale = 1.3f});

    const auto addPair = [this](TextId title, std::string_view value, float x) {
        Node* label = caption(*lower_, text(title), {x, 78});
        // Has to come before the value is added, since rightOf measures the caption's box, which
        // moves with the anchor.
        label->setAnchor(ui::kMiddle);
        // The pale value reads over a dark shadow on the lower band, beside its dark caption.
        ui::label(
            *lower_, value,
            {.size = 20, .color = {240, 237, 215}, .shadow = true, .at = rightOf(*label, 10), .anchor = ui::kLeft});
    };
    // The two captions are centred at 210.6 and 447.2, whatever the length of the values beside
    // them.
    addPair(kRoleCaption, role.getNickname(), 210.6f);
    addPair(kServerCaption, serverName(), 210.6f + 236.6f);
}

void DialogSetting::setDownMenu()
{
    constexpr float kStep = 137.8f;
    auto* menu = ui::menu(lower_, {.size = Size{520, 35.1f}, .at = {172, 15.6f}});
    const float middle = menu->height() / 2;
    // The places are counted from the left, 137.8 apart, so the three buttons start at 0, 137.8
    // and 275.6. The outer captures last only while this method runs; the tap handler copies what
    // it needs, the dialog and the method pointer.
    const auto addButton = [&](int place, TextId title, Handler onTap) {
        return ui::button(menu, {.skin = {"commBtn/btn3_n.png", "commBtn/btn3_u.png"},
                                 .caption = text(title),
                                 .fontSize = 20,
                                 .color = settings_page::kInk,
                                 .at = {place * kStep, middle},
                                 .anchor = ui::kLeft,
                                 .sound = ui::Sound::Click,
                                 .onTap = [this, onTap] { (this->*onTap)(); }});
    };

    const std::string otherChannel = QvNativePhoneUtils::getOtherChannel();
    // Both captions lead to the same handler, which finds out for itself which kind of account
    // page to open. The channel value "0" selects the password caption.
    addButton(0, otherChannel == "0" ? kChangePassword : kAccount, &DialogSetting::onClickChangePassword);
    // The button is created in any case and hidden for channels that start with "kf", which leaves
    // its place empty and the next button where it is.
    addButton(1, kChangePlayer, &DialogSetting::onClickChangePlayer)->setVisible(!otherChannel.starts_with("kf"));
    addButton(2, kNotices, &DialogSetting::onClickShowNotice);

    // The service button needs both this app id and a channel without the given prefix. The test
    // uses getChannel, not the other channel read above.
    if (GameComm::getAppId() == kBaseEdition && !QvNativePhoneUtils::getChannel().starts_with("gionee")) {
        ui::button(menu, {.skin = {"set/service_n.png", "set/service_s.png"},
                          .at = {menu->width(), middle},
                          .anchor = ui::kRight,
                          .sound = ui::Sound::Click,
                          .onTap = [this] { onClickConnectService(); }});
    }
}
