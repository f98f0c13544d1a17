#include "SceneDialog/talk/MsgItem.h"
#include "engine/Selector.h"
#include "gamebase/gm_chatroom/GameRoomChatMsg.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "support/LogCapture.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class EntryPointsTest : public MainSceneTest {};

TEST_F(EntryPointsTest, AnActivityLinkRunsTheActivityScript)
{
    GameRoomChatMsg message;
    message.type = gm::CHAT_TYPE_WORLD;
    message.fromNick = "Willow";
    message.fromUserId = 77;
    message.content = "{type:7,content:-5/}";
    auto* item = showCentered(MsgItem::create(1, message, 20, 400, true, false));
    const LogCapture log;
    tap(engine::Selector::parse("class:MenuItem")->find(item));
    EXPECT_THAT(tips(), ElementsAre("That activity is over."));
    EXPECT_EQ(log.count("Open Lua Error"), 0);
}

} // namespace
