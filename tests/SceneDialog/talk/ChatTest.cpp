/*
 * Drives the chat screens inside a test game and checks what is sent, listed, laid out and
 * scrolled. One helper builds a server message and another puts it straight into its room, from
 * which the chat window fills its tabs and unread marks. The catalogue near the top brings up
 * single screens by name, each from a state that its row prepares. The test cases below share a
 * fixture that opens the game's one chat window on a given tab, so a case must open it before it
 * asks for it. Cases about layout mostly skip the window and build message items, strips or bars
 * by themselves.
 */
#include "ControlExt/CCPublicMsgNodeMgr.h"
#include "ControlExt/CCTalkExtContent.h"
#include "ControlExt/social/CCTalkPop.h"
#include "Scene/hud/ChatStrip.h"
#include "Scene/map/CCMyPlayer.h"
#include "SceneDialog/mail/DialogMail.h"
#include "SceneDialog/talk/CCFixMsgNode.h"
#include "SceneDialog/talk/DialogSceneTalk.h"
#include "SceneDialog/talk/MsgItem.h"
#include "dialogs/trade/CCTradeListBaseLayer.h"
#include "dialogs/trade/DialogSceneTrade.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Environment.h"
#include "engine/Label.h"
#include "engine/Selector.h"
#include "engine/TableView.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GamePlayerArticlesList.h"
#include "gamebase/gm_articles/msg_myarticles.pb.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "gamebase/gm_friend/msg_friend.pb.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "proto/obj_myequip.pb.h"
#include "support/Catalogue.h"
#include "support/Growth.h"
#include "support/MainSceneTest.h"
#include "support/ProcessorTime.h"
#include "support/Sight.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <functional>
#include <random>

using testing::ElementsAre;

namespace {

// The user id and the player id are different numbers, so a test notices when one is used for the
// other: a private message to Cedar must carry 19003, not 9003.
constexpr int kCedarUser = 9003;
constexpr int kCedarPlayer = 19003;
// Picks the pieces of a position link out of the other labels in the test of the pinned strip's
// line breaks.
constexpr engine::Color kLinkBlue{0, 204, 255};

// Cedar is the sender unless the caller says otherwise. Messages that come from nobody pass 0, 0
// and an empty nickname.
gm::rsp_room_chatmsg said(const char* room, gm::ChatType type, const std::string& content, int userId = kCedarUser,
                          int playerId = kCedarPlayer, const char* nick = "Cedar")
{
    gm::rsp_room_chatmsg message;
    message.set_roomid(room);
    message.set_type(type);
    message.set_from_userid(userId);
    message.set_from_playerid(playerId);
    message.set_from_nick(nick);
    message.set_sexy(1);
    message.set_phyle(2);
    message.set_content(content);
    return message;
}

// Into the room as the server's message would come, without the pool's pace.
void arrive(const gm::rsp_room_chatmsg& message)
{
    // The result of findRoom() is used at once, so the room must already be in the role's list.
    roleData<VXGamePlayerRoomList>().findRoom(message.roomid())->appendChatMsg(message);
}

// Whether its room already holds the message.
bool heard(const gm::rsp_room_chatmsg& message)
{
    const auto* room = roleData<VXGamePlayerRoomList>().findRoom(message.roomid());
    for (int i = 0; i < room->getChatMsgItemCount(); ++i) {
        // The text alone decides: two messages with the same content count as one, whoever sent
        // them and whatever their type.
        if (room->getChatMsg(i)->content == message.content())
            return true;
    }
    return false;
}

// Each entry is one message in the chat's markup, a row of {type:N,content:.../} segments. The
// second entry is also used by its index in several places, and one test expects the 640,320 of
// its position in the link's text, so keep its place and its numbers.
const char* const kMixed[] = {
    "{type:1,content:Anyone for the Dragon's Lair? /}{type:2,content:face12/}",
    "{type:1,content:Hello! Who comes along to the Lair?/}{type:2,content:face3/}{type:5,content:101,640,320/}",
    "{type:1,content:Selling /}{type:3,content:10020001,7/}{type:1,content: cheap/}",
    "{type:10,content:4/}{type:9,content:2/}",
    "{type:8,content:31,5,Good luck to all!/}{type:2,content:face54/}{type:2,content:face54/}",
};

// The order matters: Cedar's messages go in first and the role's own one last, and the popup's row
// in the catalogue counts back from the end to find one of Cedar's.
void fillWorld()
{
    for (const char* content : kMixed)
        arrive(said(room::kWorld, gm::CHAT_TYPE_WORLD, content));
    // The own message carries the sample role's sex and phyle, as the client's own copy would.
    gm::rsp_room_chatmsg own = said(room::kWorld, gm::CHAT_TYPE_WORLD, "{type:1,content:I am on my way./}",
                                    GameTest::kUserId, GameTest::kPlayerId, GameTest::kNickname);
    own.set_sexy(1);
    own.set_phyle(0);
    arrive(own);
}

// The window is shown first and then sent to its tab. Ids of 0 with no name choose a tab without
// choosing anybody to talk to.
DialogSceneTalk* openOnTab(ScreenTest& test, int tab)
{
    auto* window = DialogSceneTalk::create(4);
    test.show(window);
    window->privateChatToPlayer(0, 0, nullptr, tab);
    return window;
}

// The chat window, under the pieces that it opens.
constexpr char kSmileyButton[] = "picture:talk/bq.png";

void openChat(ScreenTest& test)
{
    test.show(DialogSceneTalk::create(4));
}

// Gives a message the form in which a room stores it, without putting it into a room, for tests
// that lay out a single item.
GameRoomChatMsg kept(const gm::rsp_room_chatmsg& message)
{
    return GameRoomChatMsg(message);
}

// Hands the message to the strip directly, so it does not turn up in any room or tab.
void pin(CCFixMsgNode& strip, const gm::rsp_room_chatmsg& message)
{
    // This copy ends with the function, so the strip has to take what it needs from the pointer
    // during the call.
    const GameRoomChatMsg stored(message);
    strip.appendMsgItem(4, &stored);
}

// A row gives a screen's name, the way a player reaches it, the setting that it needs and the
// function that brings it up.
const Catalogue
    screens("chat",
            {
                // The game's window is shared and outlives its closing, so each row opens one of its own.
                {"window", "Main scene > Chat strip", Setting::MainScene,
                 opens<DialogSceneTalk>([](ScreenTest& test) { test.show(DialogSceneTalk::create(4)); })},
                {"window_world", "Main scene > Chat strip > World", Setting::MainScene,
                 opens<DialogSceneTalk>([](ScreenTest& test) {
                     // The room is filled before the window exists, so the tab has to build its
                     // list from what the room holds.
                     fillWorld();
                     openOnTab(test, DialogSceneTalk::kWorld);
                 })},
                {"window_private", "Chat > a sender's head > Talk", Setting::MainScene,
                 opens<DialogSceneTalk>([](ScreenTest& test) {
                     fillWorld();
                     openOnTab(test, DialogSceneTalk::kWorld)->onClickPrivateChat({kCedarUser, kCedarPlayer, "Cedar"});
                 })},
                {"window_system", "Main scene > Chat strip > System", Setting::MainScene,
                 opens<DialogSceneTalk>([](ScreenTest& test) {
                     // The world's notices, as they would have come in an hour of play: once in a game.
                     for (const auto& notice : test.server().table<gm::rsp_room_chatcontext>("chat/notices").msgs()) {
                         // The table gives the same notices at each opening. Without this check, a
                         // second opening in the same game would list them all twice.
                         if (!heard(notice))
                             arrive(notice);
                     }
                     openOnTab(test, DialogSceneTalk::kSystem);
                 })},
                {"picker_faces", "Chat > Smiley button", Setting::MainScene,
                 [](ScreenTest& test) {
                     openChat(test);
                     test.tap(kSmileyButton);
                 }},
                {"picker_items", "Chat > Smiley button > Object", Setting::MainScene,
                 [](ScreenTest& test) {
                     openChat(test);
                     test.tap(kSmileyButton);
                     test.tap("tag:50001");
                 }},
                {"popup", "Chat > a sender's head", Setting::MainScene,
                 [](ScreenTest& test) {
                     fillWorld();
                     auto* window = openOnTab(test, DialogSceneTalk::kWorld);
                     // The last message is the role's own, the one before it Cedar's.
                     const auto& messages = window->messages(DialogSceneTalk::kWorld);
                     // With fillWorld() just run, the list ends in Cedar's fifth message and the
                     // own one, so size() - 2 is Cedar's. If the list were shorter than two, at()
                     // would throw instead of reading outside it.
                     MsgItem* cedars = messages.at(messages.size() - 2).get();
                     // The search starts at the item, not at the window, so the head found belongs
                     // to Cedar's message and not to another row.
                     test.tap(engine::Selector::parse("class:MenuItemSprite")->find(cedars));
                 }},
                {"broadcast", "Main scene > a world message", Setting::MainScene,
                 [](ScreenTest& test) {
                     auto* bar = test.mainLayer().childByTag<MsgNode>(CCPublicMsgNodeMgr::kBarTag);
                     // ASSERT_NE leaves the function that it stands in, which works here because
                     // the lambda returns nothing. It keeps a missing bar from being dereferenced
                     // below.
                     ASSERT_NE(bar, nullptr);
                     bar->addText({gm::CHAT_TYPE_RUMOUR, "Elm", kMixed[1]});
                     // The text moves through the bar, so some game time has to pass before there
                     // is anything of it to see.
                     test.seconds(4);
                 }},
                {"pinned", "Chat > the strip above the messages", Setting::MainScene,
                 [](ScreenTest& test) {
                     auto* window = openOnTab(test, DialogSceneTalk::kTianlai);
                     // The strip gets its message by hand; the tab's own list below it is not
                     // touched.
                     pin(window->pinnedStrip(), said(room::kTianlai, gm::CHAT_TYPE_RUMOUR, kMixed[1]));
                     test.settle();
                 }},
            });

class ChatTest : public MainSceneTest {
protected:
    // Gives the shared window without a check, so a test calls openChat() or
    // DialogSceneTalk::open() first.
    DialogSceneTalk& window() { return *DialogSceneTalk::getInstance(); }

