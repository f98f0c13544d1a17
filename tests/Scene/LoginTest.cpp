// The way from the launch into the main scene, by taps.

#include "ControlExt/ui/Basics.h"
#include "Scene/SceneChangeScene.h"
#include "Scene/SceneLoading.h"
#include "Scene/SceneLogin.h"
#include "app/GameApp.h"
#include "app/update/CCUpdataLayer.h"
#include "device/Analytics.h"
#include "device/ChannelSdk.h"
#include "device/Settings.h"
#include "engine/ControlButton.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Files.h"
#include "fight/FightBaseHandler.h"
#include "fight/SceneFight.h"
#include "gamebase/GameComm.h"
#include "gamebase/SceneTags.h"
#include "gamebase/Screens.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/VXGameUser.h"
#include "gamebase/gm_account/msg_login.pb.h"
#include "gamebase/gm_account/msg_register.pb.h"
#include "proto/msg_account.pb.h"
#include "proto/msg_createplayer.pb.h"
#include "proto/msg_delplayer.pb.h"
#include "proto/msg_presence.pb.h"
#include "proto/msg_update.pb.h"
#include "server/features/Battles.h"
#include "support/Catalogue.h"
#include "support/FakeJava.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

using engine::director;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr char kLoginButton[] = "tag:10901";
constexpr char kBackButton[] = "tag:10601";
constexpr char kEnterButton[] = "tag:10602";
constexpr char kCreateButton[] = "picture:rolecreate/create.png";
constexpr char kPlayButton[] = "picture:rolecreate/enter_n.png";
constexpr char kDeleteButton[] = "picture:rolecreate/cancel.png";
constexpr char kRoleLayer[] = "class:SceneRoleCreate";
constexpr char kMainScene[] = "class:SceneMain";
constexpr char kQuestion[] = "class:DialogCommon";

// The setting counts as stored when no error comes back. Settings outlast a restart of the client,
// so tests write them before the launch that is to read them.
void set(std::string_view key, std::string_view value)
{
    ASSERT_EQ(device::settings::set(key, value), std::nullopt);
}

// Gives up after 10 seconds. The assertion ends only this helper, so a caller goes on with its
// next tap although the test has already failed.
void await(ScreenTest& test, std::string_view selector)
{
    ASSERT_TRUE(test.runUntil([&] { return test.shows(selector); }, 10)) << selector << " did not appear";
}

// Settles after the tap, so the server's answer has been handled on return. Tests use a plain tap
// where they want to catch the client while it still waits or loads.
void tapWhenShown(ScreenTest& test, std::string_view selector)
{
    await(test, selector);
    test.tap(selector);
    test.settle();
}

// These four start from a fresh launch.

void openForm(ScreenTest& test)
{
    // Quitting ends the client but not the sandbox server, so accounts, roles and changed tables
    // are still there after the new launch.
    test.quitClient();
    test.launch();
    await(test, kLoginButton);
}

void openServerList(ScreenTest& test)
{
    // One tap is enough, because the form comes up with an account already filled in.
    openForm(test);
    tapWhenShown(test, kLoginButton);
}

// The account's first role is the sample role, with the name, face and figure that the town shows; the others are
// Hero1, Hero2 and so on.
void openRoleLayer(ScreenTest& test, int roleCount = 0)
{
    openServerList(test);
    sandbox::Accounts& accounts = test.server().accounts();
    // Counting starts at the roles that exist, so a second call tops the account up instead of
    // adding duplicates. With a roleCount of 3 and an empty account, index 0 becomes the sample
    // role, index 1 Hero1 with sex 1 and phyle 1, and index 2 Hero2 with sex 0 and phyle 2.
    for (int index = accounts.rolesOf(test.kUserId, test.kServerId).size(); index < roleCount; ++index) {
        auto record = test.server().table<vx::ObjPlayer>("account/new_role");
        record.set_userid(test.kUserId);
        const bool sample = index == 0;
        record.set_nickname(sample ? test.nickname() : fmt::format("Hero{}", index));
        record.set_sexy(static_cast<vx::PLAYER_SEX>(sample ? test.kSampleSex : index % 2));
        record.set_phyle(static_cast<vx::PLAYER_PHYLE>(sample ? test.kSamplePhyle : index % 3));
        accounts.addRole(test.kServerId, record);
    }
    // Comes after the roles are added, so the role layer opens with all of them.
    tapWhenShown(test, kEnterButton);
}

