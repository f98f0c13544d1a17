/*
 * Builds the shared chat window and runs its message side: one list of ready-made items per tab, a
 * strip above them, the input row and the target of private talk. Room observers put an incoming
 * message into the list of its tab, and the message table reads whichever list tab_ selects. A
 * list is filled from its room when its tab is chosen or a first message arrives, and grows by
 * single items after that. Whoever changes the list on view must reload the table. The close paths
 * detach the window but keep its lists and registrations, which removeDialogSceneTalk ends.
 */
#include "SceneDialog/talk/DialogSceneTalk.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/social/CCTalkPop.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Input.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "SceneDialog/talk/CCFixMsgNode.h"
#include "SceneDialog/talk/MsgItem.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/TableView.h"
#include "gamebase/GameComm.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/friends/BuddyDetails.h"

#include <algorithm>

using engine::Node;

namespace {

constexpr int kBackgroundTag = 130000;
constexpr int kMessageTableTag = 140000;
constexpr int kTargetLabelTag = 134001;
constexpr int kEditBoxTag = 188000;
// The player list adds its popup under the same number in DialogSceneTalkPlayers.cpp, and
// refreshScenePlayerWhenChangeMap removes it by this constant, so the two values must stay equal.
constexpr int kPopupTag = 190000;
// onTouchPlayer builds the items of a private talk with the same size and width written out as 22
// and 460, so a change here needs the same change there.
constexpr int kItemFontSize = 22;
constexpr int kItemWidth = 460;
constexpr float kStripHeight = 95;
// A list scrolled up by no more than this still counts as standing at its newest message, so
// reloadMessages pulls it down to the next one.
constexpr float kKeepPlaceSlack = 10;
constexpr engine::Color kInk{84, 52, 0};

// Indexed by the Tab value, so the order has to follow the enum.
constexpr std::array<TextId, DialogSceneTalk::kTabCount> kTabCaptions{TextId{172}, TextId{173}, TextId{174},
                                                                      TextId{175}, TextId{176}, TextId{177},
                                                                      TextId{980}, TextId{981}, TextId{1005}};

// The room whose messages a tab shows; none for the system and mention tabs.
const char* roomOfTab(int tab)
{
    switch (tab) {
    case DialogSceneTalk::kScene:
        return room::kScene;
    case DialogSceneTalk::kTianlai:
        return room::kTianlai;
    case DialogSceneTalk::kWorld:
        return room::kWorld;
    case DialogSceneTalk::kTeam:
        return room::kTeam;
    case DialogSceneTalk::kGang:
        return room::kGang;
    case DialogSceneTalk::kFriend:
        return room::kFriend;
    case DialogSceneTalk::kEnemy:
        return room::kEnemy;
    default:
        return nullptr;
    }
}

// The reverse of roomOfTab, found by trying the tabs in turn. A name that belongs to no tab gives
// -1, which callers must test before they index lists_.
int tabOfRoom(std::string_view name)
{
    for (int tab = 0; tab < DialogSceneTalk::kTabCount; ++tab) {
        const char* room = roomOfTab(tab);
        // The null test comes first because a string_view must not be compared with a null
        // pointer, which is what the system and mention tabs yield.
        if (room && name == room)
            return tab;
    }
    return -1;
}

VXGamePlayerRoomList& rooms()
{
    return roleData<VXGamePlayerRoomList>();
}

// Holds the owning reference to the shared window, which is why the window outlives its removal
// from the scene.
engine::Ref<DialogSceneTalk>& instance()
{
    static engine::Ref<DialogSceneTalk> window;
    return window;
}

} // namespace

DialogSceneTalk::DialogSceneTalk(int level) : Modal(ui::Level{level}) {}

DialogSceneTalk::~DialogSceneTalk() = default;

DialogSceneTalk* DialogSceneTalk::create(int level)
{
    auto* window = engine::make<DialogSceneTalk>(level);
    window->initDialog();
    return window;
}

DialogSceneTalk* DialogSceneTalk::shareDialogSceneTalk()
{
    auto& window = instance();
    if (!window)
        window = create(kLevel);
    // closeWithAnimation leaves the background scaled to 0, so without this a reopened window
    // would stay invisible.
    window->background_->setScale(1);
    return window.get();
}