    // The window is shared and may have been opened before, so its player list is laid out again
    // before the tab is chosen. The ids of 0 and the null name then leave the tab without a
    // target, whoever was chosen earlier.
    DialogSceneTalk& openChat(int tab)
    {
        DialogSceneTalk::open();
        settle();
        window().reLayerOutPlayerList(window().currentTab());
        window().privateChatToPlayer(0, 0, nullptr, tab);
        return window();
    }

    void typeText(std::string_view typed)
    {
        // The tap gives the box the focus, without which the typed text would have nowhere to go.
        tap(&window().editBox());
        type(typed);
    }

    // Gives the latest request, which may be one from an earlier step. Tests of a refused send
    // therefore clear the record and count requests instead of reading the last one.
    gm::req_room_chatmsg sentLast() { return lastSent<gm::req_room_chatmsg>(); }
};

// Follows one message from the box to the list: typed text, a face and a position go in, become
// markup on sending, and come back as the window's last message.
TEST_F(ChatTest, AWorldMessageCarriesTextFacesAndThePosition)
{
    openChat(DialogSceneTalk::kWorld);
    typeText("Hello 你好 ");
    tap("picture:talk/bq.png");
    // Faces carry the tag 51000 plus their number, so this is face 7, which appears as face7 in
    // the request below.
    tap("tag:51007");
    // Choosing the position also closes the picker, while choosing a face leaves it open.
    tap("tag:50004");
    EXPECT_FALSE(shows("class:CCTalkExtContent"));
    // Picks stand in the box as placeholders numbered from 0 in the order in which they were
    // chosen. The markup takes their place on sending.
    EXPECT_EQ(window().editBox().text(), "Hello 你好 {0Smiley}{1Coords}");

    clearSent();
    tap("text:Send");
    settle();
    const auto request = sentLast();
    EXPECT_EQ(request.roomid(), room::kWorld);
    EXPECT_EQ(request.type(), gm::CHAT_TYPE_WORLD);
    std::vector<int> kinds;
    // Reading the content back with the markup's reader checks the kinds and their order without
    // depending on the exact text.
    for (const auto& segment : markup::read(request.content()).segments)
        kinds.push_back(segment.kind);
    EXPECT_THAT(kinds, ElementsAre(markup::kText, markup::kFace, markup::kPosition));
    // The comparison stops after 101 because the two numbers that follow depend on where the
    // figure stands.
    EXPECT_TRUE(
        request.content().starts_with("{type:1,content:Hello 你好 /}{type:2,content:face7/}{type:5,content:101,"))
        << request.content();
    // A send that succeeds has to empty both the box and the attachments, or the next message
    // would begin with what is left of this one.
    EXPECT_EQ(window().editBox().text(), "");
    EXPECT_TRUE(window().attachments().empty());
    ASSERT_FALSE(window().messages(DialogSceneTalk::kWorld).empty());
    EXPECT_TRUE(window().messages(DialogSceneTalk::kWorld).back()->isOwn());
}

// Converting a float outside the range of int is undefined in C++, so the value has to be limited
// before the conversion. Here 3e9 becomes 2147483647 and -3e9 becomes -2147483648.
TEST_F(ChatTest, APositionFarOutsideTheRangeOfIntIsSentAtItsLimits)
{
    openChat(DialogSceneTalk::kWorld);
    auto* player = CCMyPlayer::getMyPlayer(false);
    ASSERT_NE(player, nullptr);
    // Where a careless server may have put the figure.
    player->setPosition({3e9f, -3e9f});
    tap("picture:talk/bq.png");
    tap("tag:50004");
    clearSent();
    tap("text:Send");
    settle();
    const std::string content = sentLast().content();
    // The leading comma and the closing /} pin both numbers down as the last two of the segment,
    // whatever stands before them.
    EXPECT_NE(content.find(",2147483647,-2147483648/}"), std::string::npos) << content;
}

// Goes through four tabs in one game, so the role's level and coins carry over from each step to
// the next.
TEST_F(ChatTest, ChannelRulesRefuseBeforeAnythingIsSent)
{
    openChat(DialogSceneTalk::kWorld);
    // One level below the 15 that the world tab asks for.
    ownRole().setAttr(attr::kLevel, 14);
    typeText("hi");
    clearSent();
    tap("text:Send");
    // ElementsAre also checks that the refusal gives exactly one tip.
    EXPECT_THAT(tips(), ElementsAre("You must reach level 15 to talk here."));
    EXPECT_EQ(sentCount<gm::req_room_chatmsg>(), 0);

    // The level is still 14, yet the scene takes the message: the limit belongs to the world tab
    // and not to talking as such.
    window().privateChatToPlayer(0, 0, nullptr, DialogSceneTalk::kScene);
    typeText("hi");
    tap("text:Send");
    settle();
    EXPECT_EQ(sentLast().type(), gm::CHAT_TYPE_SCENE);

    ownRole().setAttr(attr::kLevel, 30);
    // Level 30 is above the limit, so with 99 coins it is the money that stops the mention.
    ownRole().setAttr(attr::kCoin, 99);
    window().privateChatToPlayer(0, 0, nullptr, DialogSceneTalk::kMention);
    typeText("hi");
    // The message to the scene was sent, so the record must be cleared before the count below can
    // be 0.
    clearSent();
    tap("text:Send");
    EXPECT_EQ(sentCount<gm::req_room_chatmsg>(), 0);

    // No target is chosen on this tab. The record is not cleared again, so the count of 0 at the
    // end covers this attempt and the one before it.
    window().privateChatToPlayer(0, 0, nullptr, DialogSceneTalk::kFriend);
    typeText("hi");
    tap("text:Send");
    // Earlier refusals have left tips of their own, so the last one is read.
    EXPECT_EQ(tips().back(), "Choose somebody to talk to first.");
    EXPECT_EQ(sentCount<gm::req_room_chatmsg>(), 0);
}

TEST_F(ChatTest, ARefusedSendIsSilentAndTheEnvelopeButtonClicksOnce)
{
    openChat(DialogSceneTalk::kWorld);
    ownRole().setAttr(attr::kLevel, 14);
    typeText("hi");
    // Opening the window and typing may have left sounds playing. Stopping them lets the two
    // counts below begin at 0.
    engine::audio::stopAllEffects();
    tap("text:Send");
    EXPECT_EQ(engine::audio::playingEffectCount(), 0);
    tap("picture:talk/bonusIcon.png");
    // Exactly one effect: a click that sounded both in the button and in its handler would give
    // two.
    EXPECT_EQ(engine::audio::playingEffectCount(), 1);
}

TEST_F(ChatTest, TheHeraldNeedsAHornAndThePinSendsARumourFromAnyTab)
{
    openChat(DialogSceneTalk::kTianlai);
    typeText("hear ye");
    clearSent();
    tap("text:Send");
    settle();
    EXPECT_EQ(sentLast().roomid(), room::kTianlai);
    EXPECT_EQ(sentLast().type(), gm::CHAT_TYPE_TIANLAI);

    // The friend tab without a target refuses an ordinary message. The pin gets past that, because
    // a pinned message goes to the herald's room as a rumour and to nobody in particular.
    window().privateChatToPlayer(0, 0, nullptr, DialogSceneTalk::kFriend);
    tap("picture:talk/distop.png");
    EXPECT_TRUE(window().isPinned());
    typeText("pinned");
    tap("text:Send");
    settle();
    EXPECT_EQ(sentLast().roomid(), room::kTianlai);
    EXPECT_EQ(sentLast().type(), gm::CHAT_TYPE_RUMOUR);
    // Whatever the tab would have filled in as a recipient must not reach a pinned message.
    EXPECT_EQ(sentLast().to_playerid(), 0);
    // The pin holds for one message and is released by the send.
    EXPECT_FALSE(window().isPinned());

    // Level 14 is refused on the world tab itself, but a message from the mention tab goes through
    // and arrives in the same room with the same type.
    ownRole().setAttr(attr::kLevel, 14);
    window().privateChatToPlayer(0, 0, nullptr, DialogSceneTalk::kMention);
    typeText("from the mention tab");
    tap("text:Send");
    settle();
    EXPECT_EQ(sentLast().roomid(), room::kWorld);
    EXPECT_EQ(sentLast().type(), gm::CHAT_TYPE_WORLD);
}

TEST_F(ChatTest, ASendersHeadLeadsToAPrivateTalk)
{
    openChat(DialogSceneTalk::kWorld);
    arrive(said(room::kWorld, gm::CHAT_TYPE_WORLD, "{type:1,content:hello there/}"));
    frames();
    MsgItem& item = *window().messages(DialogSceneTalk::kWorld).back();
    // Other messages in the list have heads too, so the search is limited to the item that has
    // just arrived.
    tap(engine::Selector::parse("class:MenuItemSprite")->find(&item));
    ASSERT_TRUE(shows("class:CCTalkPop"));
    tap("text:Talk");
    EXPECT_FALSE(shows("class:CCTalkPop"));
    EXPECT_EQ(window().targetName(), "Cedar");
    EXPECT_TRUE(shows("text:Cedar"));

    typeText("just us");
    clearSent();
    tap("text:Send");
    settle();
    const auto request = sentLast();
    EXPECT_EQ(request.type(), gm::CHAT_TYPE_PRIVATE);
    // A private message still goes through the world room; its type and the recipient's player id
    // are what make it private.
    EXPECT_EQ(request.roomid(), room::kWorld);
    EXPECT_EQ(request.to_playerid(), kCedarPlayer);
    EXPECT_EQ(request.content(), "{type:1,content:just us/}");
}

// The single-byte letter in front shifts the three-byte characters that follow. Twenty of them end
// at byte 1 + 20 * 3 = 61 and the next would end at 64, so a plain cut at 62 or 63 bytes would
// leave part of a character behind.
TEST_F(ChatTest, ALongTargetNameIsCutAtACharacterBoundary)
{
    openChat(DialogSceneTalk::kScene);
    std::string name = "a";
    for (int index = 0; index < 30; ++index)
        name += "名";
    window().privateChatToPlayer(kCedarUser, kCedarPlayer, name.c_str(), DialogSceneTalk::kScene);
    EXPECT_EQ(window().targetName(), name.substr(0, 1 + 20 * 3));
    // The other way to choose a target has to cut the name in the same way.
    window().onClickPrivateChat({kCedarUser, kCedarPlayer, name.c_str()});
    EXPECT_EQ(window().targetName(), name.substr(0, 1 + 20 * 3));
    EXPECT_TRUE(shows("text:a名名"));
}

TEST_F(ChatTest, AResidentAnswersAPrivateWordThroughTheStandIn)
{
    openChat(DialogSceneTalk::kWorld);
    window().privateChatToPlayer(kCedarUser, kCedarPlayer, "Cedar", DialogSceneTalk::kWorld);
    typeText("are you there?");
    tap("text:Send");
    settle();
    // The answer comes some frames after the own message, so settling alone is not relied on here.
    frames(60);
    const auto& world = window().messages(DialogSceneTalk::kWorld);
    // size() is unsigned, so size() - 2 on a shorter list would wrap round to a huge index.
    ASSERT_GE(world.size(), 2u);
    // The own message stands before the answer, which checks the order as well as the arrival.
    EXPECT_TRUE(world[world.size() - 2]->isOwn());
    EXPECT_EQ(world.back()->name(), "Cedar");
    EXPECT_EQ(world.back()->chatKind(), gm::CHAT_TYPE_PRIVATE);
    EXPECT_TRUE(shows("text:Good to hear from you!"));
}

TEST_F(ChatTest, AMentionIsAppendedToTheTypedText)
{
    openChat(DialogSceneTalk::kWorld);
    typeText("hey ");
    // Ids of -1 ask for a mention: the name goes into the box with an @ and a blank, instead of
    // becoming the target.
    window().onClickPrivateChat({-1, -1, "Cedar"});
    EXPECT_EQ(window().editBox().text(), "hey @Cedar ");
    // With these 45 letters in the box there is no room for the seven characters of another
    // "@Cedar ", so a tip comes instead of a mention.
    typeText(std::string(45, 'x'));
    window().onClickPrivateChat({-1, -1, "Cedar"});
    EXPECT_EQ(tips().back(), "The message would be too long.");
}

TEST_F(ChatTest, TabListsKeepTheLastHundredAndTheSystemListTakesEachOnce)
{
    openChat(DialogSceneTalk::kSystem);
    // The list may already hold notices, so the test compares with the count before instead of
    // expecting 1.
    const int systemBefore = std::ssize(window().messages(DialogSceneTalk::kSystem));
    // The message comes through the world room but belongs in the system list. A window that added
    // it once for the room and once for its type would give two more.
    arrive(said(room::kWorld, gm::CHAT_TYPE_SYSTEM, "{type:1,content:The gates open./}", 0, 0, ""));
    EXPECT_EQ(std::ssize(window().messages(DialogSceneTalk::kSystem)), systemBefore + 1);

    // One more than the hundred that a tab keeps. They arrive while another tab is open, so the
    // limit is checked first when the world tab is opened and then again with a message that
    // arrives on the open tab.
    for (int index = 0; index < 101; ++index)
        arrive(said(room::kWorld, gm::CHAT_TYPE_WORLD, "{type:1,content:" + std::to_string(index) + "/}"));
    window().privateChatToPlayer(0, 0, nullptr, DialogSceneTalk::kWorld);
    ASSERT_EQ(std::ssize(window().messages(DialogSceneTalk::kWorld)), 100);
    arrive(said(room::kWorld, gm::CHAT_TYPE_WORLD, "{type:1,content:newest/}"));
    EXPECT_EQ(std::ssize(window().messages(DialogSceneTalk::kWorld)), 100);
}

TEST_F(ChatTest, TheHiddenWindowStillHearsItsRoomsAndTheEndOfItsSceneEndsThat)
{
    openChat(DialogSceneTalk::kWorld);
    const int before = std::ssize(window().messages(DialogSceneTalk::kWorld));
    // Closing takes the window out of the scene but keeps the shared instance, which goes on
    // filling its lists.
    window().keyBackClicked();
    ASSERT_EQ(window().parent(), nullptr);
    arrive(said(room::kWorld, gm::CHAT_TYPE_WORLD, "{type:1,content:heard while hidden/}"));
    EXPECT_EQ(std::ssize(window().messages(DialogSceneTalk::kWorld)), before + 1);

    // The reference keeps the window alive past its removal, so that its lists can still be read
    // at the end.
    const engine::Ref<DialogSceneTalk> going = &window();
    DialogSceneTalk::removeDialogSceneTalk();
    arrive(said(room::kWorld, gm::CHAT_TYPE_WORLD, "{type:1,content:heard by none/}"));
    // Empty, and not merely without the last message: the removal clears the lists, and nothing
    // that arrives later fills them again.
    EXPECT_TRUE(going->messages(DialogSceneTalk::kWorld).empty());
}

// Once the lists are full, each new message has to push out an old one completely. An object left
// behind by each message would show as thousands in the second count.
TEST_F(ChatTest, ManyMessagesLeaveNoMoreObjectsThanAFew)
{
    openChat(DialogSceneTalk::kWorld);
    const auto say = [](int count) {
        for (int index = 0; index < count; ++index)
            arrive(said(room::kWorld, gm::CHAT_TYPE_WORLD, kMixed[index % std::size(kMixed)]));
    };
    // Both 1000 and 9000 are multiples of the five mixed messages, so at each count the latest
    // hundred are the same mixture and the numbers can be compared exactly.
    say(1000);
    frames();
    const int afterThousand = engine::Object::liveCount();
    say(9000);
    frames();
    EXPECT_LE(engine::Object::liveCount(), afterThousand);
}

std::vector<std::string> names(const std::vector<DialogSceneTalk::PlayerRow>& rows)
{
    std::vector<std::string> found;
    for (const auto& row : rows)
        found.push_back(row.name);
    return found;
}

// Collects the captions of all labels in the popup, not just those on buttons, so the callers ask
// whether a caption is among them and do not compare the whole list.
std::vector<std::string> popupButtons(const CCTalkPop& popup)
{
    std::vector<std::string> captions;
    // The search takes a node that is not const. The labels found are only read, so the popup is
    // not changed by the cast.
    for (engine::Node* label : engine::Selector::parse("class:Label")->findAll(const_cast<CCTalkPop*>(&popup)))
        captions.push_back(engine::textOf(*label));
    std::ranges::reverse(captions);
    return captions;
}

// Rows show the online friends first. Touching an online one makes them the target, shows their
// words and clears their unread count; touching an offline one changes nothing.
TEST_F(ChatTest, FriendsListOnlineFirstAndTouchingOneMakesItTheTarget)
{
    openChat(DialogSceneTalk::kFriend);
    EXPECT_THAT(names(window().players()), ElementsAre("Briar", "Alder", "Fern"));
    EXPECT_FALSE(window().players()[2].online);

    // The friend tab is open but nobody is chosen, so the three messages are counted on Alder's
    // row and on the room, and the list of messages stays empty.
    for (int index = 0; index < 3; ++index)
        arrive(said(room::kFriend, gm::CHAT_TYPE_PRIVATE, "{type:1,content:psst/}", 9001, 19001, "Alder"));
    auto* friends = roleData<VXGamePlayerRoomList>().findRoom(room::kFriend);
    EXPECT_EQ(friends->getUnreadCount(), 3);
    EXPECT_EQ(window().players()[1].unread, 3);
    EXPECT_TRUE(window().messages(DialogSceneTalk::kFriend).empty());

    tap(engine::Selector::parse("text:Alder")->find(&window()));
    EXPECT_EQ(window().targetName(), "Alder");
    EXPECT_EQ(friends->getUnreadCount(), 0);
    EXPECT_EQ(window().messages(DialogSceneTalk::kFriend).size(), 3u);

    // Fern is offline, so Alder remains the target.
    tap(engine::Selector::parse("text:Fern")->find(&window()));
    EXPECT_EQ(window().targetName(), "Alder");

    // A tap on a head makes that friend the target, and the plate says so.
    const auto* briar = engine::Selector::parse("text:Briar")->find(&window());
    ASSERT_NE(briar, nullptr);
    // Each friend has such a picture, so the search starts at the parent of Briar's name to find
    // the head beside it.
    tap(engine::Selector::parse("picture:talk/headBg.png")->find(briar->parent()));
    EXPECT_EQ(window().targetName(), "Briar");
    const auto* plate = dynamic_cast<engine::Label*>(engine::Selector::parse("tag:134001")->find(&window()));
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->text(), "Briar");
    window().removeChildByTag(190000);

