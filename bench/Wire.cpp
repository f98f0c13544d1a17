// What the way from received bytes to a handler costs on top of protobuf's own parsing.

#include "Aim.h"
#include "gamebase/GameManager.h"
#include "gamebase/Handlers.h"
#include "gamebase/VXGameMessagePool.h"
#include "gamebase/gm_articles/msg_articlesbag.pb.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "gamebase/msg_comm.pb.h"
#include "net/CCSocketClient.h"
#include "net/CCSocketNetwork.h"
#include "net/GameMsgDecoder.h"
#include "proto/msg_scene.pb.h"
#include "proto/obj_player.pb.h"

using google::protobuf::MessageLite;

namespace {

// A round of traffic() is 20 messages, so a burst is 400.
constexpr int kBurstRounds = 20;

// Fits only messages that have both a userid and a playerid; the chat line and the bag are built
// without it.
template <class Message>
Message ofPlayer()
{
    Message message;
    message.set_userid(10001);
    message.set_playerid(20001);
    return message;
}

vx::rsp_scene_onmove walk()
{
    auto move = ofPlayer<vx::rsp_scene_onmove>();
    move.set_mapid(1001);
    // Four points on a diagonal: (400, 900), (432, 868), (464, 836) and (496, 804).
    for (int step = 0; step < 4; ++step) {
        auto& point = *move.add_point();
        point.set_point_x(400 + 32 * step);
        point.set_point_y(900 - 32 * step);
    }
    return move;
}

gm::rsp_room_chatmsg chatLine()
{
    gm::rsp_room_chatmsg line;
    line.set_roomid("ROOM_WORLD");
    // Looks idle but marks the field as set. Protobuf writes a field that tracks presence only
    // once it has been set, even if the value is its default.
    line.set_type(line.type());
    line.set_from_nick("Wanderer");
    line.set_content("Two more wanted for the tower, level 40 and up.");
    return line;
}

gm::rsp_commtip tip()
{
    auto message = ofPlayer<gm::rsp_commtip>();
    message.set_tip("You have gained 120 experience.");
    return message;
}

vx::ObjPlayer role()
{
    auto player = ofPlayer<vx::ObjPlayer>();
    player.set_nickname("Wanderer");
    player.set_level(42);
    player.set_exp(123456);
    player.set_coin(98765);
    return player;
}

gm::rsp_bag bag()
{
    gm::rsp_bag message;
    for (int index = 0; index < 60; ++index) {
        auto& cell = *message.add_cells();
        cell.set_index(index);
        cell.set_articles_seq_id(5000 + index);
        cell.set_articles_count(1 + index % 9);
    }
    return message;
}

struct Sample {
    // Points to the generated default instance of the type, which is static, so a sample does not
    // own it and can be copied freely.
    const MessageLite* prototype;
    std::string bytes;
};

// A busy map, round after round: mostly walking and chat, now and then the role and the whole bag.
std::vector<Sample> traffic(int rounds)
{
    std::vector<Sample> samples;
    const auto add = [&samples](int count, const auto& message) {
        // The message is serialized once, and the finished sample is then copied count times.
        samples.insert(samples.end(), count, {&message.default_instance(), message.SerializeAsString()});
    };
    for (int round = 0; round < rounds; ++round) {
        add(10, walk());
        add(5, chatLine());
        add(2, tip());
        add(2, role());
        add(1, bag());
    }
    return samples;
}

// One message to a packet, which is the dearest way to frame them.
Bytes streamOf(const std::vector<Sample>& samples)
{
    Bytes stream;
    for (const auto& [prototype, bytes] : samples) {
        const std::string typeName = prototype->GetTypeName();
        // Only a view of the sample's bytes, cast because protobuf keeps them as char; the sample
        // must outlive the call to writePacket.
        const ByteView view(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        const Bytes packet = *writePacket({}, std::array{PacketEntry{typeName, view}});
        stream.insert(stream.end(), packet.begin(), packet.end());
    }
    return stream;
}

// The yardstick: the messages of wireReceive/burst, parsed with their type already known and no
// packets around them. Creating and freeing each message is part of the time, as a receiver needs
// a new one for each too.
void wireBareParse(benchmark::State& state)
{
    const auto samples = traffic(kBurstRounds);
    for (auto _ : state) {
        for (const auto& [prototype, bytes] : samples) {
            const std::unique_ptr<MessageLite> message(prototype->New());
            benchmark::DoNotOptimize(message->ParseFromString(bytes));
        }
    }
}

// Registers one handler for each type in the list. They all add to the same count by reference, so
// it must live as long as the handlers can be called. A type left out here would not be counted,
// and the check in wireReceive would fail.
template <class... Messages>
void countEach(Handlers& handlers, std::size_t& count)
{
    (handlers.on([&count](const Messages&) { ++count; }), ...);
}

// The work of both threads on a burst that arrives in one read, without the system calls.
void wireReceive(benchmark::State& state, int rounds)
{
    // The decoder's lambda refers to the pool, and the client is given the hub, so both are
    // declared before the client and destroyed after it.
    VXGameMessagePool pool;
    pool.initPrototype();
    GameManager hub;
    CCSocketClient client(
        *CCSocketNetwork::sharedNetwork(),
        std::make_unique<GameMsgDecoder>([&pool](std::string_view name) { return pool.CreateMessageLite(name); }), hub);

    std::size_t handled = 0;
    Handlers handlers;
    countEach<vx::rsp_scene_onmove, gm::rsp_room_chatmsg, gm::rsp_commtip, vx::ObjPlayer, gm::rsp_bag>(handlers,
                                                                                                       handled);

    const auto samples = traffic(rounds);
    const Bytes stream = streamOf(samples);
    CCSocketBuffer buffer;
    for (auto _ : state) {
        buffer.append(stream);
        // Each call that returns Decoded has taken one more packet, so this goes on until the
        // buffer has no whole one left. Only then does the hub hand the messages to the handlers.
        while (client.getDecoder().decode(buffer) == CCSocketMsgDecoder::Result::Decoded) {
        }
        hub.onHandler(client);
    }
    // The count runs on through all iterations: 400 for each with the burst, 4,000 with the
    // tenfold one. A lost message would make the figure look better than it is.
    if (handled != samples.size() * state.iterations())
        state.SkipWithError("messages were lost");
}

BENCHMARK(wireBareParse);
BENCHMARK_CAPTURE(wireReceive, burst, kBurstRounds);
BENCHMARK_CAPTURE(wireReceive, tenfoldBurst, 10 * kBurstRounds);

const Aim kOverhead =
    Aim::ratio("cutting, parsing and dispatching, against the bare parse", "wireReceive/burst", "wireBareParse", 2);
// Ten times the messages at a steady cost each would give 10, so 12 leaves a fifth to spare; a
// cost that grows with the length of the buffer would soon go past it.
const Aim kGrowth = Aim::ratio("a burst ten times as long", "wireReceive/tenfoldBurst", "wireReceive/burst", 12);

} // namespace
