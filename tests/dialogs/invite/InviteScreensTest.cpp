/*
 * Opens the invitation dialog against a scripted server answer and, in one test, a scripted Java
 * side, and checks what it displays, requests and calls. A test enters the main scene, replaces
 * the answer to req_mine_spread_info if the default one will not do, and then shows the dialog,
 * whose opening sends that request. An answer replaced after that would come too late for the
 * dialog. What the share button does depends on the answer's canspread and on the version that
 * Java reports.
 */
#include "dialogs/invite/DialogInviteFriends.h"

#include "ControlExt/CCQrenc.h"
#include "engine/Files.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "gamebase/Text.h"
#include "proto/msg_spread.pb.h"
#include "support/Catalogue.h"
#include "support/FakeJava.h"

#include <gmock/gmock.h>

namespace {

using testing::Contains;
using testing::HasSubstr;

const Catalogue screens("invite", {
                                      {"friends", "Main scene > pop menu > Invite friends", Setting::MainScene,
                                       opens<DialogInviteFriends>(1)},
                                      {"rules", "Invite friends > Rules", Setting::MainScene,
                                       opensOn<DialogInviteNotice>(2, std::string("Invite a friend with your code."))},
                                      {"rules_help_only", "Invite friends > Rules, without the server's text",
                                       Setting::MainScene, opensOn<DialogInviteNotice>(2, std::string())},
                                  });

using InviteScreens = ScreenTest;

// The argument counts hundredths, so 1234 reads 12.34 and 0 still gets both decimals. Spaces on
// the right make the two results equally long.
TEST_F(InviteScreens, MoneyIsShownInWholeUnitsLeftAligned)
{
    EXPECT_EQ(inviteMoneyText(1234), "12.34           ");
    EXPECT_EQ(inviteMoneyText(0), "0.00            ");
}

TEST_F(InviteScreens, TheAnswerFillsTheLinesAndOnlyTwoAreUsed)
{
    enter(Setting::MainScene);
    vx::rsp_mine_spread_info answer;
    answer.set_url("https://example.invalid/a");
    // One line more than the dialog uses, so that People 2 can prove the third is dropped.
    for (int line = 0; line < 3; ++line) {
        auto& info = *answer.add_info();
        info.set_title("Earned " + std::to_string(line));
        info.set_money(100 * (line + 1));
        info.set_titleperson("People " + std::to_string(line));
        info.set_personcnt(line + 1);
    }
    this->answer<vx::req_mine_spread_info>(answer);
    auto* dialog = show(DialogInviteFriends::create(1));
    const auto& shown = dialog->invitation();
    // Index 1 is the second line: 100 * (1 + 1) = 200.
    EXPECT_EQ(shown.lines[1].money, 200);
    EXPECT_TRUE(shows("text:People 1"));
    EXPECT_FALSE(shows("text:People 2"));
    // Fields the answer leaves out keep their defaults.
    EXPECT_EQ(shown.shareTitle, "VXGame");
    EXPECT_FALSE(shown.mayShare);
    // No FakeJava is set up in this test, and the key field is then absent, not merely empty.
    EXPECT_FALSE(lastSent<vx::req_mine_spread_info>().has_apikey());
}

TEST_F(InviteScreens, TheWorldsAmountsSayWhatMoneyTheyAre)
{
    enter(Setting::MainScene);
    show(DialogInviteFriends::create(1));
    // The caption stands over the amount, which the screen shows bare.
    EXPECT_TRUE(shows("text:Cash from friends"));
    EXPECT_TRUE(shows("text:12.34"));
    EXPECT_TRUE(shows("text:Cash this week"));
    EXPECT_TRUE(shows("text:5.00"));
}

TEST_F(InviteScreens, TheKeyIsSentAboveVersion2000AndTheShareDialogIsUsedAbove2001)
{
    enter(Setting::MainScene);
    FakeJava java;
    // Both limits are strict: 2001 lies above 2000, so the key is sent, but not above 2001, so the
    // link goes through shareToWXUrl.
    java.answers = {{"getApkVersion", "2001"},
                    {"getWxinapiKey", "key"},
                    {"shareToWXUrl", std::monostate{}},
                    {"showDialog", std::monostate{}}};
    auto answer = server().table<vx::rsp_mine_spread_info>("invite/spread");
    answer.set_canspread(true);
    this->answer<vx::req_mine_spread_info>(answer);
    show(DialogInviteFriends::create(1));
    EXPECT_EQ(lastSent<vx::req_mine_spread_info>().apikey(), "key");
    tap("text:" + text({1185}));
    EXPECT_THAT(java.calls, Contains(HasSubstr("shareToWXUrl(Come to Willow Town")));

    // The dialog is not reopened, so the version must be read again at the tap for 2002 to reach
    // showDialog.
    java.answers["getApkVersion"] = "2002";
    tap("text:" + text({1185}));
    EXPECT_THAT(java.calls, Contains(HasSubstr("showDialog(Come to Willow Town")));
}

TEST_F(InviteScreens, WithoutLeaveToShareTheButtonRestsWhileTheTipIsShown)
{
    enter(Setting::MainScene);
    show(DialogInviteFriends::create(1));
    tap("text:" + text({1185}));
    EXPECT_TRUE(shows("picture:invitefriends/tip.png"));
    seconds(3);
    // A tap three seconds after the first must not stack a second tip. After three more seconds
    // the tip is gone and the button works again.
    tap("text:" + text({1185}));
    EXPECT_EQ(findAll("picture:invitefriends/tip.png").size(), 1U);
    seconds(3);
    EXPECT_FALSE(shows("picture:invitefriends/tip.png"));
    tap("text:" + text({1185}));
    EXPECT_TRUE(shows("picture:invitefriends/tip.png"));
}

TEST_F(InviteScreens, ANewLinkIsDrawnAtEveryOpening)
{
    enter(Setting::MainScene);
    show(DialogInviteFriends::create(1))->close();
    frames();
    // Held, so that the next picture cannot take its place in memory.
    const engine::Ref<engine::Texture> first(engine::textureCache().find(DialogInviteFriends::kQrFile));
    ASSERT_NE(first.get(), nullptr);

    auto answer = server().table<vx::rsp_mine_spread_info>("invite/spread");
    answer.set_url("https://vxgame.example/invite?code=OTHER");
    this->answer<vx::req_mine_spread_info>(answer);
    show(DialogInviteFriends::create(1));
    const auto* code = find<engine::Sprite>("picture:qr.png");
    ASSERT_NE(code, nullptr);
    // The file name is the same for every link, so a cache entry that was not replaced would show
    // the old code.
    EXPECT_NE(engine::textureCache().find(DialogInviteFriends::kQrFile), first.get());
}

} // namespace
