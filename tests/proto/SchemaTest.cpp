// The places where tidying a schema would silently break the wire.

#include <gtest/gtest.h>

#include "gamebase/gm_account/msg_login.pb.h"
#include "gamebase/gm_articles/msg_articlesbag.pb.h"
#include "proto/msg_activity.pb.h"
#include "proto/msg_festival.pb.h"
#include "proto/msg_fight.pb.h"
#include "proto/msg_marry.pb.h"
#include "proto/msg_pet.pb.h"
#include "proto/msg_player_skill.pb.h"
#include "proto/msg_trade.pb.h"
#include "proto/obj_optact_turntable.pb.h"
#include "proto/obj_team.pb.h"

using namespace std::string_literals;

namespace {

// Partial serialising lets a test fill just the field it is about, even where required ones are
// missing. The call has to name Message, since it cannot be deduced from a generic lambda.
template <typename Message>
std::string bytesOf(void (*fill)(Message&))
{
    Message message;
    fill(message);
    return message.SerializePartialAsString();
}

} // namespace

TEST(Schema, GapsInTheFieldNumbersAreKept)
{
    // The first byte is the field number times 8 plus the wire type: 0x20 is field 4 as a number,
    // 0x1a and 0x2a are fields 3 and 5 with a length. The s suffix keeps the zero byte, which
    // would otherwise end the text.
    EXPECT_EQ(bytesOf<vx::req_dbdr_over>([](auto& m) { m.set_activityid(9); }), "\x20\x09");
    EXPECT_EQ(bytesOf<vx::req_festival_award>([](auto& m) { m.set_activityid(9); }), "\x20\x09");
    EXPECT_EQ(bytesOf<vx::rsp_fight_realtimehp>([](auto& m) { m.add_changehp(); }), "\x1a\x00"s);
    EXPECT_EQ(bytesOf<vx::rsp_tradedata>([](auto& m) { m.add_tradeitems(); }), "\x1a\x00"s);
    EXPECT_EQ(bytesOf<vx::rsp_optact_turntable_tentime_click>([](auto& m) { m.add_itemlist(); }), "\x2a\x00"s);
}

TEST(Schema, SomeRequestsPutThePlayerIdFirst)
{
    const auto fill = [](auto& m) {
        m.set_userid(1);
        m.set_playerid(2);
    };
    // Tag 0x08 is field 1 and 0x10 is field 2, so player id 2 leads here, while req_obj_skill
    // starts with the user id.
    EXPECT_EQ(bytesOf<vx::req_skill>(fill), "\x08\x02\x10\x01");
    EXPECT_EQ(bytesOf<vx::req_elevate_skill>(fill), "\x08\x02\x10\x01");
    EXPECT_EQ(bytesOf<vx::req_marry_ring_conf>(fill), "\x08\x02\x10\x01");
    EXPECT_EQ(bytesOf<vx::req_obj_skill>(fill), "\x08\x01\x10\x02");
}

TEST(Schema, ListsOfNumbersAreReadPackedButWrittenUnpacked)
{
    vx::obj_team team;
    // 0x1a 0x02 opens field 3 as one packed run of two bytes; written back, 11 and 12 get a tag
    // 0x18 each.
    ASSERT_TRUE(team.ParseFromString("\x08\x05\x1a\x02\x0b\x0c"));
    EXPECT_EQ(team.SerializeAsString(), "\x08\x05\x18\x0b\x18\x0c");
}

TEST(Schema, TheSessionKeyNeedNotBeText)
{
    // The eight key bytes include zeros and sequences that are not UTF-8, and must come through
    // unchanged.
    const auto wire = "\x08\x00\x10\x07\x1a\x08\xff\x00\xc3\x28\x80\xfe\x00\xf8"s;
    gm::rsp_login login;
    ASSERT_TRUE(login.ParseFromString(wire));
    EXPECT_EQ(login.sessionkey(), "\xff\x00\xc3\x28\x80\xfe\x00\xf8"s);
    EXPECT_EQ(login.SerializeAsString(), wire);
}

TEST(Schema, AbsentFieldsReadAsTheirDefaults)
{
    // An unset field is not sent, so the reader's own schema supplies these values.
    EXPECT_TRUE(gm::rsp_bag_ObjBagCell().locked());
    EXPECT_EQ(vx::rsp_operate_pet().result(), 1);
    EXPECT_EQ(vx::req_marry().sta(), 1);
}

TEST(Schema, AValueOutsideItsEnumCountsAsAbsent)
{
    gm::rsp_login requiredResult;
    // The value 4 is outside the enum of a required field, so the field counts as missing and
    // parsing fails. Below, field 8 (tag 0x40) is optional, and parsing succeeds without it.
    EXPECT_FALSE(requiredResult.ParseFromString("\x08\x04\x10\x07"));

    vx::obj_mypet optionalStatus;
    ASSERT_TRUE(optionalStatus.ParseFromString("\x08\x01\x10\x02\x40\x02"));
    EXPECT_FALSE(optionalStatus.has_status());
}