DialogSceneTalk* DialogSceneTalk::getInstance()
{
    return instance().get();
}

DialogSceneTalk* DialogSceneTalk::open()
{
    auto* chat = shareDialogSceneTalk();
    // While the window is closed the observers skip the player list. This catches up with what
    // changed meanwhile and passes the current tab so that the choice is kept.
    chat->reLayerOutPlayerList(chat->currentTab());
    return ui::openDialog(chat);
}

void DialogSceneTalk::removeDialogSceneTalk()
{
    auto& window = instance();
    if (!window)
        return;
    // Takes the shared reference over into a local, which keeps the window alive through the steps
    // below until the function returns.
    const engine::Ref<DialogSceneTalk> going = std::move(window);
    // Comes before the rest so that no room reports into a window that is being taken apart.
    going->registrations().end();
    going->removeFromParent();
    for (auto& list : going->lists_)
        list.clear();
}

// The order counts. The observers use the strip, the tables and the tab menu, so all of these are
// built before observe(). The first tab is chosen last because onTab touches the buttons, the
// target label, the player table and the title.
bool DialogSceneTalk::initDialog()
{
    const float height = engine::winSize().height;
    background_ = ui::panel(this, "talk/talkbg.png",
                            {.size = {845, height}, .tag = kBackgroundTag, .at = {0, height / 2}, .anchor = ui::kLeft});
    Node& background = *background_;
    ui::button(background, {.skin = {"talk/hiden.png", "talk/hides.png"},
                            .at = {background.width(), height / 2},
                            .anchor = ui::kLeft,
                            .sound = ui::Sound::Close,
                            .onTap = [this] { closeWithAnimation(); }});

    strip_ = ui::add(background, CCFixMsgNode::create(), {.at = {background.width() / 2, height - 15}});
    // With a window height of 640 this gives 640 - 95 - 110 = 435. The area then reaches from 88
    // to 523, and the table inside is 425 high, with 5 left free below and above it.
    const float areaHeight = height - kStripHeight - 110;
    auto* area = ui::panel(background, "talk/contentBg.png",
                           {.size = {475, areaHeight}, .at = {132, 88}, .anchor = ui::kBottomLeft});
    // The handlers ask shownList() at the time of the call, so a change of tab_ is enough to
    // switch the data. The table still has to be reloaded afterwards, since its row count and
    // heights change with the list.
    messageTable_ = ui::table(area, {.size = {475, areaHeight - 10},
                                     .tag = kMessageTableTag,
                                     .at = {0, 5},
                                     .priority = touchPriority() - 2,
                                     .count = [this] { return std::ssize(shownList()); },
                                     .fill = [this](Node& row, int index) { fillMessageRow(row, index); },
                                     .sizeOf =
                                         [this](int index) {
                                             // The index is not checked here, unlike in
                                             // fillMessageRow, so it has to be below the count.
                                             // The row is 10 higher than the layout result: 60
                                             // gives a row of 70.
                                             const auto& item = shownList()[static_cast<std::size_t>(index)];
                                             return engine::Size{475, static_cast<float>(item->doLayout() + 10)};
                                         }});
    // The column starts 11 to the right of the message area, at 618. With its width of 217 it ends
    // at 835, inside the 845 of the background.
    buildPlayerColumn(background, {132 + 475 + 11, 88}, areaHeight);
    buildInputRow(background);
    buildTabs(background);
    // Brings up the dots for messages that were unread before the window existed. kScene is left
    // out because it has no dot and is opened below.
    for (int tab = kTianlai; tab < kTabCount; ++tab)
        TypeItemCheckWithRed(tab);
    observe();
    fillPinnedStrip();
    setTag(kTag);
    // tab_ is still -1 here, so onTab takes this for a change of tab. As -1 is not a public tab
    // either, the player list and its title are set up as well.
    ui::activateTab(*tabMenu_, kScene);
    return true;
}

