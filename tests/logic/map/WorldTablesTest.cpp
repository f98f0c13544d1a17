/*
 * Checks the tables of maps, NPCs, monsters, guides, push notices and announcements that the
 * server sends and the client stores. Most tests load a table, push a change to it and then load
 * it again, either after another login or with the request left unanswered, so that the second
 * result shows what was stored. The managers are singletons shared by a whole test, and settle()
 * has to follow a load before its answers can be read. The push schedule is checked in its
 * database files instead, through firstColumn().
 */
#include "engine/Files.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameVersion.h"
#include "gamebase/SQLiteDB.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/battle/VXGameMonsterMgr.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/map/NameColor.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/map/VXGameNpcMgr.h"
#include "logic/notices/VXGameOffPushMgr.h"
#include "logic/notices/VXGameSetNoticeMgr.h"
#include "proto/msg_announ.pb.h"
#include "proto/msg_guide.pb.h"
#include "proto/msg_map.pb.h"
#include "proto/msg_monster.pb.h"
#include "proto/msg_npc.pb.h"
#include "proto/msg_offpush.pb.h"
#include "support/LoggedInTest.h"

#include <gmock/gmock.h>

namespace {

using engine::Color;
using engine::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;

class WorldTablesTest : public LoggedInTest {
protected:
    static VXGameMapMgr& maps() { return *VXGameMapMgr::getInstance(); }
    static VXGameNpcMgr& npcs() { return *VXGameNpcMgr::getInstance(); }
    static VXGameMonsterMgr& monsters() { return *VXGameMonsterMgr::getInstance(); }
    static VXGameGuideMgr& guides() { return *VXGameGuideMgr::getInstence(); }

    void loadAll()
    {
        maps().load();
        npcs().load();
        monsters().load();
        guides().initDefault();
        settle();
        ASSERT_TRUE(maps().isComplete() && npcs().isComplete() && monsters().isComplete() && guides().isComplete());
    }

    // The files written during the first login remain, so this loadAll() can send stored stamps
    // and fill the tables from the cache.
    void logInAgain()
    {
        logOut();
        logIn();
        loadAll();
    }

    // Has to run before the guides are loaded. Dropping the GameVersion instance makes its next
    // use start from the file just written.
    static void turnGuideOn()
    {
        engine::files::writePath(GameComm::getDBFilePath("version.dat", GameComm::kDataFolder),
                                 "<plist><dict><key>need_guide</key><string>1</string></dict></plist>");
        GameVersion::removeSelf();
    }