    // Going to another tab drops the target, and with it the friend's messages.
    window().privateChatToPlayer(0, 0, nullptr, DialogSceneTalk::kEnemy);
    EXPECT_EQ(window().targetName(), "");
    EXPECT_TRUE(window().messages(DialogSceneTalk::kFriend).empty());
}

// Every online friend goes in front of the others; four times the friends take at most eight times as long, not
// sixteen.
TEST_F(ChatTest, AThousandsOfFriendsOnlineTakeTheirLengthToList)
{
    // The sample role has friends of its own, so their number is taken first and added to the
    // expected length at the end.
    openChat(DialogSceneTalk::kFriend);
    const std::size_t before = window().players().size();
    // A roster answer adds what it lists to the friends held.
    const auto listing = [this](int first, int count) {
        gm::rsp_roster roster;
        for (int i = first; i < first + count; ++i) {
            auto& buddy = *roster.add_buddys();
            buddy.set_userid(20000 + i);
            buddy.set_playerid(40000 + i);
            buddy.set_nickname(fmt::format("Pal {}", i));
            buddy.set_status(gm::BUDDY_STATUS_FRIEND);
            // Three of four are online and every fourth is not, so building the list has to sort
            // the two kinds apart all the way through.
            buddy.set_online(i % 4 != 3);
        }
        push(roster);
        // The clock starts after the push, so the measured time is that of laying out the list and
        // not of taking in the roster.
        const double start = threadSeconds();
        window().reLayerOutPlayerList(DialogSceneTalk::kFriend);
        return threadSeconds() - start;
    };
    constexpr int kFriends = 6000;
    int held = 0;
    // Each call adds just the friends still lacking for the asked length, so the lengths have to
    // come in growing order. For example, after 1500 a call for 6000 pushes the 4500 from number
    // 1500 on.
    expectLinearGrowth("the friends online", kFriends, [&](int length) {
        const double took = listing(held, length - held);
        held = length;
        return took;
    });
    const auto& players = window().players();
    ASSERT_EQ(players.size(), before + kFriends);
    // Each online friend goes in front of those before, so the last one online stands first.
    // Number 5999 is offline, as 5999 % 4 is 3, which leaves 5998.
    EXPECT_EQ(players.front().name, fmt::format("Pal {}", kFriends - 2)) << "the last online friend first";
    EXPECT_FALSE(players.back().online);
}

