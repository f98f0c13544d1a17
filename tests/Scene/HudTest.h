/*
 * Lets a test act from the server's side and then look at the client's nodes. Most helpers alter
 * the sandbox's role record or push a message, and those that go through changeRole or give also
 * settle the client, so the result can be read at once. addLevelGuide builds on changeRole,
 * because a guide table has no effect until a role record follows it. addBuff only fills a record,
 * so it needs a change that sends it. Hud adds moves on the scene stack, where a covered scene can
 * come back and a replaced one cannot.
 */
#pragma once

// The fixture of the tests of the main scene's HUD: the real main scene, with helpers that change the role, give
// items and finish achievements as the server would.

#include "Scene/hud/AuotFightItem.h"
#include "Scene/hud/CCMsgTipItem.h"
#include "Scene/hud/CCWorldMsgNode.h"
#include "Scene/hud/ChatStrip.h"
#include "Scene/hud/ExperienceBar.h"
#include "Scene/hud/HeadItem.h"
#include "Scene/hud/MenuActions.h"
#include "Scene/hud/RewardPopups.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "app/GameApp.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Selector.h"
#include "gamebase/GameSetConf.h"
#include "gamebase/SQLiteDB.h"
#include "gamebase/SceneTags.h"
#include "gamebase/Screens.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/items/VXGamePlayerBag.h"
#include "logic/map/VXGameMapMgr.h"
#include "proto/msg_achieve.pb.h"
#include "proto/msg_activity.pb.h"
#include "proto/msg_battle.pb.h"
#include "proto/msg_buff.pb.h"
#include "proto/msg_bzfb.pb.h"
#include "proto/msg_dt.pb.h"
#include "proto/msg_guide.pb.h"
#include "proto/msg_marry.pb.h"
#include "proto/msg_plunder.pb.h"
#include "proto/msg_prison.pb.h"
#include "proto/msg_receivebox.pb.h"
#include "proto/msg_vxcmd.pb.h"
#include "proto/obj_player.pb.h"
#include "server/features/Inventory.h"
#include "server/features/Scene.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace hudtest {

using engine::director;
using engine::Node;
using engine::Vec2;
using namespace menuButton;

inline constexpr int kDailyGift = 60080002;
inline constexpr int kGrandBox = 60010003;
inline constexpr int kLevelBox = 60080003;

inline SceneMain& scene()
{
    return MainSceneTest::mainScene();
}

inline CCSystoleMenu& menu()
{
    return *scene().getMenu();
}

// The change is made on the server's own record, so it also stays in each later record that is
// sent. Nothing shows on the client before sendRole, and settle lets the client take it in.
template <class Change>
void changeRole(ScreenTest& test, Change change)
{
    change(test.serverRole().record());
    test.session().sendRole();
    test.settle();
}

inline void give(ScreenTest& test, int articleId)
{
    // A failed assertion returns from this helper only; the calling test is marked as failed but
    // runs on.
    ASSERT_TRUE(sandbox::give(test.session(), {{articleId, 1}}));
    test.settle();
}

// The id goes into the list of items and into the finish record. Unlike give, this does not settle
// after the push.
inline void finishAchievement(ScreenTest& test, int id)
{
    vx::rsp_updatemyachieve notice;
    auto& item = *notice.add_achieveitems();
    item.set_achieveid(id);
    item.set_status(vx::obj_myachieve_item::ACHIEVE_STATUS_FINISH);
    notice.add_finishrecord(id);
    test.push(notice);
}

// Sends nothing by itself. The value is written as the remaining time whatever the type is.
inline void addBuff(vx::ObjPlayer& role, int id, int type, int value, int mapId = 0)
{
    auto& buff = *role.mutable_buffs()->add_buffs();
    buff.set_buffid(id);
    buff.set_type(type);
    buff.set_remaintime(value);
    buff.set_mapid(mapId);
}

// A guide that is due at once, at the next record of the role.
inline void addLevelGuide(ScreenTest& test, int guideId, const std::vector<int>& buttonIds, const std::string& step)
{
    // Steps and buttons are messages of their own, packed as bytes into string fields of the
    // group.
    vx::obj_guide_content steps;
    steps.add_content(step);
    vx::obj_btn_content buttons;
    for (const int id : buttonIds)
        buttons.add_btnid(id);

    vx::rsp_guide_content table;
    table.set_lastupdatetime(1);
    auto& group = *table.add_guidecontent();
    group.set_guideid(guideId);
    group.set_guidetype(VXGameGuideMgr::kLevelReached);
    group.set_conditionid(30);
    group.set_needreport(1);
    group.set_guidecontent(steps.SerializeAsString());
    group.set_btncontent(buttons.SerializeAsString());
    test.push(table);
    // The empty change sends the role again as it is, and that record sets the guide off.
    changeRole(test, [](vx::ObjPlayer&) {});
}

inline void addLevelGuide(ScreenTest& test, int guideId, int buttonId, const std::string& step)
{
    // The explicit vector selects the other overload; a bare int would call this one again.
    addLevelGuide(test, guideId, std::vector{buttonId}, step);
}

// Says which map the player is on, and records the maps that are asked for.
struct FakeMap : screens::Map {
    int currentMapId() const override { return id; }
    void presenceRoomScene(int mapId, Vec2, int, int, int) override { entered.push_back(mapId); }

    int id = 101;
    std::vector<int> entered;
    // Declared last, so it is built after the id and the list and destroyed before them.
    screens::Provide<screens::Map> provided{*this};
};

class Hud : public MainSceneTest {
protected:
    void coverScene()
    {
        auto* cover = engine::Scene::create();
        // By its tag the empty scene passes for the fight.
        cover->setTag(tags::kFightScene);
        director().pushScene(cover);
        frames();
    }

    void uncoverScene()
    {
        // Needs coverScene first, or the pop would take the main scene itself.
        director().popScene();
        settle();
    }

    void reenter()
    {
        coverScene();
        uncoverScene();
    }

    void leaveForGood()
    {
        director().replaceScene(engine::Scene::create());
        settle();
    }

    Node* notice(int kind) { return scene().getOtherLayer()->childByTag(SceneMain::kNoticeMenuTag)->childByTag(kind); }
    engine::ProgressBar& expBar() { return *find<engine::ProgressBar>("class:ProgressBar"); }
    std::string expText() { return engine::textOf(*scene().getOtherLayer()->childByTag(ExperienceBar::kTextTag)); }
    // A fixed point, so a toggle that moves in the layout needs a new one here.
    void tapToggle() { tap(Vec2{1235, 55}); }
};

} // namespace hudtest
