/*
 * Builds three battle screens for the picture catalogue from records written by hand: a stage in
 * mid-round, the skill buttons with the SP bar, and two chat bubbles. The stage turns a table of
 * fighters into member records, hands them to the host's team and then starts a skill and some
 * delayed words. Skills are loaded before a fighter or button is built, because statuses and
 * buttons name them by id.
 */
#include "ControlExt/ui/Basics.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "fight/FightBtnSkill.h"
#include "fight/FightChatMsg.h"
#include "fight/FightJumpWord.h"
#include "fight/FightProgressSp.h"
#include "fight/FightRole.h"
#include "fight/FightTeam.h"
#include "fight/StageHost.h"
#include "gamebase/gm_chatroom/GameRoomChatMsg.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "logic/battle/VXGameSkillMgr.h"
#include "proto/msg_fight.pb.h"
#include "support/Catalogue.h"

namespace act = engine::act;

namespace {

using namespace stage;

struct Fighter {
    int slot;
    int type;
    int memberId;
    const char* name;
    int hp;
    std::vector<std::pair<int, int>> statuses{}; // skill and kind
};

VXGameFightObjMember memberOf(const Fighter& fighter)
{
    vx::objfightmember record;
    record.set_index(fighter.slot);
    record.set_type(static_cast<vx::MEMBERTYPE>(fighter.type));
    record.set_memberid(fighter.memberId);
    record.set_name(fighter.name);
    record.set_hp(fighter.hp);
    // With this fixed maximum the table's hp reads as tenths of a percent: 650 fills the bar to 65
    // percent.
    record.set_maxhp(1000);
    record.set_sp(60);
    // Kind 0 is a buff, 1 a hot and anything else a shield, so {kIronWall, 2} ends up among the
    // shields.
    for (const auto& [skill, kind] : fighter.statuses)
        (kind == 0 ? record.add_buff() : kind == 1 ? record.add_hot() : record.add_shield())->set_skillid(skill);
    return VXGameFightObjMember(record);
}

void loadSkills(ScreenTest& test)
{
    VXGameSkillMgr::getInstance()->load();
    test.settle();
}

// Both sides in the middle of a round: a firestorm on its way, hits landing, and statuses on several fighters.
void openStage(ScreenTest& test)
{
    loadSkills(test);
    auto* host = test.show(engine::make<StageHost>());
    FightTeam* team = host->team;
    const std::vector<Fighter> fighters{
        {0, 2, 9001, "Bun", 700},
        {1, 1, 2, "Tester", 900, {{kFirestorm, 0}}},
        {4, 1, 1, "Willow", 650, {{kSpringRain, 1}, {kIronWall, 2}}},
        {7, 2, 9008, "Jade", 800},
        {2, 1, 0, "Ash", 400},
        {10, 2, 8002, "Grey Wolf", 500, {{kFirestorm, 0}}},
        {11, 2, 8001, "Slime", 300},
        {13, 2, 8003, "Boar", 900, {{kFirestorm, 0}}},
        {16, 2, 8007, "Golem", 1000},
        {14, 2, 8004, "Crow", 250},
    };
    // The slot decides where a fighter stands, so the order of the table doesn't matter. The empty
    // report means that nobody waits for these fighters.
    for (const Fighter& fighter : fighters)
        team->addTeammate(memberOf(fighter), {});
    FightBaseNode* caster = team->getTeammate(4);
    caster->showSkillSelectedEffect();
    team->getTeammate(1)->runSkillAction(0, kFirestorm, {});
    // Runs after this function has returned, 0.3 seconds into the firestorm, so the lambda takes
    // its own copy of the team pointer. The four slots it names must be in the table above.
    host->runAction(act::sequence({act::delay(0.3f), act::call([team] {
                                       team->getTeammate(10)->addJumpWord(FightJumpWord::kEffects, "", 1, -236);
                                       team->getTeammate(13)->addJumpWord(FightJumpWord::kNumber, "", -118, 0);
                                       team->getTeammate(16)->addJumpWord(FightJumpWord::kEffects, "", 4, -40);
                                       team->getTeammate(7)->addJumpWord(FightJumpWord::kMarker, "", 10, 75);
                                   })}));
}

void openSkillButtons(ScreenTest& test)
{
    loadSkills(test);
    auto* bar = test.show(ui::node(nullptr, {.size = engine::Size{520, 160}}));
    bar->setPosition({380, 280});
    auto* menu = bar->add(engine::Menu::create());
    // The menu sits on the bar's origin because rings hang on the bar and buttons in the menu, and
    // both are given the same point.
    menu->setPosition({0, 0});
    // The four differ in level, cost and selection; the costs, 10 to 40, all stay below the 60 SP
    // that the bar shows.
    const std::vector<VXGameFightObjSkill> skills{
        {.skillId = 1001, .needSp = 10, .selected = false, .skillLevel = 3},
        {.skillId = 1002, .needSp = 30, .selected = false, .skillLevel = 2},
        {.skillId = 1003, .needSp = 20, .selected = false, .skillLevel = 0},
        {.skillId = 1004, .needSp = 40, .selected = true, .skillLevel = 1},
    };
    const std::array<engine::Vec2, 4> places{{{71, 45}, {151, 45}, {231, 45}, {322, 58}}};
    for (int i = 0; i < 4; ++i) {
        // The places are written unscaled and enlarged here: {71, 45} becomes {92.3, 58.5}, and
        // the first three buttons end up 104 apart.
        const engine::Vec2 at = places[i] * 1.3f;
        auto* ring = ui::node(bar, {.at = at});
        FightBtnSkill* button = FightBtnSkill::create({}, &skills[i], i == 3, ring);
        button->setPosition(at);
        // The index serves as the button's tag in the menu.
        menu->addChild(button, {}, i);
        if (i == 1)
            button->setStatus(FightBtnSkill::kGrey);
    }
    auto* sp = bar->add(FightProgressSp::create(60, 100));
    sp->setPosition({32.5f, 2});
    // The bar fills to its value at its own pace.
    test.seconds(2);
}

void openBubbles(ScreenTest& test)
{
    auto* host = test.show(ui::node(nullptr, {.size = engine::winSize()}));
    GameRoomChatMsg message;
    message.type = gm::CHAT_TYPE_TEAM;
    message.fromNick = "Willow";
    // Two segments in the chat's own markup, a run of text and then a face, each in its own braces
    // and closed by a slash.
    message.content = "{type:1,content:Shields up, then strike the wolf first!/}{type:2,content:face7/}";
    // Slot 3 is on the left side and slot 12 on the right, so there is a bubble for either side.
    for (const auto& [slot, at] : {std::pair{3, engine::Vec2{340, 420}}, {12, engine::Vec2{940, 420}}}) {
        FightChatMsg* bubble = FightChatMsg::create(message, slot);
        bubble->setPosition(at);
        host->addChild(bubble);
    }
}

const Catalogue screens("fightstage", {
                                          {"stage", "A battle, in the middle of a round", Setting::LoggedIn, openStage},
                                          {"skillbar", "A battle: the skill buttons and the SP bar", Setting::LoggedIn,
                                           openSkillButtons},
                                          {"bubbles", "A battle: a fighter's player chats", Setting::Bare, openBubbles},
                                      });

} // namespace
