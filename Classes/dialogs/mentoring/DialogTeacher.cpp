/*
 * Runs the talk with the mentoring NPC and the list of a master's apprentices. DialogTeacher picks
 * one of two menus by the player's level; a choice then shows a text, asks for a second tap, sends
 * a request or opens DialogMyStudents. Both classes read their data from the shared
 * VXGameTeacherMgr and send most requests through it. The list redraws itself when that manager
 * notifies it, so no tap handler changes the rows directly.
 */
#include "dialogs/mentoring/DialogTeacher.h"

#include "ControlExt/CCRichText.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/NpcDialogs.h"
#include "dialogs/DialogCommon.h"
#include "engine/Director.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/mentoring/VXGameTeacherMgr.h"
#include "proto/msg_mentoring.pb.h"
#include "proto/obj_team.pb.h"

#include <fmt/format.h>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kIntro{1095};
constexpr TextId kFindMaster{1087};
constexpr TextId kMyMaster{1088};
constexpr TextId kLeaveMaster{1089};
constexpr TextId kRules{1090};
constexpr TextId kTakeApprentice{1091};
constexpr TextId kMyApprentices{1092};
constexpr TextId kMasterRules{1093};
constexpr TextId kFindIntro{1096};
constexpr TextId kMasterLines[] = {{1097}, {1098}, {1099}, {1100}};
constexpr TextId kPostNotice{1101};
constexpr TextId kLeaveIntro{1102};
constexpr TextId kLeaveNow{1103};
constexpr TextId kNoMaster{1104};
constexpr TextId kNeedTeammate{1105};
constexpr TextId kNoApprentices{1107};
constexpr TextId kRelease{1131};
constexpr TextId kReleaseQuestion{1135};
constexpr TextId kApprenticeRules{47, TextTable::Game};
constexpr TextId kMasterRulesText{48, TextTable::Game};

constexpr int kFindTag = 20000;
constexpr int kPostTag = 20001;
constexpr int kMasterTag = 20002;
constexpr int kLeaveTag = 20003;
constexpr int kLeaveNowTag = 20004;
constexpr int kRulesTag = 20005;
constexpr int kTakeTag = 30000;
constexpr int kListTag = 30001;
constexpr int kMasterRulesTag = 30002;
constexpr float kRowHeight = 108;
constexpr engine::Color kTextColor{93, 61, 9};
constexpr engine::Color kRowColor{64, 28, 0};

VXGameTeacherMgr& mentoring()
{
    return *VXGameTeacherMgr::getInstance();
}

} // namespace

DialogTeacher::DialogTeacher()
{
    // The answer shows nothing; it is taken so that it is not left unhandled while the panel is open.
    registrations().handlers().on([](const vx::rsp_mentoring_ad&) {});
}

DialogTeacher* DialogTeacher::create(int npcId)
{
    auto* panel = engine::make<DialogTeacher>();
    // A panel that could not be built is not handed out; the caller gets null.
    return panel->initItem(npcId) ? panel : nullptr;
}

DialogTeacher* DialogTeacher::open(ui::Parent host, int npcId)
{
    return ui::add(host, create(npcId), npcDialogSlot());
}

bool DialogTeacher::initItem(int npcId)
{
    // The level is read once, before the menu is chosen, so a level gained while the panel is open
    // does not change the menu. Level 49 gets the apprentice's choices, level 50 the master's.
    level_ = ownRole().getAttr(attr::kLevel);
    if (!buildPanel(npcId))
        return false;
    if (level_ >= kMasterLevel)
        showMasterChoices();
    else
        showApprenticeChoices();
    return true;
}

void DialogTeacher::showApprenticeChoices()
{
    std::vector<Choice> choices;
    // Looking for a master and viewing the present one exclude each other, so they share the first
    // place. The name is an optional, and an empty one means that there is no master. The choice
    // to leave is offered in both cases, which is why onLeaveMaster checks again.
    if (mentoring().getMasterName())
        choices.push_back({kMasterTag, text(kMyMaster), [this] { onMyMaster(); }});
    else
        choices.push_back({kFindTag, text(kFindMaster), [this] { onFindMaster(); }});
    choices.push_back({kLeaveTag, text(kLeaveMaster), [this] { onLeaveMaster(); }});
    choices.push_back({kRulesTag, text(kRules), [this] { initJustRich(kApprenticeRules); }});
    showChoices(text(kIntro), choices);
}

void DialogTeacher::showMasterChoices()
{
    showChoices(text(kIntro), {{kTakeTag, text(kTakeApprentice), [this] { onTakeApprentice(); }},
                               {kListTag, text(kMyApprentices), [this] { onMyApprentices(); }},
                               {kMasterRulesTag, text(kMasterRules), [this] { initJustRich(kMasterRulesText); }}});
}