void DialogSceneTalk::buildTabs(Node& background)
{
    // Nine buttons at a step of 58 make a height of 522. The first centre lies at 522 - 25 = 497
    // and the last at 497 - 8 * 58 = 33. The 9 has to follow kTabCount.
    tabMenu_ = ui::menu<CCMenuSimple>(background,
                                      {.size = engine::Size{102, 9 * 58}, .at = {15, 88}, .priority = touchPriority()});
    std::vector<ui::Tab> tabs;
    // The tab number goes along with the caption because the buttons are later looked up by it,
    // through childByTag, to set and remove their dots.
    for (int tab = 0; tab < kTabCount; ++tab)
        tabs.push_back({tab, text(kTabCaptions[static_cast<std::size_t>(tab)])});
    ui::tabs(*tabMenu_, {.skin = {"mail/bg_email.png", "mail/bg_email_2.png"},
                         .size = {102, 50},
                         .tabs = std::move(tabs),
                         .fontSize = 26,
                         .color = kInk,
                         .first = {51, tabMenu_->height() - 25},
                         .step = {0, -58},
                         .sound = ui::Sound::Click,
                         .onSelect = [this](int tab) { onTab(tab); }});
}

void DialogSceneTalk::buildInputRow(Node& background)
{
    constexpr float kRowY = 25;
    // The edit box is 52 high and stands on kRowY, so its middle is 25 + 26 = 51. The plate and
    // the buttons are anchored at their left middle and line up with it.
    constexpr float kMiddle = kRowY + 26;
    auto* plate =
        ui::panel(background, "commBtn/btn3_n.png", {.size = {110, 35}, .at = {20, kMiddle}, .anchor = ui::kLeft});
    targetLabel_ = ui::label(plate, "", {.size = 20, .color = kInk, .tag = kTargetLabelTag, .at = ui::kCentered});
    editBox_ = ui::editBox(background, {.background = "talk/input.png",
                                        .size = {468, 52},
                                        .fontSize = 24,
                                        .color = kInk,
                                        .maxLength = kMostTyped,
                                        .tag = kEditBoxTag,
                                        .at = {135, kRowY},
                                        .anchor = ui::kBottomLeft,
                                        .priority = touchPriority() - 10});
    auto* menu = ui::menu(background, {.size = background.size(), .priority = touchPriority() - 10});
    ui::button(menu, {.skin = {"talk/bq.png"},
                      .at = {608, kMiddle},
                      .anchor = ui::kLeft,
                      .sound = ui::Sound::Click,
                      .onTap = [this] { onClickFaces(); }});
    // Hidden at first; onTab shows it on the tabs kTianlai, kWorld and kGang.
    envelopeButton_ = ui::button(menu, {.skin = {"talk/bonusIcon.png"},
                                        .visible = false,
                                        .at = {656, kMiddle},
                                        .anchor = ui::kLeft,
                                        .sound = ui::Sound::None,
                                        .onTap = [this] { onClickRedEnvelope(); }});
    pinButton_ = ui::button(menu, {.skin = {"talk/distop.png"},
                                   .at = {704, kMiddle},
                                   .anchor = ui::kLeft,
                                   .sound = ui::Sound::Click,
                                   .onTap = [this] { onClickPin(); }});
    sendButton_ = ui::button(menu, {.skin = ui::kBtn3.withDisabled("commBtn/btn3_u.png"),
                                    .size = {95, 35},
                                    .caption = text(TextId{234}),
                                    // White on the light button that bears the dark captions of other windows.
                                    .shadow = true,
                                    .at = {748, kMiddle},
                                    .anchor = ui::kLeft,
                                    .sound = ui::Sound::None,
                                    .onTap = [this] { onClickSend(); }});
}