void openChooser(ScreenTest& test)
{
    openForm(test);
    // Registers until the client knows four accounts. After a first start, which brings one, three
    // more follow; the second account is the 10002 that the chooser test picks.
    for (int count = ownAccount().getAccountCount(); count < 4; ++count) {
        ownAccount().setUserName("");
        ownAccount().regNewUser(nullptr);
        test.settle();
    }
    // A fresh form starts with all four accounts known, and the arrow then opens their list.
    openForm(test);
    test.tap("picture:login/arrow_down1_n.png");
}

// Must run before the launch that should use the channel. The account setting holds the user name
// and the nickname, parted by a bar.
void useChannel(std::string_view otherChannel = "")
{
    set("resource.login_3rdaccount_class_name", "desktop/Channel");
    set("resource.login_3rdaccount_method_name", "login");
    set("channel_account", "u77|Wanderer");
    set("other_channel", otherChannel);
}

// Gives the server's own table, not a copy: an edit shapes every later login answer, so it has to
// be made before the login button is tapped.
gm::rsp_login& loginTable(ScreenTest& test)
{
    return test.server().table<gm::rsp_login>("account/login");
}

class Login : public ScreenTest {
protected:
    // Looks for the first 12 characters only, which stay together on the first line. Two questions
    // with the same beginning cannot be told apart by this.
    bool asks(int textNumber) const
    {
        // A question breaks its text into lines.
        return shows(kQuestion) && shows("text:" + text(TextId{textNumber}).substr(0, 12));
    }

    std::string boxText(int tag) const { return find<engine::EditBox>(fmt::format("tag:{}", tag))->text(); }
    SceneLoading* loading() const { return find<SceneLoading>("class:SceneLoading"); }

    // The typed text takes the place of what the box held: after "nobody", typing "10001" leaves
    // just the valid account, and an empty text clears the box.
    void typeInto(std::string_view box, std::string_view typed)
    {
        tap(box);
        type(typed);
    }

    // From a login scene that has just come up, with a role that exists.
    void playAgain(std::string_view until = kMainScene)
    {
        // The list opens on a role, so no row has to be tapped. A test that wants to break the
        // loading passes the loading scene as the place to stop.
        for (const char* button : {kLoginButton, kEnterButton, kPlayButton})
            tapWhenShown(*this, button);
        await(*this, until);
    }

    void play(std::string_view until)
    {
        // One role is enough for the play button to be there. The plain tap does not settle, so
        // the loading can be caught near its start.
        openRoleLayer(*this, 1);
        tap(kPlayButton);
        await(*this, until);
    }

    // The sample role is offered the first day's gift, whose box takes every touch until it is received.
    void dismissLoginBox()
    {
        // Takes the box away without receiving the gift, and does nothing when there is none. It
        // has to run before answerQuestion, whose tap the box would swallow.
        if (auto* box = find("class:DialogFqmm"))
            box->removeFromParent();
    }
};

TEST_F(Login, ThreeTapsLeadIntoTheMainSceneAndTheNextStartRemembers)
{
    openRoleLayer(*this);
    // The name that the layer suggests is never typed; it must come back as the nickname of the
    // created role.
    const std::string name = find<engine::Label>("tag:4003")->text();
    tap(kCreateButton);
    await(*this, "class:SceneLoading");
    // Counted from the moment the loading shows. Its percentage runs over 49 steps, so at least 50
    // frames means that no two steps share a frame, and the upper bound of 75 leaves some room for
    // waiting.
    const auto firstFrame = director().frameCount();
    await(*this, kMainScene);
    EXPECT_THAT(director().frameCount() - firstFrame, testing::AllOf(testing::Ge(50u), testing::Le(75u)));
    EXPECT_EQ(ownRole().getNickname(), name);
    // The journal joins the account's id, 10001, and the id of its first role, 20001.
    EXPECT_THAT(device::analyticsJournal(), Contains(testing::HasSubstr("10001_20001")));
    settle();
    EXPECT_THAT(unanswered(), IsEmpty());

    openForm(*this);
    EXPECT_EQ(boxText(SceneLogin::kAccountBoxTag), "10001");
    playAgain();
    EXPECT_EQ(ownRole().getNickname(), name);
    // The count covers both starts: the second one logs in with the stored account instead of
    // registering another.
    EXPECT_EQ(sentCount<gm::req_register>(), 1);
}