void DialogTeacher::askFirst(TextId intro, int tag, TextId caption, std::function<void()> onTap)
{
    auto& content = contentLayer();
    // This replaces the menu with a question and a single button, so the action runs only on a
    // second tap. The panel is not in explanation mode here, and a touch inside the content leaves
    // it open for the button.
    content.removeAllChildren();
    showIntro(text(intro));
    ui::button(content, {.skin = ui::kBtn6,
                         .caption = text(caption),
                         .fontSize = 24,
                         .color = kTextColor,
                         .tag = tag,
                         .at = {800, 100},
                         .anchor = ui::kMiddle,
                         .priority = kMenuPriority,
                         .sound = ui::Sound::Click,
                         .onTap = std::move(onTap)});
}

void DialogTeacher::initJustRich(TextId shown)
{
    showExplanation(text(shown));
}

void DialogTeacher::onFindMaster()
{
    // Nothing is sent when the choice itself is tapped. The request goes out with the button on
    // the next page, and the panel closes without waiting for the answer.
    askFirst(kFindIntro, kPostTag, kPostNotice, [this] {
        send(ownRequest<vx::req_mentoring_ad>());
        close();
    });
}

void DialogTeacher::onMyMaster()
{
    const auto& master = mentoring().getMasterName();
    // Only the rules pages carry the hint to tap on.
    showExplanation(formatText("%s\r\n%s%s\r\n%s\r\n%s", text(kMasterLines[0]), text(kMasterLines[1]),
                               CCRichText::literal(master.value_or("")), text(kMasterLines[2]), text(kMasterLines[3])),
                    false);
}

void DialogTeacher::onLeaveMaster()
{
    // The master is looked up at the moment of the tap, not when the menu was drawn, as the bond
    // may have ended in between.
    if (!mentoring().getMasterName())
        return ui::tip(kNoMaster);
    if (level_ > kMasterLevel)
        return;
    askFirst(kLeaveIntro, kLeaveNowTag, kLeaveNow, [this] {
        mentoring().reqRelease(VXGameTeacherMgr::kLeaveMaster);
        close();
    });
}

void DialogTeacher::onTakeApprentice()
{
    // An apprentice is taken from the player's team, so a team id of 0 or a team with a single
    // member gets the tip instead of a request. The panel stays open after either outcome.
    const auto& team = ownRole().getTeamData();
    if (team.teamid() == 0 || team.userid_size() < 2)
        return ui::tip(kNeedTeammate);
    mentoring().reqMentoring(vx::OPT_ASK);
}

void DialogTeacher::onMyApprentices()
{
    // The list is not opened when empty, because initContainer would close it at once. The count
    // is what the manager holds now; the dialog asks for fresh data itself.
    if (mentoring().getStuCount() == 0)
        return ui::tip(kNoApprentices);
    DialogMyStudents::open(this, 1);
}

// The apprentice list

DialogMyStudents::DialogMyStudents(int level) : DialogSceneComm(level)
{
    // The observers are registered before the request goes out, so its answer finds them in place.
    // Both callbacks draw into list_, which initItem creates right after construction.
    registrations() +=
        mentoring().regObserver(MakeDelegate(this, [this] { initContainer(); }), VXGameTeacherMgr::kMyStudents);
    registrations() += mentoring().regObserver(MakeDelegate(this,
                                                            [this](const vx::rsp_remove_mentoring& answer) {
                                                                // Any other result leaves the rows as they are,
                                                                // since no apprentice was released.
                                                                if (answer.result() == 1)
                                                                    initContainer();
                                                            }),
                                               VXGameTeacherMgr::kReleased);
    mentoring().reqMyStu();
}

DialogMyStudents* DialogMyStudents::open(ui::Parent host, int level)
{
    constexpr int kZ = 2;
    return ui::add(host, create(level), {.z = kZ});
}

DialogMyStudents* DialogMyStudents::create(int level)
{
    auto* dialog = engine::make<DialogMyStudents>(level);
    return dialog->initItem() ? dialog : nullptr;
}

bool DialogMyStudents::initItem()
{
    if (!initSelf("teacher/title.png", true, {788, 510}))
        return false;
    auto& layer = content();
    auto* frame = ui::panel(layer, "commFrame/kuang3.png", {.size = {773, 464}, .anchor = ui::kBottomLeft});
    // The header is 39 high and sits 9 below the top edge of the frame: its middle is at 464 - 9 -
    // 19.5 = 435.5.
    ui::header(frame, {.size = {frame->width() - 16, 39},
                       .columns = {{.x = 50, .picture = "achieve/title34.png"},
                                   {.x = 162, .picture = "achieve/title1.png"},
                                   {.x = 291, .picture = "achieve/title8.png"},
                                   {.x = 410, .picture = "achieve/title25.png"},
                                   {.x = 542, .picture = "achieve/title36.png"},
                                   {.x = 691, .picture = "achieve/title35.png"}},
                       .dividers = {90, 246, 340, 479, 617},
                       .dividerHeight = 34,
                       .at = {frame->width() / 2, frame->height() - 9 - 19.5f}});
    // The rows get a node of their own, so that initContainer can clear them without touching the
    // frame and header. It must exist before the first initContainer call below.
    list_ = ui::node(frame, {.size = frame->size()});
    initContainer();
    return true;
}