void DialogSceneTalk::observe()
{
    auto& list = rooms();
    // The handles are gathered in registrations(), so ending that once unhooks them together. A
    // room that is not found is passed over and not tried again here.
    const auto watch = [&](const char* name, auto method) {
        if (auto* room = list.findRoom(name))
            registrations() += room->regChatMsgObserver(MakeDelegate(this, method));
    };
    for (const char* name : {room::kWorld, room::kTianlai, room::kScene, room::kTeam, room::kGang}) {
        // Expired messages have to go before fillPinnedStrip and fillList read this room, or they
        // would be shown once more.
        if (std::string_view(name) == room::kTianlai)
            if (auto* room = list.findRoom(name))
                room->removeExpiredChatMsg(GameComm::getCurServerTime());
        watch(name, &DialogSceneTalk::onNewMessage);
    }
    // Private messages need another handler, because the friend and enemy lists hold one talk
    // rather than the whole room.
    watch(room::kFriend, &DialogSceneTalk::onBuddyMessage);
    watch(room::kEnemy, &DialogSceneTalk::onBuddyMessage);
    registrations() += list.setAtMeObserver(MakeDelegate(this, &DialogSceneTalk::onMention));
    observePlayers();
}

void DialogSceneTalk::fillPinnedStrip()
{
    constexpr int kSystemWanted = 5;
    constexpr int kPinnedWanted = 2;
    const auto* room = rooms().findRoom(room::kTianlai);
    if (!room)
        return;
    std::vector<const GameRoomChatMsg*> chosen;
    int systems = 0;
    int pins = 0;
    // Goes back from the newest message, so the quotas are used up by the latest ones. Messages of
    // other types, and those beyond a quota, are skipped.
    for (int index = room->getChatMsgItemCount() - 1; index >= 0; --index) {
        const auto* message = room->getChatMsg(index);
        if (message->type == gm::CHAT_TYPE_SYSTEM && systems < kSystemWanted) {
            chosen.push_back(message);
            ++systems;
        } else if (message->type == gm::CHAT_TYPE_RUMOUR && pins < kPinnedWanted) {
            chosen.push_back(message);
            ++pins;
        }
        // One rumour and four system messages are enough to stop, so at most six are chosen: five
        // system messages and a rumour, or four and two rumours. If one type is missing, the whole
        // room is searched.
        if (pins >= 1 && systems >= 4)
            break;
    }
    // The messages were gathered newest first; going backwards hands them to the strip in the
    // order of the room.
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
        strip_->appendMsgItem(level(), *it);
}

void DialogSceneTalk::onEnter()
{
    Modal::onEnter();
    shown_ = true;
}

void DialogSceneTalk::onExit()
{
    // shown_ is left as it is here. The two close paths clear it themselves before they detach the
    // window.
    Modal::onExit();
}

void DialogSceneTalk::closeWithAnimation()
{
    // The window stays in the scene, and isOpen() stays true, for the 0.3 seconds of the
    // shrinking; the rest happens in the call at its end.
    background_->runAction(engine::act::sequence({engine::act::scaleTo(0.3f, 0), engine::act::call([this] {
                                                      // A window from create() may have no owner but its
                                                      // parent. This reference keeps it alive until the
                                                      // call is through.
                                                      const engine::Ref<Node> keep(this);
                                                      shown_ = false;
                                                      stopAllActions();
                                                      background_->stopAllActions();
                                                      removeFromParent(false);
                                                  })}));
}

void DialogSceneTalk::keyBackClicked()
{
    // The back key does nothing while a wait dialog is up. Otherwise it closes at once, without
    // the shrinking.
    if (GameComm::isExistWaitDialog())
        return;
    ui::play(ui::Sound::Close);
    const engine::Ref<Node> keep(this);
    shown_ = false;
    stopAllActions();
    removeFromParent(false);
}

// Tabs

const std::deque<engine::Ref<MsgItem>>& DialogSceneTalk::shownList() const
{
    // Returned by reference, so it has to outlive the call. It serves the table while tab_ is
    // still -1.
    static const std::deque<engine::Ref<MsgItem>> none;
    return tab_ >= 0 && tab_ < kTabCount ? lists_[static_cast<std::size_t>(tab_)] : none;
}