TEST_F(ChatTest, ANewFriendLeavesTheListAtItsEndOrKeepsTheRowsInView)
{
    // Adds one online friend through the server's notice, as a running game would get it, so the
    // window itself has to react to the change.
    const auto befriend = [this](int id) {
        gm::rsp_sync_roster notice;
        notice.set_result(gm::rsp_sync_roster::SYNC_RET_SUCCESS);
        notice.set_method(gm::rsp_sync_roster::SYNC_ADD);
        auto& buddy = *notice.mutable_buddy();
        buddy.set_userid(9100 + id);
        buddy.set_playerid(19100 + id);
        buddy.set_nickname(fmt::format("Pal {}", id));
        buddy.set_status(gm::BUDDY_STATUS_FRIEND);
        buddy.set_online(true);
        push(notice);
    };
    openChat(DialogSceneTalk::kFriend);
    int next = 0;
    // Enough friends to make the list higher than its view; the check below makes sure of it.
    while (next < 12)
        befriend(next++);
    auto* list = dynamic_cast<engine::TableView*>(find("tag:140001"));
    ASSERT_NE(list, nullptr);
    const float view = list->viewSize().height;
    // A row is 70.2 high. With two rows out of view, an offset of -70.2 can go down to -140.4
    // without reaching the list's limit, which would hide a wrong result.
    ASSERT_GT(list->contentSize().height, view + 2 * 70.2f);

    // The offset before a friend comes, and after: 0 stays 0; elsewhere the rows in view stay there, the top too.
    const auto top = [&] { return view - list->contentSize().height; };
    // The offsets are functions because the height of the list changes with each friend, and a
    // value taken when the table is built would be out of date.
    struct Case {
        const char* name;
        std::function<float()> before;
        std::function<float(float)> after;
    };
    // Offsets run from 0 down to the view's height less the content's. A new row adds 70.2 to the
    // content, so keeping the same rows in view means going down by 70.2, from -70.2 to -140.4; at
    // the top the new limit is exactly that much lower.
    const Case cases[] = {
        {"at offset 0", [] { return 0.0f; }, [](float) { return 0.0f; }},
        {"a row above 0", [] { return -70.2f; }, [](float) { return -140.4f; }},
        {"at the top", top, [&](float) { return top(); }},
    };
    for (const Case& each : cases) {
        list->setContentOffset({0, each.before()});
        const float before = list->contentOffset().y;
        befriend(next++);
        EXPECT_NEAR(list->contentOffset().y, each.after(before), 0.01f) << each.name;
    }
}