void DialogMyStudents::initContainer()
{
    // Rows are not updated one by one: each notification throws them away and builds the list
    // again from the manager's data. When the last apprentice is gone, the dialog closes instead
    // of showing an empty frame.
    list_->removeAllChildren();
    const int count = mentoring().getStuCount();
    if (count == 0)
        return close();
    const float width = list_->width();
    auto* container = ui::node(nullptr, {.size = Size{width, kRowHeight * count}});
    // The priority follows the dialog's level: level 1 gives -1002, level 2 gives -2002. The
    // release buttons and the scroll view share it.
    const int priority = -1000 * level() - 2;
    for (int index = 0; index < count; ++index) {
        const auto* student = mentoring().getStuBySeq(index);
        // The container's height and each row's place come from the count and the index, so a
        // skipped entry leaves its slot blank and the others stay where they are.
        if (!student)
            continue;
        // Rows run downwards from the top of the container. With three apprentices it is 324 high
        // and the rows are centred at 275, 167 and 59.
        auto* row = ui::panel(container, "mail/bg_email.png",
                              {.size = {745, 99},
                               .at = {width / 2, kRowHeight * count - 49 - kRowHeight * index},
                               .anchor = ui::kMiddle});
        const float middle = row->height() / 2;
        auto* frame = ui::sprite(row, "set/bg_tx.png", {.at = {46, 51}, .anchor = ui::kMiddle, .scale = 0.8f});
        ui::sprite(frame,
                   fmt::format("role/role_{}/head.png",
                               GameComm::getHeadBySexAndPhyle(student->getsexy(), student->getphyle())),
                   {.at = ui::kCentered, .anchor = ui::kMiddle});
        ui::label(row, student->getnickname(), {.color = kRowColor, .at = {156, middle}, .anchor = ui::kMiddle});
        ui::label(row, fmt::format("LV{}", student->getlevel()),
                  {.size = 24, .color = kRowColor, .at = {284, middle}, .anchor = ui::kMiddle});
        ui::label(row, std::to_string(student->getfightvalue()),
                  {.size = 24, .color = kRowColor, .at = {402, middle}, .anchor = ui::kMiddle});
        auto* coin = ui::sprite(row, "comm/red_s.png", {.at = {574, middle}, .anchor = ui::kMiddle});
        // The profit is aligned to the right and ends 8 before the coin, so longer numbers grow to
        // the left. A coin 30 wide puts that end at 574 - 15 - 8 = 551.
        ui::label(
            row, std::to_string(student->getprofit()),
            {.size = 24, .color = kRowColor, .at = {coin->x() - coin->width() / 2 - 8, middle}, .anchor = ui::kRight});
        // A status other than 0 puts a picture where the button would be, so such an apprentice
        // cannot be released from here.
        if (student->getstatus() != 0) {
            ui::sprite(row, "teacher/already.png", {.at = {684, middle}, .anchor = ui::kMiddle});
            continue;
        }
        // The button keeps the two ids and not the student pointer, so a tap does not depend on
        // the manager's entry still being there.
        const int userId = student->getuserid();
        const int playerId = student->getplayerid();
        ui::button(row, {.skin = ui::kBtn3,
                         .caption = text(kRelease),
                         .color = kRowColor,
                         .at = {684, middle},
                         .anchor = ui::kMiddle,
                         .priority = priority,
                         .sound = ui::Sound::Click,
                         .onTap = [this, userId, playerId] { onRelease(userId, playerId); }});
    }
    // The view is 464 - 73 = 391 high and starts at 15, so it ends at 406, just under the header,
    // whose lower edge is at 416.
    ui::scroll(list_, container, {.size = {width, list_->height() - 73}, .at = {0, 15}, .priority = priority});
}

void DialogMyStudents::onRelease(int userId, int playerId)
{
    // The ids travel with the question as its first two words and come back in the answer, so the
    // delegate captures nothing. Only a confirmed answer sends the request. The row stays until
    // the manager reports the release through the kReleased observer.
    DialogCommon::open({.text = text(kReleaseQuestion),
                        .size = {390, 234},
                        .words = {userId, playerId, 0, -1},
                        .parent = this,
                        .tag = kQuestionTag,
                        .delegate = MakeDelegate(this, [](const DialogCommon::Answer& answer) {
                            if (answer.isOk())
                                mentoring().reqRelease(VXGameTeacherMgr::kDismissApprentice, answer.words[0],
                                                       answer.words[1]);
                        })});
}