void DialogSceneTalk::onTab(int tab)
{
    // Choosing the open tab again must not run the steps below, which would drop the private
    // target and its messages.
    if (tab == tab_)
        return;
    auto& list = rooms();
    if (tab == kMention) {
        list.setAtMeUnreadCount(0);
        GameComm::removeNoticeRed(tabMenu_->childByTag(kMention), 140002);
    } else if (tab == kTeam || tab == kGang) {
        // Opening the team or gang tab counts as reading it. Friends and enemies are not handled
        // here, because their unread counts are kept per player and go down in onTouchPlayer.
        GameComm::removeNoticeRed(tabMenu_->childByTag(tab), 140002);
        if (auto* room = list.findRoom(roomOfTab(tab)))
            room->setUnreadCount(0);
    }
    envelopeButton_->setVisible(tab == kTianlai || tab == kWorld || tab == kGang);
    sendButton_->setEnabled(tab != kSystem);
    // These two lists belong to the talk with the target, so they go together with it. fillList
    // adds nothing to them; onTouchPlayer loads them again.
    lists_[kFriend].clear();
    lists_[kEnemy].clear();
    clearTarget();

    const int previous = tab_;
    // The public tabs share the players on the map, so going from kScene to kWorld, for instance,
    // leaves the player list and its scroll position alone.
    if (isPublicTab(previous) && isPublicTab(tab)) {
        tab_ = tab;
    } else {
        // tab_ has to be set first, since rebuildPlayers and setTitlePicture both read it.
        tab_ = tab;
        rebuildPlayers();
        reloadPlayers(true);
        setTitlePicture();
    }
    // A list with items in it has been kept up to date by the observers, so it is shown as it is
    // and its items are not made again.
    if (lists_[static_cast<std::size_t>(tab)].empty())
        fillList(tab);
    reloadMessages(false);
}

// leftOut is a message that is just being announced. Its room already counts it as the last one,
// so it is skipped here for the caller to append; otherwise it would appear twice.
void DialogSceneTalk::fillList(int tab, const GameRoomChatMsg* leftOut)
{
    auto& list = lists_[static_cast<std::size_t>(tab)];
    list.clear();
    const auto add = [&](const GameRoomChatMsg& message) {
        // Drops the oldest item once the list is full. From a room with 130 messages, those at 30
        // to 129 remain.
        if (std::ssize(list) >= kMostMessages)
            list.pop_front();
        auto* item = MsgItem::create(level(), message, kItemFontSize, kItemWidth, true, false);
        item->doLayout();
        list.emplace_back(item);
    };
    auto& roomList = rooms();
    const auto addRoom = [&](const char* name, bool systemOnly) {
        const auto* room = roomList.findRoom(name);
        if (!room)
            return;
        int count = room->getChatMsgItemCount();
        // The count is lowered just for the room that the message came from, and for a system-only
        // pass just when it is a system message. With 12 messages there, the loop then ends after
        // index 10.
        if (leftOut && leftOut->roomId == name && count > 0 && (!systemOnly || leftOut->type == gm::CHAT_TYPE_SYSTEM))
            --count;
        for (int index = 0; index < count; ++index) {
            const auto* message = room->getChatMsg(index);
            // Splits a room in two: its system messages go to the system tab, the others to the
            // room's own tab.
            if ((message->type == gm::CHAT_TYPE_SYSTEM) == systemOnly)
                add(*message);
        }
    };
    switch (tab) {
    case kSystem:
        // The rooms are added one after the other, not merged by time. With 70 and 60 system
        // messages, the limit of 100 drops the first 30 of kWorld.
        addRoom(room::kWorld, true);
        addRoom(room::kTianlai, true);
        break;
    case kFriend:
    case kEnemy:
        break;
    case kMention:
        for (int index = 0; index < roomList.getAtMeChatMsgItemCount(); ++index)
            add(*roomList.getAtMeChatMsg(index));
        break;
    default:
        // The tabs that get here have a room of their own, so the name is not null.
        addRoom(roomOfTab(tab), false);
        break;
    }
}

// Changes the list but not the table. If the list is on view, the caller has to follow with
// reloadMessages, or the rows no longer match the items.
void DialogSceneTalk::appendTo(int tab, const GameRoomChatMsg& message, bool animate)
{
    auto& list = lists_[static_cast<std::size_t>(tab)];
    auto* item = MsgItem::create(level(), message, kItemFontSize, kItemWidth, true, animate);
    item->doLayout();
    if (std::ssize(list) >= kMostMessages)
        list.pop_front();
    list.emplace_back(item);
}