TEST_F(Login, ARefusedLoginIsToldAndCanBeCorrected)
{
    openForm(*this);
    // Kept before it is typed over, since the valid password is known only from the form.
    const std::string password = boxText(SceneLogin::kPasswordBoxTag);
    typeInto("tag:10502", "wrong");
    tapWhenShown(*this, kLoginButton);
    typeInto("tag:10501", "nobody");
    tapWhenShown(*this, kLoginButton);
    EXPECT_THAT(tips(), ElementsAre("Wrong password.", "There is no such account."));
    EXPECT_FALSE(shows(kEnterButton));

    typeInto("tag:10501", "10001");
    typeInto("tag:10502", password);
    tapWhenShown(*this, kLoginButton);
    EXPECT_TRUE(shows(kEnterButton));
    EXPECT_FALSE(shows(kLoginButton));
}

TEST_F(Login, ALoginServerThatIsDownLeavesTheFormForAnotherTry)
{
    // Kept so that the server can be brought back later. The wrong address is set before the form
    // opens, so the registration at the start fails too.
    const std::string address = device::settings::get("register_server");
    set("register_server", "127.0.0.254");
    openForm(*this);
    tapWhenShown(*this, kLoginButton);
    EXPECT_TRUE(runUntil([&] { return !isWaiting(); }, 5));

    set("register_server", address);
    // The start could not register, so this tap only brings the account and leaves the form up,
    // once and not twice. The next tap logs in.
    tapWhenShown(*this, kLoginButton);
    EXPECT_EQ(boxText(SceneLogin::kAccountBoxTag), "10001");
    EXPECT_EQ(findAll(kLoginButton).size(), 1u);
    tapWhenShown(*this, kLoginButton);
    EXPECT_TRUE(shows(kEnterButton));
}

TEST_F(Login, AServerThatIsFullClosedOrDownCannotBeEnteredButAnotherCan)
{
    // The first three states are refused with a tip. State 2 passes that check, but nothing
    // answers on port 1, so the attempt ends without one. That is why four servers give three
    // tips.
    for (const int status : {5, 6, 7, 2}) {
        gm::ObjServer& listed = *loginTable(*this).mutable_zonelist(0)->add_servers();
        // Gives the ids 15, 16, 17 and 12, clear of server 3, which is entered below.
        listed.set_serverid(status + 10);
        listed.set_name(fmt::format("State {}", status));
        listed.set_port(1);
        listed.set_status(status);
    }
    openServerList(*this);
    for (const char* name : {"text:State 5", "text:State 6", "text:State 7", "text:State 2"}) {
        tap(name);
        tapWhenShown(*this, kEnterButton);
    }
    EXPECT_THAT(tips(), ElementsAre("Server: Full", "Server: Closed", "Server: It opens soon."));
    // Waits for the attempt on the last server to run out; only then is it certain that no role
    // layer opens.
    EXPECT_TRUE(runUntil([&] { return !isWaiting(); }, 5));
    EXPECT_FALSE(shows(kRoleLayer));

    // Choosing the zone is enough to choose its server: no row is tapped, and yet server 3 is
    // entered.
    tap("text:West");
    tapWhenShown(*this, kEnterButton);
    EXPECT_TRUE(shows(kRoleLayer));
    EXPECT_EQ(ownAccount().getLastSerId(), 3);
    EXPECT_EQ(ownAccount().getDBIndex(), 1);
    EXPECT_STREQ(ownAccount().getZoomName(), "Amber Dunes");
}

TEST_F(Login, TheLastServerIsPreselectedAndAnEmptyListRefusesToEnter)
{
    openForm(*this);
    // Needs the form first, because the account exists only once the client has registered it.
    server().accounts().find(kUserId)->lastServerId = 3;
    loginTable(*this).add_message()->set_title("News");
    loginTable(*this).mutable_message(0)->set_content("None.");
    tapWhenShown(*this, kLoginButton);
    // The name appears twice, once in the list and once as the chosen server.
    EXPECT_EQ(findAll("text:Amber Dunes").size(), 2u);
    EXPECT_TRUE(shows("class:DialogNotice") && shows("text:News"));

    // One press leads from the notice back to the form, where the login button is tapped again.
    back();
    EXPECT_FALSE(shows("class:DialogNotice"));
    // An empty answer has no zones, so nothing can be preselected and Enter is refused on the
    // client.
    loginTable(*this).Clear();
    tapWhenShown(*this, kLoginButton);
    tap(kEnterButton);
    EXPECT_THAT(tips(), ElementsAre("Choose a server first."));
}

