/*
 * Drives the buff table through a logged-in session, with rows and expiry notices pushed as the
 * server would send them. A push carries changed rows and a stamp; the table merges the rows by
 * id, and the next request names the newest stamp. settle() stands between a request and the
 * checks on what it sent.
 */
#include "logic/battle/VXGameBuffMgr.h"

#include "proto/msg_buff.pb.h"
#include "support/LoggedInTest.h"

namespace {

using BuffTableTest = LoggedInTest;

vx::rsp_buff changes(int stamp, std::initializer_list<std::pair<int, const char*>> buffs)
{
    vx::rsp_buff message;
    message.set_lastupdatetime(stamp);
    for (const auto& [id, description] : buffs) {
        auto& item = *message.add_items();
        item.set_buffid(id);
        item.set_attr(3);
        item.set_desc(description);
        item.set_icon("icon.png");
    }
    return message;
}

TEST_F(BuffTableTest, ChangedRowsAreMergedInPlaceAndComeBackFromTheCache)
{
    // Left unanswered, the request adds no rows, so the two pushed ones have indexes 0 and 1.
    ignore<vx::req_buff>();
    auto& buffs = *VXGameBuffMgr::getInstance();
    buffs.onReqBuff();
    settle();
    EXPECT_EQ(lastSent<vx::req_buff>().lastupdatetime(), 0);
    EXPECT_FALSE(buffs.isComplete());

    push(changes(5, {{20, "old"}, {10, "kept"}}));
    // Id 20 comes again and keeps index 0; id 10 is not in this message and must survive it.
    push(changes(6, {{20, "new"}}));
    EXPECT_TRUE(buffs.isComplete());
    EXPECT_EQ(buffs.getBuffByIndex(0)->desc, "new");

    buffs.onReqBuff();
    settle();
    EXPECT_EQ(lastSent<vx::req_buff>().lastupdatetime(), 6);
    EXPECT_EQ(buffs.getBuffByIndex(2), nullptr);
    EXPECT_EQ(buffs.getBuffById(10)->desc, "kept");
    EXPECT_EQ(buffs.getBuffById(20)->attr, 3);
    EXPECT_EQ(buffs.getBuffById(20)->icon, "icon.png");
}

TEST_F(BuffTableTest, SecondLoginSendsTheStampAndIsCompleteWithoutNewRows)
{
    VXGameBuffMgr::getInstance()->onReqBuff();
    settle();
    logOut();
    logIn();

    auto& buffs = *VXGameBuffMgr::getInstance();
    buffs.onReqBuff();
    settle();
    // Nothing is pushed here, so the stamp and row 1 come from what the first login left behind.
    EXPECT_NE(lastSent<vx::req_buff>().lastupdatetime(), 0);
    EXPECT_TRUE(buffs.isComplete());
    ASSERT_NE(buffs.getBuffById(1), nullptr);
    EXPECT_EQ(buffs.getBuffById(1)->icon, "buff_exp");
}

TEST_F(BuffTableTest, ExpiriesReachTheObserversForAsLongAsTheManagerLives)
{
    std::vector<int> expired;
    const auto subscription = VXGameBuffMgr::getInstance()->appendObserver(
        MakeDelegate([&](const vx::rsp_buff_expired& notice) { expired.push_back(notice.expiredid(0)); }));

    vx::rsp_buff_expired notice;
    notice.add_expiredid(20);
    push(notice);
    // The removed manager no longer passes notices on, so the second push adds no further 20.
    VXGameBuffMgr::removeSelf();
    push(notice);
    EXPECT_EQ(expired, std::vector{20});
}

} // namespace