void DialogSceneTalk::fillMessageRow(Node& row, int index)
{
    const auto& list = shownList();
    if (index < 0 || index >= std::ssize(list))
        return;
    MsgItem& item = *list[static_cast<std::size_t>(index)];
    const engine::Ref<MsgItem> keep(&item);
    // The item may still hang in the row that showed it before, and a node has one parent. It is
    // moved from row to row instead of being built again.
    item.removeFromParent(false);
    // Puts the lower left corner of the item at the row's origin whatever its anchor is: an anchor
    // of 0.5, 0.5 and a size of 460 by 60 give 230, 30.
    item.setPosition({item.anchor().x * item.width(), item.anchor().y * item.height()});
    item.setClipNode(messageTable_.get());
    row.addChild(&item);
}

// Offset 0 shows the newest messages, and a negative one means that the player has scrolled up to
// older ones. The old height and offset are read first because reloadData changes the content.
void DialogSceneTalk::reloadMessages(bool keepPlace)
{
    auto& table = *messageTable_;
    const float oldHeight = table.contentSize().height;
    const float oldOffset = table.contentOffset().y;
    table.reloadData();
    const float view = table.viewSize().height;
    const float content = table.contentSize().height;
    // Content that does not fill the view is pushed up to its top edge: a view of 400 and a
    // content of 300 give an offset of 100.
    if (content < view)
        table.setContentOffset({0, view - content});
    else if (keepPlace && oldOffset < -kKeepPlaceSlack)
        table.setContentOffset({0, oldOffset - (content - oldHeight)});
    else
        table.setContentOffset({0, 0});
}

void DialogSceneTalk::onNewMessage(const GameRoomChatMsg& message)
{
    const int type = message.type;
    // The strip gets these types from each of the watched rooms, whichever tab is open.
    if (type == gm::CHAT_TYPE_SYSTEM || type == gm::CHAT_TYPE_RUMOUR || type == gm::CHAT_TYPE_BROADCAST)
        strip_->appendMsgItem(level(), &message);

    // A system message goes to the system tab no matter which room brought it.
    const int tab = type == gm::CHAT_TYPE_SYSTEM ? kSystem : tabOfRoom(message.roomId);
    if (tab < 0 || tab == kFriend || tab == kEnemy)
        return;
    // Loads the room's earlier messages first. If the new one went into an empty list alone, onTab
    // would take the list for filled and the earlier ones would not be loaded.
    if (lists_[static_cast<std::size_t>(tab)].empty())
        fillList(tab, &message);
    const bool current = tab == tab_ || (tab_ == kSystem && tab == kSystem);
    appendTo(tab, message, current && tab != kSystem);

    if (tab == kSystem) {
        if (tab_ == kSystem)
            reloadMessages(true);
    } else if (tab == tab_) {
        reloadMessages(true);
    } else if (tab == kTeam || tab == kGang) {
        TypeItemCheckWithRed(tab);
    }
}

void DialogSceneTalk::onBuddyMessage(const GameRoomChatMsg& message)
{
    const int tab = tabOfRoom(message.roomId);
    if (tab != kFriend && tab != kEnemy)
        return;
    if (message.type == gm::CHAT_TYPE_PRIVATE && tab_ != tab)
        TypeItemCheckWithRed(tab);
    // With neither tab open there is no talk on view to extend. onTouchPlayer later loads the
    // messages from the player's own record.
    if (tab_ != kFriend && tab_ != kEnemy)
        return;
    const bool own = GameComm::isMineAccount(message.fromUserId, message.fromPlayerId);
    // Without a target both ids are 0. The last test keeps a message that carries zero ids from
    // matching that state.
    const bool fromTarget =
        message.fromUserId == targetUserId_ && message.fromPlayerId == targetPlayerId_ && targetUserId_ != 0;
    if (own || fromTarget) {
        appendTo(tab, message, tab == tab_);
        if (tab == tab_)
            reloadMessages(true);
        return;
    }
    // A message from someone other than the target does not enter the list and just updates the
    // badge of its sender. If no record of the sender is found, this message counts as one unread.
    if (tab == tab_) {
        const auto* buddy = findFriendOrEnemy(message.fromUserId, message.fromPlayerId);
        markRow(message.fromUserId, message.fromPlayerId, buddy ? buddy->getUnreadCount() : 1);
    }
}

