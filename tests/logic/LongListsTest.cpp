// The lists that a server sends, long: every answer of the schemas is sent to the whole model with one of its lists
// 12,500 and then 50,000 entries long, each entry with keys of its own. The model must take them in time that grows
// with the length of the list: a merge that looks for each entry in the list that it has built takes sixteen times as
// long for the longer list, and minutes for it.
//
// A slow answer is named with the list that made it slow: "vx.rsp_buff items 0.2 s, then 12.3 s".

#include "engine/Director.h"
#include "engine/Layer.h"
#include "gamebase/GameManager.h"
#include "gamebase/GameMessagePool.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/chat/VXGameChatMessagePool.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/chat/VXGameSceneRoomMember.h"
#include "logic/loading/LoadingSteps.h"
#include "logic/trade/VXGameDbdrMgr.h"
#include "proto/obj_scenedata.pb.h"
#include "proto/obj_scenemember.pb.h"
#include "server/Schemas.h"
#include "support/FakeScreens.h"
#include "support/GameTest.h"
#include "support/ProcessorTime.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <optional>

using schemas::Field;
using schemas::Kind;
using schemas::Label;

namespace {

constexpr int kLong = 50'000;
constexpr int kShort = kLong / 4;
// Four times the entries take at most four times as long, and a little more where the answer's own work counts.
constexpr double kMostGrowth = 8;
// Below this the times are too short to compare. A sanitizer build takes most answers in a fraction of it.
constexpr double kFloorSeconds = 2;
constexpr int kShards = 8;
// Lists are looked for in the records of records, no deeper; records are written down to the last required field.
constexpr int kDeepest = 2;
constexpr int kDeepestRecord = 6;

void putVarint(std::string& out, std::uint64_t value)
{
    for (; value >= 0x80; value >>= 7)
        out += static_cast<char>(value | 0x80);
    out += static_cast<char>(value);
}

void putKey(std::string& out, int number, int wire)
{
    putVarint(out, (static_cast<std::uint64_t>(number) << 3) | static_cast<std::uint64_t>(wire));
}

void putLength(std::string& out, const std::string& bytes)
{
    putVarint(out, bytes.size());
    out += bytes;
}

// A repeated field, by the fields that lead to it from the top of the message.
using ListPath = std::vector<const Field*>;

const schemas::Message& messageOf(const Field& field)
{
    return schemas::messages()[field.type];
}

void findLists(const schemas::Message& message, ListPath& path, std::vector<ListPath>& found)
{
    for (const Field& field : message.fields) {
        path.push_back(&field);
        if (field.label == Label::Repeated)
            found.push_back(path);
        else if (field.kind == Kind::Message && std::ssize(path) <= kDeepest)
            findLists(messageOf(field), path, found);
        path.pop_back();
    }
}

// Writes a message whose every field is set: the own ids and true at the top, so that the answer is taken, and
// numbers and texts from `entry` below it, so that the entries of the long list differ in all their keys.
class LongMessage {
public:
    LongMessage(const ListPath& list, int length, int userId, int playerId)
        : list_(list), length_(length), userId_(userId), playerId_(playerId)
    {
    }

    std::string write(const schemas::Message& message) { return record(message, 0, 0, true); }

private:
    std::string record(const schemas::Message& message, int depth, int entry, bool onPath)
    {
        std::string out;
        for (const Field& field : message.fields) {
            const bool leadsOn = onPath && depth < std::ssize(list_) && list_[depth] == &field;
            const bool isLong = leadsOn && depth + 1 == std::ssize(list_);
            const int count = isLong ? length_ : 1;
            for (int i = 0; i < count; ++i)
                value(out, field, depth, isLong ? i : entry, leadsOn && !isLong);
        }
        return out;
    }

    void value(std::string& out, const Field& field, int depth, int entry, bool onPath)
    {
        const std::string_view name = field.name;
        switch (field.kind) {
        case Kind::Message:
            putKey(out, field.number, 2);
            putLength(out, depth < kDeepestRecord ? record(messageOf(field), depth + 1, entry, onPath) : std::string());
            return;
        case Kind::String:
        case Kind::Bytes:
            putKey(out, field.number, 2);
            putLength(out, field.kind == Kind::String ? fmt::format("t{}", entry) : std::string());
            return;
        case Kind::Enum:
            putKey(out, field.number, 0);
            putVarint(out, static_cast<std::uint64_t>(
                               static_cast<std::int64_t>(schemas::enums()[field.type].values.front())));
            return;
        case Kind::Bool:
            putKey(out, field.number, 0);
            putVarint(out, 1);
            return;
        case Kind::Fixed64:
        case Kind::SFixed64:
        case Kind::Double:
            putKey(out, field.number, 1);
            out.append(8, '\0');
            return;
        case Kind::Fixed32:
        case Kind::SFixed32:
        case Kind::Float:
            putKey(out, field.number, 5);
            out.append(4, '\0');
            return;
        default:
            break;
        }
        std::int64_t number = entry + 1;
        if (depth == 0 && name.ends_with("userid"))
            number = userId_;
        else if (depth == 0 && name.ends_with("playerid"))
            number = playerId_;
        putKey(out, field.number, 0);
        const bool zigzag = field.kind == Kind::SInt32 || field.kind == Kind::SInt64;
        putVarint(out, zigzag ? static_cast<std::uint64_t>(number) << 1 : static_cast<std::uint64_t>(number));
    }