// The relation is not among the arguments: the popup finds out by itself that Cedar is a stranger
// and Fern a friend. The popups are not put into a scene, so references hold them.
TEST_F(ChatTest, ThePopupOffersWhatTheRelationAllows)
{
    const engine::Ref<CCTalkPop> stranger(
        CCTalkPop::create(5, kCedarUser, kCedarPlayer, "Cedar", nullptr, true, false));
    const auto strangerButtons = popupButtons(*stranger);
    EXPECT_THAT(strangerButtons, testing::Contains("Add friend"));
    EXPECT_THAT(strangerButtons, testing::Contains("Talk"));
    EXPECT_THAT(strangerButtons, testing::Not(testing::Contains("Call")));

    const engine::Ref<CCTalkPop> offline(CCTalkPop::create(5, 9006, 19006, "Fern", nullptr, false, false));
    const auto offlineButtons = popupButtons(*offline);
    EXPECT_THAT(offlineButtons, testing::Contains("Unfriend"));
    EXPECT_THAT(offlineButtons, testing::Contains("Call"));
    EXPECT_THAT(offlineButtons, testing::Not(testing::Contains("Talk")));
    EXPECT_THAT(offlineButtons, testing::Not(testing::Contains("Go to")));

    // The same person as the stranger above, but with the last flag set, which takes away both
    // Talk and Mention.
    const engine::Ref<CCTalkPop> gang(CCTalkPop::create(5, kCedarUser, kCedarPlayer, "Cedar", nullptr, true, true));
    const auto gangButtons = popupButtons(*gang);
    EXPECT_THAT(gangButtons, testing::Not(testing::Contains("Talk")));
    EXPECT_THAT(gangButtons, testing::Not(testing::Contains("Mention")));
}

TEST_F(ChatTest, AMailFromThePopupIsAddressedToTheNameCutAtAWholeCharacter)
{
    // The name kept is 62 bytes long, and the character added below takes three more, to 65. It
    // does not fit whole, so it has to go whole, without a stray first byte at the end.
    const std::string kept = std::string(61, 'n') + "a";
    showCentered(CCTalkPop::create(5, kCedarUser, kCedarPlayer, kept + "\u4e2d", nullptr, true, false));
    tap("tag:60003");
    ASSERT_TRUE(shows("class:DialogMail"));
    const auto* receiver = find("text:" + kept);
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(engine::textOf(*receiver), kept);
}

