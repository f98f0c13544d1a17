/*
 * Tests the pools that create protobuf messages from their type names, as needed when a packet
 * names its messages. A pool is filled with prototypes and then asked by full name; an unknown
 * name yields null. The game's pool holds far more types than the framework's, and the newest
 * living pool serves as the shared instance.
 */
#include "gamebase/VXGameMessagePool.h"

#include <gtest/gtest.h>

#include "proto/msg_heart.pb.h"

TEST(GameMessagePool, HoldsTheGameMessagesAndTheFrameworkOnes)
{
    VXGameMessagePool pool;
    pool.initPrototype();

    EXPECT_EQ(pool.size(), 450u);
    // The odd spellings are the real type names, and a lookup needs the exact text.
    for (const char* name : {"vx.req_presence", "vx.ObjPlayer", "vx.rsq_settitle", "vx.rsp_secne_grid", "gm.rsp_mytask",
                             "vx.rsp_mentoring_ad", "gm.ObjServerZone", "gm.rsp_commtip", "gm.rsp_game_conf"}) {
        const auto message = pool.CreateMessageLite(name);
        ASSERT_NE(message, nullptr) << name;
        EXPECT_EQ(message->GetTypeName(), name);
    }
    // A missing or wrong package prefix is enough for a name to be unknown, as "rsp_login" and
    // "vx.rsp_login" show.
    for (const char* name : {"vx.rsp_pushusermsg", "vx.rsp_citymaster_conf", "vx.rsp_pet_fei_mem", "vx.obj_point",
                             "gm.rsp_login.obj_announ", "rsp_login", "vx.rsp_login", ""})
        EXPECT_EQ(pool.CreateMessageLite(name), nullptr) << name;
}

TEST(GameMessagePool, TheFrameworkPoolKnowsNoGameMessage)
{
    GameMessagePool pool;
    pool.initPrototype();

    EXPECT_EQ(pool.size(), 49u);
    EXPECT_EQ(pool.CreateMessageLite("vx.req_heart"), nullptr);
}

TEST(GameMessagePool, EveryCreatedMessageIsNewAndEmpty)
{
    vx::req_heart prototype;
    // The prototype lends its type, not its content: the 7 must not appear in created messages,
    // whose size is 0.
    prototype.set_userid(7);
    GameMessagePool pool;
    // A null prototype is skipped, so the size ends at 1.
    pool.appendPrototype(nullptr);
    pool.appendPrototype(&prototype);

    const auto first = pool.CreateMessageLite("vx.req_heart");
    const auto second = pool.CreateMessageLite("vx.req_heart");

    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->ByteSizeLong(), 0u);
    EXPECT_EQ(pool.size(), 1u);
}

TEST(GameMessagePool, TheNewestPoolIsTheInstanceWhileItLives)
{
    auto older = std::make_unique<GameMessagePool>();
    auto newer = std::make_unique<VXGameMessagePool>();

    // Destroying the older pool must not clear an instance that already points to the newer one.
    older.reset();
    EXPECT_EQ(GameMessagePool::getInstance(), newer.get());
    newer.reset();
    EXPECT_EQ(GameMessagePool::getInstance(), nullptr);
}