void DialogSceneTalk::onMention(const GameRoomChatMsg& message)
{
    appendTo(kMention, message, false);
    if (tab_ == kMention)
        reloadMessages(true);
    else
        TypeItemCheckWithRed(kMention);
}

// The room name alone picks the tab; a name without a tab is ignored.
void DialogSceneTalk::TypeItemCheckWithRed(int chatKind, const std::string& room)
{
    (void)chatKind;
    if (const int tab = tabOfRoom(room); tab >= 0)
        TypeItemCheckWithRed(tab);
}

// Adds a dot but does not take one away; onTab and onTouchPlayer do that by the same tag, 140002.
// The scene, tianlai, world and system tabs leave unread false and so get no dot.
void DialogSceneTalk::TypeItemCheckWithRed(int tab)
{
    auto& list = rooms();
    bool unread = false;
    if (tab == kMention) {
        unread = list.getAtMeUnreadCount() >= 1;
    } else if (tab == kTeam || tab == kGang || tab == kFriend || tab == kEnemy) {
        const auto* room = list.findRoom(roomOfTab(tab));
        unread = room && room->getUnreadCount() > 0;
    }
    if (!unread)
        return;
    // The dot is added once per button. A second one under the same tag could outlast a removal by
    // tag.
    Node* button = tabMenu_ ? tabMenu_->childByTag(tab) : nullptr;
    if (!button || button->childByTag(140002))
        return;
    ui::sprite(button, "comm/notice_red1.png",
               {.tag = 140002, .at = {button->width() - 5, button->height() - 5}, .z = 2});
}

// The private target

void DialogSceneTalk::clearTarget()
{
    targetUserId_ = 0;
    targetPlayerId_ = 0;
    targetName_.clear();
    targetLabel_->setText("");
}

void DialogSceneTalk::setTarget(int userId, int playerId, std::string_view name)
{
    targetUserId_ = userId;
    targetPlayerId_ = playerId;
    targetName_ = cutName(name, kMostNameBytes);
    targetLabel_->setText(targetName_);
}

void DialogSceneTalk::privateChatToPlayer(int userId, int playerId, const char* name, int tab)
{
    setTarget(userId, playerId, name ? name : "");
    ui::activateTab(*tabMenu_, tab);
}

void DialogSceneTalk::onClickPrivateChat(const TalkPopTarget& target)
{
    constexpr TextId kTooLong{911};
    const std::string name = target.name ? target.name : "";
    // Ids of -1 and -1 ask for a mention in the text instead of a private target. The name Ann
    // adds "@Ann " to the edit box, and the target stays as it was.
    if (target.userId == -1 && target.playerId == -1) {
        const std::string mention = "@" + name + " ";
        const std::string& typed = editBox_->text();
        // The lengths are counted in bytes. With 45 typed, the 5 of "@Ann " just fit into 50; with
        // 46 the text is left alone and a tip is shown.
        if (std::ssize(typed) < kMostTyped && std::ssize(typed) + std::ssize(mention) <= kMostTyped)
            editBox_->setText(typed + mention);
        else
            ui::tip(kTooLong);
        return;
    }
    setTarget(target.userId, target.playerId, name);
}

void DialogSceneTalk::playerLeaveGang()
{
    // Emptied on whichever tab the player is, so that messages of the old gang do not turn up
    // later. The steps below are for the open gang tab; otherwise onTab does them when it is
    // chosen.
    lists_[kGang].clear();
    if (tab_ != kGang)
        return;
    reloadMessages(false);
    rebuildPlayers();
    reloadPlayers(true);
}

void DialogSceneTalk::refreshScenePlayerWhenChangeMap()
{
    // Relies on the enum order: kScene to kTeam, and kMention, are the tabs whose players are
    // looked up among those on the map. Gang, friends and enemies do not depend on it.
    if ((tab_ >= 0 && tab_ <= kTeam) || tab_ == kMention) {
        rebuildPlayers();
        reloadPlayers(true);
    }
    removeChildByTag(kPopupTag);
}
