// Values from a server that the game once did not survive, each in the main scene, with a few frames to show them.

#include "gamebase/GamePlayer.h"
#include "logic/pets/VXGamePetData.h"
#include "logic/pets/VXGamePlayerPet.h"
#include "proto/msg_monster.pb.h"
#include "proto/msg_presence.pb.h"
#include "proto/obj_player.pb.h"
#include "server/Role.h"
#include "support/MainSceneTest.h"

#include <functional>
#include <limits>

namespace {

// The two ends of int lie 4294967295 apart, so their plain difference does not fit an int.
constexpr int kLeast = std::numeric_limits<int>::min();
constexpr int kMost = std::numeric_limits<int>::max();

struct Row {
    const char* name;
    std::function<void(MainSceneTest&)> send;
};

// The change is made in place on the server's record, so later calls build on earlier ones. The
// client settles before the return, which lets it take in each state by itself rather than only
// the last.
void changeRole(MainSceneTest& test, const std::function<void(vx::ObjPlayer&)>& change)
{
    change(test.serverRole().record());
    test.session().sendRole();
    test.settle();
}

void setClock(MainSceneTest& test, int serverTime)
{
    vx::rsp_presence notice;
    notice.set_result(vx::rsp_presence::RESULT_NO_PLAYER);
    notice.set_time(serverTime);
    test.push(notice);
}

const Row kRows[] = {
    {"LevelsFarApart",
     [](MainSceneTest& test) {
         // The role first settles at the least level and then jumps to the greatest, so the client
         // holds the one while it takes in the other.
         changeRole(test, [](vx::ObjPlayer& role) { role.set_level(kLeast); });
         changeRole(test, [](vx::ObjPlayer& role) { role.set_level(kMost); });
     }},
    {"BuffEndingFarFromTheClock",
     [](MainSceneTest& test) {
         // The clock stands at -2147483646. With the remaining time of 2147483647 added, the buff
         // ends at 1, on the other side of zero.
         setClock(test, kLeast + 2);
         changeRole(test, [](vx::ObjPlayer& role) {
             auto* buff = role.mutable_buffs()->add_buffs();
             buff->set_buffid(1);
             buff->set_remaintime(kMost);
             buff->set_type(0);
         });
     }},
    {"PetKindOfTheLastClass",
     [](MainSceneTest& test) {
         // The kind must carry the id of a pet the player has, or the badge would not look it up.
         // A failed assertion leaves only this lambda; the frames of the test body still run.
         const VXGamePetData* pet = roleData<VXGamePlayerPet>().getPetData(0);
         ASSERT_NE(pet, nullptr);
         vx::rsp_monstertype table;
         table.set_lastupdatetime(kMost);
         vx::obj_monstertype& kind = *table.add_items();
         kind.set_monstertype(pet->petid);
         kind.set_name("Last");
         kind.set_filename(1);
         kind.set_class_(kMost);
         test.push(table);
         // The badge asks for an article of that class, which no id can name.
         EXPECT_FALSE(roleData<VXGamePlayerPet>().petCanCultivate(0));
     }},
};

class HostileValues : public MainSceneTest, public testing::WithParamInterface<Row> {};

TEST_P(HostileValues, AreShownWithoutFault)
{
    GetParam().send(*this);
    seconds(3);
    EXPECT_NE(GameComm::getMainLayer(), nullptr);
}

// The row's name becomes the end of the test's name, so it must be unique and hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Rows, HostileValues, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

} // namespace