TEST_F(Login, TheBackKeyGoesBackStageByStage)
{
    openRoleLayer(*this);
    // Leaves the creation unanswered, which keeps the client waiting while the key is tried.
    ignore<vx::req_createplayer>();
    tap(kCreateButton);
    back();
    EXPECT_TRUE(shows(kRoleLayer)) << "the key does nothing while the player waits";
    // The wait ends by its own time limit, and from then on the key works again.
    ASSERT_TRUE(runUntil([&] { return !isWaiting(); }));

    back();
    EXPECT_FALSE(shows(kRoleLayer));
    // A refusal that arrives after its layer was left must not show a tip on the server list.
    vx::rsp_createplayer late;
    late.set_result(vx::rsp_createplayer::RES_INVALID_WORD);
    push(late);
    EXPECT_THAT(tips(), IsEmpty());

    back();
    EXPECT_TRUE(shows(kLoginButton));
    // On the form the key asks whether to quit, and a second press closes the question instead of
    // confirming it.
    back();
    EXPECT_TRUE(asks(535));
    back();
    EXPECT_FALSE(shows(kQuestion));

    tapWhenShown(*this, kLoginButton);
    // The button on the screen takes the same step back to the form as the key.
    tap(kBackButton);
    back();
    answerQuestion(true);
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(Login, WithoutANetworkEitherButtonEndsTheGame)
{
    // Has to stand before the launch, as the network is asked for during the start.
    FakeJava java;
    java.answers["is_NetWork_Available"] = false;
    launch();
    seconds(2);
    EXPECT_TRUE(asks(834));
    EXPECT_THAT(sentTypes(), IsEmpty());
    // Declining is the answer worth checking: in other places it lets the game go on, here it ends
    // it as well.
    answerQuestion(false);
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(Login, TheChooserFillsInAnEarlierAccount)
{
    openChooser(*this);
    // A touch outside the list closes it without choosing.
    tap({20, 700});
    EXPECT_FALSE(shows("class:ItemChoseAccount"));

    tap("picture:login/arrow_down1_n.png");
    tap("text:10002");
    EXPECT_FALSE(shows("class:ItemChoseAccount"));
    EXPECT_EQ(boxText(SceneLogin::kAccountBoxTag), "10002");
    tapWhenShown(*this, kLoginButton);
    EXPECT_TRUE(shows(kEnterButton));
    EXPECT_EQ(ownAccount().getUserId(), 10002);
}

TEST_F(Login, TheFirstStartCopiesThePackagedCachesOnce)
{
    const std::string extra = dataFolder() + "extra/";
    // The folder goes to the front of the search path, so its files are found ahead of the
    // packaged ones of the same name.
    engine::files::prependSearchPath(extra);
    // The first round copies "first" into the data folders. The second round changes the packaged
    // files to "second" and starts again, and the copies must still read "first", so files that
    // are already there are not overwritten.
    for (const char* content : {"first", "second"}) {
        engine::files::writePath(extra + "data/ride.db", content);
        engine::files::writePath(extra + "dataExt/task.db", content);
        openForm(*this);
        EXPECT_EQ(engine::files::readPath(GameComm::getDBFilePath("ride.db", GameComm::kDataFolder)), "first");
        EXPECT_EQ(engine::files::readPath(GameComm::getDBFilePath("task.db", GameComm::kDataExtFolder)), "first");
    }
}

TEST_F(Login, EachEditionShowsItsOwnPictures)
{
    // One row for each edition, with the pictures expected on the form, the role layer and the
    // loading scene. 9206 has its own login pictures but shares the other two with 9200.
    const struct {
        const char *appId, *background, *button, *roleBackground, *loadingBackground;
    } editions[] = {
        {"9200", "bg1.jpg", "go_n.png", "bg.png", "bg.jpg"},
        {"9201", "bg2.jpg", "go.png", "bgdu.jpg", "bg.jpg"},
        {"9202", "bg3.jpg", "go.png", "bgwo.jpg", "bg2.jpg"},
        {"9203", "bg4.jpg", "go3.png", "nube.jpg", "bg3.jpg"},
        {"9204", "bg5.jpg", "go4_n.png", "firk.jpg", "bg4.jpg"},
        {"9205", "bg6.jpg", "go5_n.png", "gupa.jpg", "bg5.jpg"},
        {"9206", "bg7.jpg", "go6_n.png", "bg.png", "bg.jpg"},
    };
    for (const auto& edition : editions) {
        SCOPED_TRACE(edition.appId);
        set("app_id", edition.appId);
        openForm(*this);
        seconds(1);
        EXPECT_TRUE(shows(fmt::format("picture:login/{}", edition.background)));
        EXPECT_TRUE(shows(fmt::format("picture:login/{}", edition.button)));
        // Edition 9202 alone goes without the decorations. The string view makes this a comparison
        // of the text, not of pointers.
        for (const char* decoration : {"tag:10100", "tag:10904", "class:ItemYun"})
            EXPECT_EQ(shows(decoration), edition.appId != std::string_view("9202")) << decoration;

        tapWhenShown(*this, kLoginButton);
        tapWhenShown(*this, kEnterButton);
        EXPECT_TRUE(shows(fmt::format("picture:rolecreate/{}", edition.roleBackground)));
        // The scene is put up directly, without a role, since the background depends on the
        // edition alone.
        director().replaceScene(SceneLoading::scene());
        frames();
        EXPECT_TRUE(shows(fmt::format("picture:comm/{}", edition.loadingBackground)));
    }
    // Checked after the loop, so it covers the files that all seven editions asked for.
    EXPECT_THAT(engine::files::missing(), IsEmpty());
}

TEST_F(Login, AChannelLogsInByItselfAndOffersItsNickname)
{
    useChannel();
    launch();
    await(*this, kEnterButton);
    // The channel vouches for the player, so no account is registered; the user name is the part
    // before the bar.
    EXPECT_EQ(sentCount<gm::req_register>(), 0);
    EXPECT_EQ(ownAccount().getUserName(), "u77");

    // With a channel there is no form to go back to. The button asks first, and after a yes the
    // channel logs in again and the server list returns.
    tap(kBackButton);
    ASSERT_TRUE(asks(966));
    answerQuestion(true);
    tapWhenShown(*this, kEnterButton);
    tap(kCreateButton);
    await(*this, kMainScene);
    EXPECT_EQ(ownRole().getNickname(), "Wanderer");

    // The player changes account in the channel's own window.
    device::postChannelMessage({.wparam = "0", .lparam = "u78|Other"});
    // The change arrives while the main scene runs and leads straight to the server list under the
    // new name, with the main layer gone.
    await(*this, kEnterButton);
    EXPECT_EQ(ownAccount().getUserName(), "u78");
    EXPECT_EQ(GameComm::getMainLayer(), nullptr);
}

// The channel's login button keeps its size while pressed.
TEST_F(Login, TheChannelButtonDoesNotSwellWhilePressed)
{
    useChannel();
    launch();
    constexpr char kChannelButton[] = "picture:login/go_n.png";
    ASSERT_TRUE(runUntil([&] { return find(kChannelButton) != nullptr; }, 10)) << "no channel button";
    engine::Node* button = find(kChannelButton);
    // The picture is only a part of the button, so the search climbs through the parents. It stops
    // at the top with null, which the next assertion catches.
    while (button && !dynamic_cast<engine::ControlButton*>(button))
        button = button->parent();
    ASSERT_NE(button, nullptr);
    auto& control = static_cast<engine::ControlButton&>(*button);
    const float scale = control.scaleX();
    press(control.toWorld(control.size().center()));
    // Shows that the press took hold; without this, an unchanged scale would prove nothing.
    EXPECT_TRUE(control.isHighlighted());
    EXPECT_FLOAT_EQ(control.scaleX(), scale);
    // The finger leaves the button before it lifts, so the release does not count as a tap.
    moveTo({-100, -100});
    release();
}

TEST_F(Login, ChannelFamiliesHaveTheirOwnButtons)
{
    useChannel("tx1");
    launch();
    await(*this, "tag:10903");
    // Reports a failed login the way the channel does, by calling the callback directly. The
    // button must still work after the question.
    SceneLogin::LoginCallBack(-1, nullptr, *find<SceneLogin>("class:SceneLogin"));
    ASSERT_TRUE(asks(965));
    answerQuestion(true);
    tap("tag:10903");
    await(*this, kEnterButton);
    // This family has one login button, while "tx" in the catalogue below waits for this second
    // one.
    EXPECT_FALSE(shows("tag:10902"));

    // The client has to end before the settings change, as the buttons are chosen at the start.
    quitClient();
    useChannel("kf1");
    launch();
    tapWhenShown(*this, "picture:commBtn/logout.png");
    EXPECT_TRUE(asks(535));
}

TEST_F(Login, ARoleIsCreatedOnlyUnderANameThatTheServerTakes)
{
    openRoleLayer(*this, 1);
    // With a role on the account the layer opens on that role, so the empty row must be chosen to
    // reach the name box.
    tap("text:New role");
    tap("picture:role/role_3/h.png");
    // Three refusals in turn: no name, a barred word, and the name that the sample role already
    // has.
    for (const char* name : {"", "admin", kNickname}) {
        typeInto("tag:4002", name);
        tapWhenShown(*this, kCreateButton);
    }
    EXPECT_THAT(tips(), ElementsAre("Enter a name first.", "That name is not allowed.", "That name is taken."));

    typeInto("tag:4002", "Seventh");
    tapWhenShown(*this, kCreateButton);
    const auto request = lastSent<vx::req_createplayer>();
    // Names are cut to six characters, so the seven of "Seventh" arrive as "Sevent". The face
    // tapped above stands for sex 0 and phyle 0.
    EXPECT_EQ(std::tuple(request.nickname(), int{request.sex()}, int{request.phyle()}), std::tuple("Sevent", 0, 0));
    // The role has been created by now, so the back button no longer stops the way into the main
    // scene.
    tap("picture:commBtn/back.png");
    await(*this, kMainScene);
}

TEST_F(Login, EmptyNameTablesGiveAnEmptyName)
{
    // The tables lie in the writable folder before the launch, and the client takes its names from
    // there. With all four empty there is nothing to suggest.
    for (const char* table : {"family_male", "family_female", "male", "female"})
        engine::files::writePath(fmt::format("{}str/{}.txt", engine::files::writablePath(), table), "");
    openRoleLayer(*this);
    tap(kCreateButton);
    EXPECT_THAT(tips(), ElementsAre("Enter a name first."));
}

// The role list opens on the sample role, with the face that the town's head shows for it.
TEST_F(Login, TheRoleListOpensOnTheSampleRoleWithItsOwnFace)
{
    openRoleLayer(*this, 4);
    await(*this, kPlayButton);
    const int face = GameComm::getHeadBySexAndPhyle(kSampleSex, kSamplePhyle);
    EXPECT_TRUE(shows(fmt::format("picture:role/role_{}/head.png", face)));
    tapWhenShown(*this, kPlayButton);
    // No row was tapped, so the id sent tells which role the list had opened on.
    EXPECT_EQ(lastSent<vx::req_presence>().playerid(), server().accounts().findRoleByName(kNickname)->playerId());
}

TEST_F(Login, OfFourRolesOneCanBeDeletedAndABarredOneCannotEnter)
{
    openRoleLayer(*this, 4);
    // The role layer is already open, so the test goes back and enters again before it tries the
    // barred role.
    server().accounts().findRoleByName(kNickname)->record().set_accountstate(1);
    back();
    tapWhenShown(*this, kEnterButton);
    tapWhenShown(*this, kPlayButton);

    tap("text:Hero2");
    tap(kDeleteButton);
    EXPECT_TRUE(shows("text:Delete ["));
    answerQuestion(true);
    // Ids count up from 20001 for the sample role, which makes Hero2 20003 and Hero3 20004.
    EXPECT_EQ(lastSent<vx::req_delplayer>().playerid(), 20003);
    EXPECT_THAT(tips(), ElementsAre("That role has been barred.", "The role has been deleted."));
    EXPECT_FALSE(shows("text:Hero2"));
    EXPECT_FALSE(shows(kDeleteButton));

    tap("text:Hero3");
    tapWhenShown(*this, kPlayButton);
    EXPECT_EQ(lastSent<vx::req_presence>().playerid(), 20004);
}

TEST_F(Login, TheBackKeyPausesTheLoading)
{
    play("class:SceneLoading");
    frames(10);
    back();
    ASSERT_TRUE(asks(535));
    // Read while the question is up; twenty more frames must not move it.
    const int step = loading()->getStep();
    frames(20);
    EXPECT_EQ(loading()->getStep(), step);
    // Whole-number division: step 10 would show 1000 / 49, which is 20%.
    EXPECT_TRUE(shows(fmt::format("text:{}%", step * 100 / 49)));

    answerQuestion(false);
    await(*this, kMainScene);
}

TEST_F(Login, AServerThatClosesIsToldAboveTheRoleLayer)
{
    openRoleLayer(*this, 1);
    dropConnection();
    ASSERT_TRUE(asks(47));
    // The question must lie above the role layer, or it could not be seen and answered.
    EXPECT_GT(find(kQuestion)->z(), find(kRoleLayer)->z());
    answerQuestion(true);
    playAgain();
}

TEST_F(Login, AConnectionLostDuringLoadingLeadsBackAndInAgain)
{
    play("class:SceneLoading");
    // Breaks the loading near its start, twice in the middle and just before its end at 49. Each
    // round begins with a loading that the round before has started again.
    for (const int step : {3, 26, 30, 48}) {
        SCOPED_TRACE(step);
        // At least, not exactly, since the step may move on between two looks.
        ASSERT_TRUE(runUntil([&] { return loading()->getStep() >= step; }, 2));
        dropConnection();
        seconds(1);
        ASSERT_TRUE(asks(47));
        // Declining leads back to the login as well; the other tests give the opposite answer.
        answerQuestion(false);
        playAgain("class:SceneLoading");
    }
    // After the last round the connection is left alone, and the loading must run to its end.
    await(*this, kMainScene);
}

TEST_F(Login, AReloginNoticeOutlivesTheLoadingScene)
{
    play("class:SceneLoading");
    push(vx::rsp_account_relogin());
    // The notice came during the loading, but the question is looked for only now, a frame after
    // the main scene has come up.
    await(*this, kMainScene);
    frames();
    ASSERT_TRUE(asks(964));
    dismissLoginBox();
    answerQuestion(true);
    playAgain();
    // The question must not come up again after the new login.
    EXPECT_FALSE(shows(kQuestion));
}

TEST_F(Login, AnotherRoleEntersAfterTheMainSceneWasLeft)
{
    openRoleLayer(*this, 2);
    tap(kPlayButton);
    await(*this, kMainScene);
    // The client is not restarted, so whatever it keeps between scenes is still there when the
    // second role enters.
    director().replaceScene(SceneLogin::scene(false));
    for (const char* button : {kLoginButton, kEnterButton, "text:Hero1", kPlayButton})
        tapWhenShown(*this, button);
    await(*this, kMainScene);
    EXPECT_TRUE(shows("text:Hero1"));
    // Nothing of the first role may be left over, neither its name nor a question.
    EXPECT_FALSE(shows(std::string("text:") + kNickname) || shows(kQuestion));
}

TEST_F(Login, TheMapChangeTakesSixFramesAndALostConnectionOutlivesIt)
{
    play(kMainScene);
    const int mapId = ownRole().getAttr(attr::kMapId);
    screens::scenes().pushMapChange(mapId, {1200, 800});
    // The shares are sixths, cut to whole numbers: the first frame already shows 2 of 6 as 33%,
    // the fifth reaches 100%, and the sixth holds it. The frame after that is back in the main
    // scene.
    for (const char* percent : {"33%", "50%", "66%", "83%", "100%", "100%"}) {
        frames();
        EXPECT_TRUE(shows(fmt::format("text:{}", percent))) << percent;
    }
    frames();
    EXPECT_TRUE(shows(kMainScene));

    screens::scenes().pushMapChange(mapId, {1200, 800});
    // The question appears over the map change and is left unanswered, and it must be there again
    // once the main scene has returned.
    dropConnection();
    ASSERT_TRUE(shows("class:SceneChangeScene") && asks(47));
    await(*this, kMainScene);
    frames();
    ASSERT_TRUE(asks(47));
    dismissLoginBox();
    answerQuestion(true);
    playAgain();
}

TEST_F(Login, AConnectionLostInMidFightLeadsBackAndInAgain)
{
    play(kMainScene);
    sandbox::BattlePlan plan;
    // With this much life and so weak an attack, neither side falls before the connection is
    // dropped.
    plan.enemies = {{.index = 13, .memberId = 8001, .name = "Slime", .hp = 50000, .maxHp = 50000, .attack = 1}};
    sandbox::startBattle(session(), plan);
    // The handler is asked only once a fight is running; a step other than zero means that it is
    // under way.
    ASSERT_TRUE(runUntil([] { return SceneFight::running() && SceneFight::running()->getFightHandler()->getStep(); }));
    seconds(1);
    dropConnection();
    ASSERT_TRUE(asks(47));
    answerQuestion(true);
    ASSERT_TRUE(runUntil([this] { return shows("class:SceneLogin"); }));
    playAgain();
    EXPECT_FALSE(shows("class:SceneFight"));
    // Both the fight and the main scene beneath it must be gone from the stack.
    EXPECT_EQ(director().sceneCount(), 1);
}

ScreenRow editionRow(int appId)
{
    // The row's function runs long after this one has returned, so it holds its own copy of the
    // edition.
    return {fmt::format("form_{}", appId), fmt::format("Start, in edition {}", appId), Setting::Nothing,
            [appId](ScreenTest& test) {
                set("app_id", std::to_string(appId));
                openForm(test);
                test.seconds(8);
            }};
}

// The answer names no package, so nothing is fetched.
// Result 1 is a new application, any other a resource package.
CCUpdataLayer* openUpdate(ScreenTest& test, int result = 2)
{
    // The answer is set before the launch, because the client asks for updates while it starts.
    auto& due = test.server().table<vx::rsp_update>("update/answer");
    due.set_result(result);
    due.set_size(5'000'000);
    test.quitClient();
    test.launch();
    await(test, "tag:30002");
    auto* layer = test.find<CCUpdataLayer>("class:CCUpdataLayer");
    // Called by hand, as no download reports progress: 3,000,000 of 5,000,000 bytes puts it at 60
    // percent. The layer is returned so that a row can go on to the failure or the success.
    layer->onProgress(3'000'000);
    return layer;
}

void holdLoading(ScreenTest& test)
{
    director().replaceScene(SceneLoading::scene());
    // Thirty frames bring the loading well on its way, and the pause then holds it there, so the
    // screen looks the same each time.
    test.frames(30);
    test.find<SceneLoading>("class:SceneLoading")->setPaused(true);
}

void holdMapChange(ScreenTest& test)
{
    screens::scenes().pushMapChange(ownRole().getAttr(attr::kMapId), {1200, 800});
    // The second frame shows 50%, and stopping the updates keeps it from moving on.
    test.frames(2);
    test.mainLayer().unscheduleUpdate();
}

// Each row has a key, the way to the screen in words, the setting it starts from, and the function
// that brings the screen up. Rows that start from nothing launch the client themselves; the last
// two need a login or the main scene to be there already.
const Catalogue catalogue(
    "login",
    {
        editionRow(9200),
        editionRow(9201),
        editionRow(9202),
        editionRow(9203),
        editionRow(9204),
        editionRow(9205),
        editionRow(9206),
        {"update", "Start, when an update is due", Setting::Nothing, [](ScreenTest& test) { openUpdate(test); }},
        {"update_failed", "Start, when an update fails", Setting::Nothing,
         [](ScreenTest& test) { openUpdate(test)->onError(UpdateError::OpenArchive); }},
        {"update_install", "Start, when a new application has been downloaded", Setting::Nothing,
         [](ScreenTest& test) { openUpdate(test, 1)->onSuccess(); }},
        {"chooser", "Login > the arrow in the account box", Setting::Nothing, openChooser},
        {"channel", "Start, in a channel with two kinds of account", Setting::Nothing,
         [](ScreenTest& test) {
             useChannel("tx");
             test.quitClient();
             test.launch();
             await(test, "tag:10902");
         }},
        {"servers", "Login > Log in", Setting::Nothing,
         [](ScreenTest& test) {
             set("channel", "qihoo");
             openServerList(test);
         }},
        {"new_role", "Server list > Enter", Setting::Nothing, [](ScreenTest& test) { openRoleLayer(test); }},
        {"roles", "Server list > Enter, with roles", Setting::Nothing,
         [](ScreenTest& test) { openRoleLayer(test, 5); }},
        {"roles_delete", "Server list > Enter, with roles > a role > Delete", Setting::Nothing,
         [](ScreenTest& test) {
             // The question is left open, so the role is not deleted.
             openRoleLayer(test, 5);
             test.tap("text:Hero2");
             test.tap(kDeleteButton);
         }},
        {"loading", "Role layer > Enter the game", Setting::LoggedIn, holdLoading},
        {"map_change", "Walk into an exit", Setting::MainScene, holdMapChange},
    });

} // namespace
