/*
 * Checks that the table of acupoints survives in its file and that an incomplete table is still
 * usable. The first load stores it, a new instance reads it back, and a push then replaces it with
 * a shorter one.
 */
#include "logic/meridians/VXGameNadisMgr.h"
#include "logic/meridians/VXGamePlayerNadis.h"

#include "proto/msg_nadismgr.pb.h"
#include "support/LoggedInTest.h"

namespace {

using MeridiansTest = LoggedInTest;

TEST_F(MeridiansTest, TheTableComesBackFromItsFileAndAShortOneGivesWhatItHas)
{
    VXGameNadisMgr::getInstance()->load();
    settle();
    // The new instance starts without a table, so the stamp 1 it sends has to come from storage.
    VXGameNadisMgr::removeSelf();

    auto& meridians = *VXGameNadisMgr::getInstance();
    meridians.load();
    settle();
    EXPECT_EQ(lastSent<vx::req_nadis_table>().updatetime(), 1);
    ASSERT_TRUE(meridians.isComplete());
    VXGamePlayerAcupoint crown(*meridians.getAcupoint(0));
    crown.setCurAcupointLevel(1);
    EXPECT_EQ(crown.getFightSpan().hp, 22);

    auto table = server().table<vx::rsp_nadis_table>("meridians/table");
    table.set_result(1);
    table.mutable_v_name()->RemoveLast();
    table.mutable_v_acupoint()->RemoveLast();
    push(table);
    // There are still eight points. The one whose name was cut off gives an empty name, and a
    // missing level gives null.
    EXPECT_EQ(meridians.getAcupointCount(), 8);
    EXPECT_EQ(meridians.getAcupoint(7)->getName(), "");
    EXPECT_EQ(meridians.getAcupoint(0)->getAcupointLevelData(1), nullptr);
}

} // namespace