    const ListPath& list_;
    int length_;
    int userId_;
    int playerId_;
};

struct WorldWithoutMap : LoadingSteps::World {
    bool isOwnFigureReady() override { return true; }
    void loadMapStage(int) override {}

    void enterSceneRoom() override
    {
        vx::obj_scenedata place;
        place.set_mapid(0);
        place.mutable_point()->set_point_x(0);
        place.mutable_point()->set_point_y(0);
        auto& rooms = roleData<VXGamePlayerRoomList>();
        rooms.initDefaultValue();
        VXGameChatMessagePool::getInstance()->onActive();
        rooms.presence("ROOM_SCENE", VXGamePlayerRoomList::Presence::In, place.SerializeAsString());
    }
};

// The whole model, loaded as the loading scene loads it, with fakes for the screens.
class LongLists : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        launch();
        shown.emplace();
        shown->running = screens::SceneKind::Loading;
        shown->hasMainScene = shown->hasHud = shown->hasFigure = false;
        engine::director().replaceScene(engine::Scene::create());
        logIn();
        steps.emplace(world);
        LoadingSteps::loadCatalogue();
        for (int frame = 0; frame < 200 && !steps->isFinished(); ++frame) {
            while (steps->advance()) {
            }
            frames();
        }
        ASSERT_TRUE(steps->isFinished()) << "stuck at step " << steps->counter();
        shown->running = screens::SceneKind::Main;
        // Made on first use by the screens that need them.
        VXGameDbdrMgr::getInstance();
    }

    void TearDown() override
    {
        steps.reset();
        shown.reset();
        GameTest::TearDown();
    }

    std::optional<FakeScreens> shown;
    WorldWithoutMap world;
    std::optional<LoadingSteps> steps;
};

class EveryLongList : public LongLists, public testing::WithParamInterface<int> {};

TEST_P(EveryLongList, IsTakenInTime)
{
    auto& hub = *GameManager::getInstance();
    const auto* pool = GameMessagePool::getInstance();
    std::vector<std::string> slow;
    int sent = 0;
    int index = 0;
    for (const schemas::Message& message : schemas::messages()) {
        const std::string typeName = message.typeName;
        if (!hub.findMsgHandler(typeName) || !pool->knows(typeName))
            continue;
        std::vector<ListPath> lists;
        ListPath path;
        findLists(message, path, lists);
        for (const ListPath& list : lists) {
            if (index++ % kShards != GetParam())
                continue;
            const auto take = [&](int length) -> std::optional<double> {
                auto received = pool->CreateMessageLite(typeName);
                if (!received->ParseFromString(LongMessage(list, length, kUserId, kPlayerId).write(message)))
                    return std::nullopt;
                const double start = threadSeconds();
                hub.dispatch(*received);
                const double took = threadSeconds() - start;
                shown->tips.clear();
                shown->calls.clear();
                return took;
            };
            const auto shortTook = take(kShort);
            if (!shortTook)
                continue;
            ++sent;
            const double longTook = take(kLong).value_or(0);
            if (longTook > kFloorSeconds && longTook > kMostGrowth * *shortTook) {
                std::vector<std::string> names;
                for (const Field* field : list)
                    names.emplace_back(field->name);
                slow.push_back(fmt::format("{} {} {:.1f} s, then {:.1f} s", typeName, fmt::join(names, "."), *shortTook,
                                           longTook));
            }
        }
    }
    EXPECT_GT(sent, 10);
    EXPECT_THAT(slow, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Shards, EveryLongList, testing::Range(0, kShards));

using SceneMembers = LongLists;

// They come with a member's record in the scene room, not as an answer of their own.
TEST_F(SceneMembers, TaskIdsAreTakenInTimeAndOnce)
{
    vx::obj_scenemember record;
    for (int i = 0; i < kLong; ++i)
        record.mutable_task()->add_taskid(i);
    record.mutable_task()->add_taskid(7);
    VXGameSceneRoomMember member;
    const double start = threadSeconds();
    member.setData(record.SerializeAsString());
    member.setData(record.SerializeAsString());
    EXPECT_LT(threadSeconds() - start, kFloorSeconds);
    EXPECT_TRUE(member.hasTaskId(kLong - 1));
    EXPECT_FALSE(member.hasTaskId(kLong));
}

} // namespace