TEST_F(ChatTest, UnreadDotsComeWithNewWordsAndGoWhenTheTabOpens)
{
    // Counts the dots in the whole window. Other tabs may have dots of their own, so the test
    // compares counts and does not expect fixed ones.
    const auto dots = [this] {
        return std::ssize(engine::Selector::parse("picture:comm/notice_red1.png")->findAll(&window()));
    };
    auto* gang = roleData<VXGamePlayerRoomList>().findRoom(room::kGang);
    openChat(DialogSceneTalk::kScene);
    // The sample gang must start with something unread, or opening its tab would have no dot to
    // take away.
    ASSERT_GT(gang->getUnreadCount(), 0);
    const int before = dots();
    EXPECT_GE(before, 1);

    window().privateChatToPlayer(0, 0, nullptr, DialogSceneTalk::kGang);
    EXPECT_EQ(gang->getUnreadCount(), 0);
    EXPECT_EQ(dots(), before - 1);

    // Leaves the gang tab first, since words that arrive on the open tab would not need a dot.
    window().privateChatToPlayer(0, 0, nullptr, DialogSceneTalk::kScene);
    arrive(said(room::kGang, gm::CHAT_TYPE_GANG, "{type:1,content:tasks!/}", 9001, 19001, "Alder"));
    EXPECT_EQ(dots(), before);
    arrive(said(room::kGang, gm::CHAT_TYPE_GANG, "{type:1,content:more tasks!/}", 9001, 19001, "Alder"));
    // A tab has one dot however many messages wait behind it.
    EXPECT_EQ(dots(), before);
}

TEST_F(ChatTest, ThePickerHandsOverFacesInRowsOfSevenAndClosesAfterThePosition)
{
    std::vector<std::pair<int, int>> picks;
    auto* picker = CCTalkExtContent::create(
        MakeDelegate([&picks](const TalkExtPick& pick) { picks.emplace_back(pick.kind, pick.first); }), 5, true);
    showCentered(picker);
    const auto middleOf = [this](int face) { return find("tag:" + std::to_string(51000 + face))->worldBox().center(); };
    // Faces 1 and 7 are the ends of the first row; 8 begins the next, under 1. The vertical axis
    // points up, so the lower row has the smaller y.
    EXPECT_EQ(middleOf(1).y, middleOf(7).y);
    EXPECT_GT(middleOf(7).y, middleOf(8).y);
    EXPECT_EQ(middleOf(8).x, middleOf(1).x);
    // A face leaves the picker open so that several can be chosen in a row.
    tap("tag:51007");
    EXPECT_TRUE(shows("class:CCTalkExtContent"));
    tap("tag:50004");
    EXPECT_FALSE(shows("class:CCTalkExtContent"));
    // The pick of a position carries 0: it says that a position is wanted, and the receiver has to
    // supply the coordinates.
    EXPECT_THAT(picks, ElementsAre(std::pair{TalkExtPick::kFace, 7}, std::pair{TalkExtPick::kPosition, 0}));

    // With the last flag false, the picker comes without its tab of objects.
    const engine::Ref<CCTalkExtContent> facesOnly(CCTalkExtContent::create(nullptr, 5, false));
    EXPECT_FALSE(engine::Selector::parse("tag:50001")->find(facesOnly.get()));
}

// The mark counts the values that the owned jewel rolled, not those of its catalogue entry (one, for the amulet).
TEST_F(ChatTest, ThePickerMarksAJewelByItsOwnRolledValues)
{
    constexpr int kAmulet = 51060001;
    const auto marks = [this] {
        return std::pair{findAll("picture:roleinfo/y.png").size(), findAll("picture:roleinfo/j.png").size()};
    };
    showCentered(CCTalkExtContent::create(nullptr, 5, true));
    tap("tag:50001");
    // The role may already own jewels with marks, so the result is compared with these counts.
    const auto before = marks();
    // Two open pickers would both be searched and their marks added together, so the first has to
    // go.
    find("class:CCTalkExtContent")->removeFromParent();

    auto& owned = roleData<GamePlayerArticlesList>();
    // Three jewels of the same article that differ in how many values they rolled. Marks taken
    // from the catalogue entry would come out the same for all three.
    const struct {
        int seqId, values;
    } jewels[] = {{90001, 3}, {90002, 5}, {90003, 2}};
    for (const auto& [seqId, values] : jewels) {
        vx::obj_myornament ornament;
        auto& span = *ornament.mutable_fightspan();
        span.set_type(vx::obj_fightspan::SPAN_TYPE_VALUE);
        using Span = vx::obj_fightspan;
        // Setters in a table let the loop fill the first few fields by number. It has five
        // entries, so no jewel above may ask for more than five values.
        constexpr void (Span::*kSetters[])(int) = {&Span::set_hp, &Span::set_physicalarmor, &Span::set_magicarmor,
                                                   &Span::set_percenthit, &Span::set_percentcrit};
        for (int i = 0; i < values; ++i)
            (span.*kSetters[i])(150);
        gm::ObjMyArticles item;
        item.set_articles_seq_id(seqId);
        item.set_articles_id(kAmulet);
        item.set_count(1);
        // The rolled values travel in this serialised field, apart from the article's id, which is
        // why two jewels with the same id can differ.
        item.set_ex_data(ornament.SerializeAsString());
        owned.onReplaceIntoMyArticles(item);
    }
    showCentered(CCTalkExtContent::create(nullptr, 5, true));
    tap("tag:50001");
    // Each of the two pictures is to gain exactly one, so at least one of the three jewels goes
    // without a mark.
    EXPECT_EQ(marks(), std::pair(before.first + 1, before.second + 1));
}

TEST_F(ChatTest, ADieThrownInThePickerFollowsTheFixedSeed)
{
    std::vector<int> throws;
    for (int round = 0; round < 2; ++round) {
        // Seeding again in each round starts the same row of random numbers, so both throws have
        // to agree. Seeding once before the loop would let the second differ.
        engine::environment::seedRandom(7);
        showCentered(CCTalkExtContent::create(MakeDelegate([&throws](const TalkExtPick& pick) {
                                                  if (pick.kind == TalkExtPick::kDie)
                                                      throws.push_back(pick.first);
                                              }),
                                              5, true));
        tap("tag:50003");
        tap("picture:talk/sz.png");
    }
    ASSERT_EQ(throws.size(), 2u);
    EXPECT_EQ(throws[0], throws[1]);
    // The seed's result is not written down here, just that it is a face of a die.
    EXPECT_GE(throws[0], 1);
    EXPECT_LE(throws[0], 6);
}

TEST_F(ChatTest, AThrowPlaysOnceAndKeepsItsResult)
{
    auto* die = CCYuLeSprite::create(markup::kDie, 4);
    ASSERT_TRUE(die);
    stage().addChild(die);
    // While the die is rolling it shows another picture. The result, 4, appears when the animation
    // has ended, which 1.5 seconds cover.
    EXPECT_NE(die->picture(), "yule4.png");
    seconds(1.5f);
    EXPECT_EQ(die->picture(), "yule4.png");
    // A value for which there is no picture gives no sprite, so callers must expect null.
    EXPECT_EQ(CCYuLeSprite::create(markup::kFingerGuess, 9), nullptr);
}