    // Opens the database anew on each call, so it sees what was last written to the file. A table
    // without rows gives an empty list.
    static std::vector<std::string> firstColumn(const std::string& path, const char* select)
    {
        SQLiteDB db;
        db.open(path);
        std::vector<std::string> values;
        auto query = db.query(select);
        for (auto row = query.query(); row.fetch_row();)
            values.push_back(row.getString(0));
        return values;
    }
};

TEST_F(WorldTablesTest, TheCacheGivesBackWhatTheServerSent)
{
    loadAll();
    // The first pass looks at the tables as the server sent them. The login at the end of that
    // pass makes the second one look at the cached copy, with the same expectations.
    for (const char* source : {"server", "cache"}) {
        SCOPED_TRACE(source);
        const auto* town = maps().findMap(101);
        ASSERT_NE(town, nullptr);
        EXPECT_EQ(std::tie(town->name, town->file, town->minLevel, town->maxLevel, town->suitMaxLevel),
                  std::tuple("Willow Town", 101, 1, 100, 20));
        EXPECT_FALSE(maps().isFieldMap(101));
        EXPECT_TRUE(maps().isFieldMap(309));
        EXPECT_EQ(maps().getMapFile(2001), 2001);
        EXPECT_EQ(maps().getMapType(2001), -1);
        EXPECT_EQ(maps().getMapEntrysCount(102), 2);
        EXPECT_NE(maps().findMapEntry(102, 101), nullptr);
        EXPECT_EQ(npcs().findNpcItemById(2001)->file, 8009);
        EXPECT_EQ(npcs().findNpcItemById(2001)->nameColor, Color(255, 96, 64));
        EXPECT_EQ(monsters().findMonsterItemById(8002)->fightSpan.physicalarmor, 90);
        EXPECT_EQ(monsters().findMonsterItemById(8008)->nameColor, Color(255, 96, 64));
        EXPECT_EQ(monsters().findMonsterType(9002)->attackType, 1);
        EXPECT_EQ(guides().getGuideGroupById(41)->contents.size(), 3u);
        EXPECT_TRUE(guides().isOpenTabId(2009));
        logInAgain();
        // A stamp other than zero shows that the stored table was found before the request went
        // out.
        EXPECT_NE(lastSent<vx::req_mapnpc>().lastupdatetime(), 0);
    }
}

TEST_F(WorldTablesTest, ARepeatedPlacementMovesThatNpcOnThatMapOnly)
{
    loadAll();
    const auto count = maps().mapNpcs().size();
    vx::rsp_mapnpc changes;
    changes.set_lastupdatetime(lastSent<vx::req_mapnpc>().lastupdatetime());
    for (const int mapId : {101, 102}) {
        auto& item = *changes.add_items();
        item.set_mapid(mapId);
        item.set_npcid(1001);
        item.mutable_point()->set_point_x(mapId);
        item.mutable_point()->set_point_y(7);
        item.set_direction(vx::MODEL_DIRECTION_LEFT);
    }
    push(changes);
    // Two placements add one row, because one of the two pairs of map and NPC was in the table
    // already and is moved in place.
    EXPECT_EQ(maps().mapNpcs().size(), count + 1);
    EXPECT_EQ(maps().getNpcPoint(101, 1001), Vec2(101, 7));

    // The request stays unanswered, so load() can bring back nothing but the stored rows. The
    // pushed placements must therefore have reached the cache.
    ignore<vx::req_mapnpc>();
    maps().load();
    EXPECT_EQ(maps().getNpcPoint(102, 1001), Vec2(102, 7));
    EXPECT_EQ(maps().findMapNpc(101, 1001)->direction, 2);
}

TEST_F(WorldTablesTest, NameColours)
{
    EXPECT_EQ(parseNameColor("ff8000"), Color(255, 128, 0));
    // An empty text, fewer than six digits, a leading hash and a sign inside the digits each give
    // white and not a partly read colour.
    for (const char* white : {"", "f800", "#ff8000", "00-100"})
        EXPECT_EQ(parseNameColor(white), engine::kWhite) << white;

    loadAll();
    // Pushes the same monster again with nothing but the colour changed. A null pointer leaves the
    // field unset, which differs from sending an empty colour.
    const auto colourAfter = [&](const char* colour) {
        vx::rsp_monster changes;
        changes.set_lastupdatetime(1);
        auto& item = *changes.add_items();
        item.set_monsterid(1);
        item.set_monstertype(8001);
        item.set_name("Blob");
        item.set_level(1);
        if (colour)
            item.set_namecolor(colour);
        push(changes);
        return monsters().findMonsterItemById(1)->nameColor;
    };
    // Six digits are read and the seventh is ignored: 10, 20 and 30 in hexadecimal are 16, 32 and
    // 48.
    EXPECT_EQ(colourAfter("1020304"), Color(16, 32, 48));
    // A row without the colour field keeps the colour known so far, in memory and, as the
    // unanswered load below shows, in the cache.
    EXPECT_EQ(colourAfter(nullptr), Color(16, 32, 48));
    ignore<vx::req_monster>();
    monsters().load();
    EXPECT_EQ(monsters().findMonsterItemById(1)->nameColor, Color(16, 32, 48));
    // A colour that is sent but has five digits does replace the old one, with white.
    EXPECT_EQ(colourAfter("10203"), engine::kWhite);
}

TEST_F(WorldTablesTest, NpcNoticesReachTheirReceivers)
{
    std::string heard;
    Subscriptions subscriptions;
    subscriptions += npcs().appendRefreshDelegate(MakeDelegate([&](const vx::rsp_optnpc&) { heard += 'o'; }));
    subscriptions += npcs().setMasterDelegate(MakeDelegate([&](const vx::rsp_master_npc&) { heard += 'm'; }));
    subscriptions += npcs().setRoleDelegate(MakeDelegate([&](const vx::rsp_role_npc&) { heard += 'r'; }));
    // The pushes come in another order than the registrations, so a delegate attached to the wrong
    // notice would change the letters.
    push(vx::rsp_role_npc());
    push(vx::rsp_optnpc());
    push(vx::rsp_master_npc());
    EXPECT_EQ(heard, "rom");
}

TEST_F(WorldTablesTest, GuidesAreChosenByTriggerAndUnlockTabsOnceFinished)
{
    turnGuideOn();
    loadAll();
    EXPECT_TRUE(guides().isOpenTabId(1001));

    vx::rsp_guide_content table;
    table.set_lastupdatetime(9);
    // Each row gives the guide's id, its type and its condition. The buttons are 0 and 2000 plus
    // the id, so finishing guide 3 concerns tab 2003.
    for (const auto [id, type, condition] : {std::array{4, 2, 70}, {3, 2, 80}, {2, 5, 10}, {1, 5, 15}}) {
        auto& item = *table.add_guidecontent();
        item.set_guideid(id);
        item.set_guidetype(type);
        item.set_conditionid(condition);
        item.set_needreport(1);
        item.set_guidecontent("\xff");
        vx::obj_btn_content buttons;
        buttons.add_btnid(0);
        buttons.add_btnid(2000 + id);
        item.set_btncontent(buttons.SerializeAsString());
    }
    push(table);
    EXPECT_EQ(guides().getGuideGroupById(101), nullptr);
    // Button 0 is dropped from the list. The content that does not parse leaves the guide in place
    // with no contents.
    EXPECT_THAT(guides().getGuideGroupById(2)->buttonIds, ElementsAre(2002));
    EXPECT_THAT(guides().getGuideGroupById(2)->contents, IsEmpty());

    const auto due = [](int type, int condition) {
        const auto* group = guides().isFinishGuideGroup(type, condition);
        return group ? group->guideId : 0;
    };
    EXPECT_EQ(due(5, 9), 0);
    // For type 5 the condition is a threshold: 12 has reached the 10 of guide 2 but not the 15 of
    // guide 1, and 9 has reached neither.
    EXPECT_EQ(due(5, 12), 2);
    EXPECT_EQ(due(2, 70), 4);
    EXPECT_EQ(due(2, 75), 0);
    // For type 2, 70 finds its own row and 75 finds none. The value 9300 matches no row either,
    // yet it gives guide 3 and, once that is finished, guide 4.
    EXPECT_EQ(due(2, 9300), 3);

    EXPECT_FALSE(guides().isOpenTabId(2003));
    guides().reqReportGuideFinish(3);
    settle();
    EXPECT_TRUE(guides().isOpenTabId(2003));
    EXPECT_EQ(due(2, 9300), 4);
    // The finished guide has to be known again after a new login, not just in the memory of this
    // one.
    logInAgain();
    EXPECT_TRUE(guides().isInMyFinishList(3));

    EXPECT_TRUE(guides().isOpenTabId(1020));
    // The level counts as well: at 29 the tab that was open a line earlier is closed.
    ownRole().setAttr(attr::kLevel, 29);
    EXPECT_FALSE(guides().isOpenTabId(1020));
}

TEST_F(WorldTablesTest, AScheduleOfManyPushesIsQueuedAtExitAtOnce)
{
    VXGameOffPushMgr::getInstance()->onReqOffPush();
    settle();
    auto update = server().table<vx::rsp_offpush>("announcements/push_schedule");
    update.set_updatetime(5);
    // This is a copy and not a reference, because clear_items() would invalidate a reference into
    // the list.
    const auto first = update.items(0);
    update.clear_items();
    constexpr int kPushes = 50'000;
    for (int i = 0; i < kPushes; ++i) {
        auto& item = *update.add_items();
        item = first;
        // The copies differ in this id, so the row count at the end can show that none was lost.
        item.set_overrideid(std::to_string(i + 1));
    }
    push(update);

    const auto start = std::chrono::steady_clock::now();
    GameComm::saveOffPushDataToNotifyDB();
    // The limit is generous, so that it catches a cost growing out of proportion with the number
    // of rows and not a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(firstColumn(GameComm::getNotifyDBPath(), "SELECT * FROM notify").size(), std::size_t{kPushes});
}

TEST_F(WorldTablesTest, ThePushScheduleFollowsUpdatesWithItemsAndIsEmptiedOnDelete)
{
    const auto schedule = [] { return firstColumn(GameComm::getDBFilePath("offpush.db"), "SELECT title FROM tPush"); };
    const auto queued = [] { return firstColumn(GameComm::getNotifyDBPath(), "SELECT * FROM notify"); };
    VXGameOffPushMgr::getInstance()->onReqOffPush();
    settle();
    EXPECT_TRUE(VXGameOffPushMgr::getInstance()->isComplete());
    EXPECT_THAT(schedule(), ElementsAre("Evening events"));

    auto update = server().table<vx::rsp_offpush>("announcements/push_schedule");
    update.set_updatetime(5);
    update.mutable_items(0)->set_overrideid("2");
    update.mutable_items(0)->set_title("Other");
    push(update);
    // The schedule and the queue are separate databases. A push changes the first, and this call
    // fills the second from it.
    GameComm::saveOffPushDataToNotifyDB();
    update.clear_items();
    // An update without items leaves the schedule as it was, so Other is still there.
    push(update);
    EXPECT_THAT(schedule(), ElementsAre("Other"));
    EXPECT_THAT(queued(), ElementsAre("2"));

    // A delete empties the schedule and the queue even though it lists no items. Its stamp 6 is
    // kept and goes out with the next request.
    update.set_opt(vx::rsp_offpush::OPT_DELETE);
    update.set_updatetime(6);
    push(update);
    EXPECT_THAT(schedule(), IsEmpty());
    EXPECT_THAT(queued(), IsEmpty());
    VXGameOffPushMgr::getInstance()->onReqOffPush();
    settle();
    EXPECT_EQ(lastSent<vx::req_offpush>().updatetime(), 6);
}

TEST_F(WorldTablesTest, AnnouncementsAreAlwaysAskedForWholeAndOutlastAnEmptyAnswer)
{
    for (int login = 0; login < 3; ++login) {
        // The third round gets an empty answer, so its three notices have to come from what the
        // earlier rounds stored.
        if (login == 2)
            answer<vx::req_announcement>(vx::rsp_announcement());
        // A new instance holds no notices from the round before. Without this, the last round
        // would prove nothing about the storage.
        VXGameSetNoticeMgr::removeSelf();
        auto& notices = *VXGameSetNoticeMgr::getInstance();
        notices.initDefaultData();
        settle();
        EXPECT_TRUE(notices.isComplete());
        EXPECT_EQ(lastSent<vx::req_announcement>().updatetime(), 0);
        EXPECT_EQ(notices.getNoticeCont(), 3);
        EXPECT_EQ(notices.getNoticeInfo(1).title, "Trading hours");
    }
}

} // namespace
