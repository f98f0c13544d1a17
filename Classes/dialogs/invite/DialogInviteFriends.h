#pragma once

// The invitation screen: the player's invitation link as a QR picture, what invitations have earned, the rules, and
// sharing the link through the host.

#include "ControlExt/ui/Place.h"
#include "dialogs/DialogSceneComm.h"
#include "dialogs/DialogSetComm.h"
#include "gamebase/Handlers.h"

#include <array>
#include <string>

namespace engine {
class MenuItem;
}
namespace vx {
class rsp_mine_spread_info;
}

class DialogInviteFriends : public DialogSceneComm {
public:
    static constexpr int kRulesTag = 1;
    static constexpr int kShareTag = 2;
    static constexpr char kQrFile[] = "qr.png";

    struct RewardLine {
        std::string title;
        int money = 0;
        std::string titlePerson;
        int personCount = 0;
    };
    struct Invitation {
        std::string link;
        std::string rules;
        std::string shareTitle = "VXGame";
        std::string shareText = "VXGame";
        bool mayShare = false;
        std::string iconLink;
        std::array<RewardLine, 2> lines{};
    };

    explicit DialogInviteFriends(int level);
    static DialogInviteFriends* create(int level);
    static DialogInviteFriends* open(int level);

    const Invitation& invitation() const { return invitation_; }

private:
    bool initItem();
    void sendRequest();
    void onRspSpreadInfo(const vx::rsp_mine_spread_info& answer);
    void buildLeft();
    void buildRight();
    void onRules();
    void onShare();

    Invitation invitation_;
    engine::Node* box_ = nullptr;
    engine::Node* left_ = nullptr;
    engine::Node* right_ = nullptr;
    engine::MenuItem* share_ = nullptr;
};

// The rules of invitations: the server's text, if any, and the help text.
class DialogInviteNotice : public DialogSetComm {
public:
    explicit DialogInviteNotice(int level) : DialogSetComm(level) {}
    // Over the invitation screen that it is opened from.
    static DialogInviteNotice* open(ui::Parent host, int level, const std::string& text);
    static DialogInviteNotice* create(engine::Size size, int level, const std::string& text);

private:
    bool initItem(engine::Size size, const std::string& text);
};

// A reward line's money, in hundredths, as the screen shows it.
std::string inviteMoneyText(int hundredths);