TEST_F(ChatTest, AMarketLinkOpensTheMarketOnItsOffer)
{
    openChat(DialogSceneTalk::kWorld);
    // The link holds two numbers, the article and the offer. The market has to be filtered by the
    // second, 12.
    arrive(said(room::kWorld, gm::CHAT_TYPE_WORLD, "{type:1,content:Selling /}{type:6,content:12010001,12/}"));
    settle();
    ASSERT_FALSE(window().messages(DialogSceneTalk::kWorld).empty());
    auto* link =
        engine::Selector::parse("class:CCLabelTTFLine")->find(window().messages(DialogSceneTalk::kWorld).back().get());
    ASSERT_NE(link, nullptr);
    tap(link);
    const auto* market = find<DialogSceneTrade>("class:DialogSceneTrade");
    ASSERT_NE(market, nullptr);
    ASSERT_NE(market->buyLayer(), nullptr);
    EXPECT_EQ(market->buyLayer()->filter(), 12) << "the offer, not the article";
}

// A throw's value comes from whoever wrote the message; the largest one names a picture that does not exist.
TEST_F(ChatTest, AFingerGuessOfTheLargestValueShowsNothingInEveryReader)
{
    // The value is the largest int, so a reader that added even 1 to it would overflow.
    const std::string content = "{type:1,content:mine /}{type:9,content:2147483647/}{type:10,content:2147483647/}";
    const GameRoomChatMsg message = kept(said(room::kWorld, gm::CHAT_TYPE_WORLD, content));
    EXPECT_EQ(CCYuLeSprite::create(markup::kFingerGuess, 2147483647), nullptr);
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int
    // before the minus sign is applied.
    EXPECT_EQ(CCYuLeSprite::create(markup::kFingerGuess, -2147483647 - 1), nullptr);
    // From here on the same message goes through each layout that reads throws: the bubble with
    // and without animation, the one-line strip, the pinned entry and the broadcast bar.
    const engine::Ref<MsgItem> animated(MsgItem::create(4, message, 22, 460, true, true));
    EXPECT_GE(animated->doLayout(), 67);
    const engine::Ref<MsgItem> still(MsgItem::create(4, message, 22, 460, true, false));
    EXPECT_GE(still->doLayout(), 67);
    const engine::Ref<MsgItem> line(MsgItem::create(0, message, 18, 374, false, false));
    EXPECT_GT(line->doLayeroutSimple(true), 0);
    const engine::Ref<MsgItem> entry(MsgItem::createForFixNode(4, message, 24, 650));
    // There is no result to compare; the step passes if the layout comes to its end.
    entry->doLayeroutForFixMsgNode();
    const engine::Ref<engine::Node> bar(MsgNode::parseMsg({gm::CHAT_TYPE_WORLD, "Cedar", content}));
    ASSERT_NE(bar, nullptr);
    // The throws are left out, but the text before them has to stay.
    EXPECT_TRUE(engine::Selector::parse("text:mine ")->find(bar.get()));
}

TEST_F(ChatTest, ThePinnedStripKeepsFourSystemEntriesAndOneOther)
{
    auto* strip = CCFixMsgNode::create();
    stage().addChild(strip);
    // One more than the four system entries that the strip keeps, so system 0 is dropped.
    for (int index = 0; index < 5; ++index)
        pin(*strip, said(room::kTianlai, gm::CHAT_TYPE_SYSTEM, "{type:1,content:system " + std::to_string(index) + "/}",
                         0, 0, ""));
    pin(*strip, said(room::kTianlai, gm::CHAT_TYPE_RUMOUR, "{type:1,content:first pin/}"));
    pin(*strip, said(room::kTianlai, gm::CHAT_TYPE_BROADCAST, "{type:1,content:second pin/}"));
    // This message has nothing but a segment of type 8 and takes no place in the strip, so the
    // second pin, which replaced the first, is still there.
    pin(*strip, said(room::kTianlai, gm::CHAT_TYPE_TIANLAI, "{type:8,content:1,2,x/}"));

    std::vector<int> kinds;
    for (const auto& entry : strip->entries().children())
        kinds.push_back(entry->tag());
    EXPECT_THAT(kinds, ElementsAre(6, 6, 6, 6, 8));
    EXPECT_TRUE(shows("text:second pin"));
    EXPECT_FALSE(shows("text:system 0"));
    // Just over the five seconds for which an entry is shown. The strip goes on from index 0 to
    // index 1, and that is system 2, because the entries now begin with system 1.
    seconds(5.05f);
    EXPECT_EQ(strip->shownIndex(), 1);
    EXPECT_TRUE(shows("text:system 2"));
}

TEST_F(ChatTest, ThePinnedStripBreaksItsLinesOnlyAtABlankOrBetweenPieces)
{
    const char* const contents[] = {
        // The link's first piece ends in its number, whose rest the estimate still fits on the line.
        kMixed[1],
        // A word without a blank comes after a text on a line that cannot hold it whole.
        "{type:1,content:Hello! Who comes along to the Lair? /}{type:1,content:Dragonslayersassemble!/}",
    };
    for (const char* content : contents) {
        auto* strip = showCentered(CCFixMsgNode::create());
        pin(*strip, said(room::kTianlai, gm::CHAT_TYPE_RUMOUR, content));
        std::vector<std::string> cuts;
        // Looks at the drawn scene as a whole and collects the places where a word is split
        // between two lines.
        for (const SightFinding& finding : lookAt(EngineTest::window(), *engine::director().runningScene()).findings)
            if (finding.kind == SightFinding::Kind::WordCut)
                cuts.push_back(finding.line());
        EXPECT_THAT(cuts, testing::IsEmpty()) << content;
        // Otherwise the next round would look at this strip as well and report its cuts under the
        // wrong content.
        strip->removeFromParent();
    }

    const GameRoomChatMsg message = kept(said(room::kTianlai, gm::CHAT_TYPE_RUMOUR, kMixed[1]));
    const engine::Ref<MsgItem> entry(MsgItem::createForFixNode(4, message, 24, 650));
    entry->doLayeroutForFixMsgNode();
    std::vector<std::string> link;
    for (const auto& piece : entry->children())
        for (engine::Node* label : engine::Selector::parse("class:CCLabelTTFLine")->findAll(piece.get()))
            if (label->color() == kLinkBlue)
                link.push_back(engine::textOf(*label));
    // The link may break at its blank, but the place's name and the coordinates stay in one piece.
    EXPECT_THAT(link, ElementsAre("Willow ", "Town(640,320)"));
}

TEST_F(ChatTest, TheBroadcastBarShowsAWholeNicknameAndScrollsInTurn)
{
    auto& queue = *CCPublicMsgNodeMgr::getInstance();
    // Takes out whatever is already waiting, one message a call, until none is left. The count of
    // 1 below depends on it.
    while (queue.onPlayNextMsg()) {
    }
    // The comma in the nickname would cut the name short if the bar split its text at commas.
    const GameRoomChatMsg first =
        kept(said(room::kWorld, gm::CHAT_TYPE_SYSTEM, "{type:1,content:one/}", 0, 0, "Elm,the Bold"));
    queue.appendMsg(&first);
    // A null message is ignored and does not take a place in the queue.
    queue.appendMsg(nullptr);
    EXPECT_EQ(queue.queuedCount(), 1);
    seconds(20);
    EXPECT_EQ(queue.queuedCount(), 0);

    const engine::Ref<engine::Node> named(MsgNode::parseMsg({gm::CHAT_TYPE_SYSTEM, "Elm,the Bold", first.content}));
    EXPECT_TRUE(engine::Selector::parse("text:[Elm,the Bold]")->find(named.get()));
    EXPECT_TRUE(engine::Selector::parse("text:one")->find(named.get()));
    const engine::Ref<engine::Node> row(MsgNode::parseMsg({gm::CHAT_TYPE_SCENE, "", "{type:1,content:two/}"}));
    EXPECT_EQ(row->height(), 40);
    EXPECT_FALSE(engine::Selector::parse("picture:talk/typeBg.png")->find(row.get()));
    // A point between pieces and none after the last, so that rows follow 35 points apart.
    for (const auto* shown : {named.get(), row.get()}) {
        float end = 0;
        for (const auto& piece : shown->children())
            end = std::max(end, piece->box().right());
        // The width has to end where the last piece ends. A gap counted after it would push the
        // next row that much further away.
        EXPECT_FLOAT_EQ(shown->width(), end);
    }
}

TEST_F(ChatTest, TheBroadcastBarPassesOverTheWindowsAndLeavesTheirButtonsWorking)
{
    // This one goes the server's way instead of straight into the room, so it reaches the bar as
    // in play.
    push(said(room::kWorld, gm::CHAT_TYPE_SYSTEM, "{type:1,content:The market opens at noon./}", 0, 0, ""));
    tapMenuButton(menuButton::kMail);
    ASSERT_TRUE(shows("class:DialogMail"));
    seconds(3);
    auto* bar = mainLayer().childByTag<MsgNode>(CCPublicMsgNodeMgr::kBarTag);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->z(), 501);
    const auto* window = find<ui::Modal>("class:DialogMail");
    ASSERT_NE(window, nullptr);
    EXPECT_LT(window->z(), bar->z()) << "the bar is drawn over the window";

    // The players' tab lies under the bar, and takes the tap through it.
    auto* tab = find("text:Player");
    ASSERT_NE(tab, nullptr);
    const auto centre = tab->toWorld(tab->size().center());
    // Without this the tap would prove nothing: the point has to lie under the bar for the tap to
    // pass through it.
    ASSERT_TRUE(bar->worldBox().contains(centre));
    // Taps the point and not the tab itself, so the tap meets the bar first, as a finger would.
    tap(centre);
    const auto* list = dynamic_cast<CCMailLayer*>(find("class:CCMailLayer"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->chosenMail(), 2) << "Briar's mail, the newest of the players' tab";
}

// The world's notices scroll over whatever window is open, so none comes with the history at login: the first comes
// minutes later, and then one a quarter of an hour, in turn.
TEST_F(ChatTest, TheWorldsNoticesComeSeldomAndNotAtLogin)
{
    auto* bar = mainLayer().childByTag<MsgNode>(CCPublicMsgNodeMgr::kBarTag);
    ASSERT_NE(bar, nullptr);
    const auto system = [] { return roleData<VXGamePlayerRoomList>().findRoom(room::kWorld)->getChatMsgItemCount(); };
    // Waits in steps of half a second and stops as soon as the bar is seen, so the time after a
    // true result counts from the notice and not from the end of the wait.
    const auto inView = [&](float wait) {
        for (float waited = 0; waited < wait; waited += 0.5f) {
            seconds(0.5f);
            if (bar->isVisible())
                return true;
        }
        return false;
    };
    // Long frames let half an hour's wait or so pass in a few thousand steps.
    setFrameSeconds(0.5f);
    const int before = system();
    EXPECT_FALSE(inView(290)) << "nothing scrolls in the first five minutes";
    EXPECT_TRUE(inView(15)) << "the first notice";
    EXPECT_EQ(system(), before + 1);
    seconds(30);
    EXPECT_FALSE(bar->isVisible()) << "it has passed";
    // With the 30 seconds above, this wait of 855 ends 885 seconds after the first notice was
    // seen. The next wait covers the 900th.
    EXPECT_FALSE(inView(15 * 60 - 45));
    EXPECT_TRUE(inView(30)) << "the next, a quarter of an hour after the first";
}

TEST_F(ChatTest, AStripLineBreaksBetweenWords)
{
    const GameRoomChatMsg message = kept(said(room::kWorld, gm::CHAT_TYPE_WORLD,
                                              "{type:1,content:Selling whetstones at the market, cheap and quick!/}"));
    const engine::Ref<MsgItem> line(MsgItem::create(0, message, 18, 374, false, false));
    line->doLayeroutSimple(true);
    std::vector<std::string> texts;
    // Labels without text are left out, since back() on an empty string is undefined.
    for (const auto& child : line->children())
        if (auto* label = dynamic_cast<engine::Label*>(child.get()); label && !label->text().empty())
            texts.push_back(label->text());
    // The name, then the words, each piece ending at a blank or at the text's end.
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts.front(), "[Cedar]");
    // Skips the name at the front and the last piece, which ends in the text's own exclamation
    // mark and not in a blank.
    for (std::size_t i = 1; i + 1 < texts.size(); ++i)
        EXPECT_EQ(texts[i].back(), ' ') << texts[i];
    EXPECT_EQ(texts.back().back(), '!');
}

TEST_F(ChatTest, AnyMessageCanBeLaidOut)
{
    // The seed is fixed and the standard lays down what mt19937 gives, so the same 300 messages
    // come in each run and a failure can be repeated.
    std::mt19937 random(7);
    // Fragments of the markup, which chance puts together into segments that are mostly broken.
    // The last one is a number too large for an int.
    const std::string pieces[] = {"{type:", "1", "2", "3",  "5", "8", "9", "10", ",content:",  "/}",
                                  "face",   ",", "-", "中", "x", " ", "{", "}",  "99999999999"};
    for (int round = 0; round < 300; ++round) {
        std::string content;
        for (int piece = 0; piece < 20; ++piece)
            content += pieces[random() % std::size(pieces)];
        const GameRoomChatMsg message = kept(said(room::kWorld, gm::CHAT_TYPE_WORLD, content));
        const engine::Ref<MsgItem> bubble(MsgItem::create(4, message, 22, 460, true, false));
        EXPECT_GE(bubble->doLayout(), 67) << content;
        // In a width of 1 no character fits, so this checks that breaking the line still ends and
        // gives some height.
        const engine::Ref<MsgItem> narrow(MsgItem::create(0, message, 18, 1, false, false));
        EXPECT_GT(narrow->doLayeroutSimple(true), 0) << content;
        const engine::Ref<MsgItem> fight(MsgItem::create(1, message, 18, 200, false, false));
        EXPECT_GT(fight->doLayoutForFight(), 0) << content;
        const engine::Ref<MsgItem> entry(MsgItem::createForFixNode(4, message, 24, 650));
        entry->doLayeroutForFixMsgNode();
    }
}

} // namespace
