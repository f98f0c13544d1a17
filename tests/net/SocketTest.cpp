/*
 * Drives a client over a real loopback connection. The network thread reads the socket and runs
 * the decoder, while queued jobs call the handler on the main thread when a frame runs. The
 * fixture is that handler and notes what happens as short strings. A typical test connects, lets
 * the peer act, and then runs frames until the expected strings are there.
 */
#include "net/CCSocketClient.h"
#include "net/CCSocketClientHandler.h"
#include "net/CCSocketNetwork.h"
#include "net/GameMsgDecoder.h"
#include "proto/msg_heart.pb.h"
#include "support/LoopbackPeer.h"

#include <gmock/gmock.h>

#include <numeric>
#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// One packet for each id.
Bytes heartbeats(std::initializer_list<int> userIds)
{
    Bytes stream;
    for (const int userId : userIds) {
        vx::req_heart heart;
        heart.set_userid(userId);
        // The player id is required, and the decoder drops messages without it. With ids below 128
        // a packet is 34 bytes long, and tests below rely on the equal lengths.
        heart.set_playerid(0);
        const Bytes packet = *writePacket({}, std::array<const google::protobuf::MessageLite*, 1>{&heart});
        stream.insert(stream.end(), packet.begin(), packet.end());
    }
    return stream;
}

// Tells how many bytes the network thread has been shown, so that a test knows when a piece has arrived alone.
class CountingDecoder : public GameMsgDecoder {
public:
    CountingDecoder() : GameMsgDecoder([](std::string_view) { return std::make_unique<vx::req_heart>(); }) {}

    Result decode(CCSocketBuffer& buffer) override
    {
        const std::size_t before = buffer.length();
        const Result result = GameMsgDecoder::decode(buffer);
        // Bytes still waiting in the buffer are counted afresh in each call, so they must stay out
        // of consumed_. With 68 bytes read and one packet of 34 taken, seen is 34 + 34 = 68.
        consumed_ += before - buffer.length();
        seen = consumed_ + buffer.length();
        return result;
    }

    // Atomic because the network thread writes it while deliver polls it on the main thread.
    std::atomic<std::size_t> seen = 0;

private:
    std::size_t consumed_ = 0;
};

class Sockets : public testing::Test, public CCSocketClientHandler {
protected:
    ~Sockets() override
    {
        // The client goes first, while the members that its callbacks use still exist.
        dropClient();
        CCSocketNetwork::destroyNetwork();
    }

    int startConnecting(const std::string& host, int port, int timeoutSeconds = 60)
    {
        dropClient();
        events_.clear();
        auto decoder = std::make_unique<CountingDecoder>();
        // Taken before the move empties the pointer. The client holds the decoder from then on, so
        // decoder_ is of use only while that client lives.
        decoder_ = decoder.get();
        client_ = CCSocketNetwork::sharedNetwork()->createSocket(std::move(decoder), *this);
        return client_->connect(host, port, timeoutSeconds);
    }

    void connect()
    {
        ASSERT_GE(startConnecting(LoopbackPeer::kHost, peer_.port()), 0);
        ASSERT_TRUE(peer_.accept());
        ASSERT_THAT(awaitEvents(1), ElementsAre("connected"));
        events_.clear();
    }

    void dropClient()
    {
        if (client_)
            client_->close();
        CCSocketNetwork::sharedNetwork()->destroySocket(std::move(client_));
    }

    // Runs no frame, so whatever the bytes cause is still queued afterwards.
    void deliver(ByteView bytes)
    {
        // Read before the write, since the network thread may count the new bytes at once. The
        // loop below gives up after 100,000 waits of at least 100 microseconds, so no sooner than
        // 10 seconds.
        const std::size_t expected = decoder_->seen + bytes.size();
        peer_.write(bytes);
        for (int i = 0; i < 100'000 && decoder_->seen < expected; ++i)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        ASSERT_EQ(decoder_->seen, expected);
    }

    const std::vector<std::string>& awaitEvents(std::size_t count)
    {
        runFramesUntil([&] { return events_.size() >= count; });
        return events_;
    }

    // The same, but also catches an event too many.
    const std::vector<std::string>& finalEvents(std::size_t count)
    {
        // With a count of 0 this returns at once, and the frames after it show that nothing
        // arrives.
        awaitEvents(count);
        runFramesBriefly();
        return events_;
    }

    void onError(CCSocketClient&, int code) override { note("error " + std::to_string(code)); }
    void onConnect(CCSocketClient&) override { note("connected"); }
    void onClose(CCSocketClient&) override { note("closed"); }
    void onHandler(CCSocketClient& client) override
    {
        ++handlerCalls_;
        // One call empties the queue and may note several packets. The unchecked casts rely on
        // CountingDecoder, which makes a req_heart whatever the name. afterEvent_ may drop the
        // client from inside this loop, so the client has to outlive the call.
        while (const auto unit = client.getDecoder().popMsg()) {
            const auto& heart = static_cast<const vx::req_heart&>(static_cast<GameMessage&>(*unit).getMsg(0));
            note("heart " + std::to_string(heart.userid()));
        }
    }

    void note(std::string event)
    {
        EXPECT_EQ(std::this_thread::get_id(), mainThread_);
        events_.push_back(std::move(event));
        if (afterEvent_)
            afterEvent_();
    }

    const std::thread::id mainThread_ = std::this_thread::get_id();
    LoopbackPeer peer_;
    std::shared_ptr<CCSocketClient> client_;
    CountingDecoder* decoder_ = nullptr;
    std::vector<std::string> events_;
    int handlerCalls_ = 0;
    std::function<void()> afterEvent_;
};

TEST_F(Sockets, AStreamCutAtAnyByteGivesTheSameMessages)
{
    connect();
    const Bytes stream = heartbeats({1, 2, 3});
    // Three packets make 102 bytes, so 101 cuts are tried on one connection. deliver waits until
    // the first piece has been seen, which keeps the two from arriving as one read.
    for (std::size_t cut = 1; cut < stream.size(); ++cut) {
        events_.clear();
        deliver(ByteView(stream).first(cut));
        deliver(ByteView(stream).subspan(cut));
        ASSERT_THAT(awaitEvents(3), ElementsAre("heart 1", "heart 2", "heart 3")) << "cut at " << cut;
    }

    events_.clear();
    for (const std::uint8_t& byte : stream)
        deliver({&byte, 1});
    EXPECT_THAT(finalEvents(3), ElementsAre("heart 1", "heart 2", "heart 3"));
}

TEST_F(Sockets, PacketsOfOneReadShareOneJob)
{
    connect();
    // No frame runs during deliver, so the three packets are waiting before the handler gets its
    // turn.
    deliver(heartbeats({1, 2, 3}));
    EXPECT_EQ(finalEvents(3).size(), 3u);
    EXPECT_EQ(handlerCalls_, 1);
}

TEST_F(Sockets, ASlowReaderGetsEveryByteInOrderAndHoldsNothingUp)
{
    connect();
    // Far more than the system buffers, so that most writes are partial.
    std::vector<std::uint32_t> words(4 << 20);
    // Each number equals its position, so a lost, repeated or swapped piece shows. They make 16
    // MiB in 256 pieces, and send must accept each in full though the peer reads nothing yet.
    std::iota(words.begin(), words.end(), 0);
    const ByteView sent(reinterpret_cast<const std::uint8_t*>(words.data()), words.size() * sizeof words[0]);
    constexpr std::size_t kPiece = 1 << 16;
    for (std::size_t at = 0; at < sent.size(); at += kPiece)
        ASSERT_EQ(client_->send(sent.subspan(at, kPiece)), int{kPiece});

    deliver(heartbeats({1}));
    EXPECT_THAT(awaitEvents(1), ElementsAre("heart 1"));

    for (std::size_t at = 0; at < sent.size(); at += kPiece)
        ASSERT_TRUE(std::ranges::equal(peer_.read(kPiece), sent.subspan(at, kPiece))) << at;
}

TEST_F(Sockets, WakingNeverBlocksWhileTheNetworkThreadIsBusy)
{
    // Holds the network thread inside decode until the test lets it go. mayLeave is posted once
    // and so frees a single call, which is why the peer writes a single byte.
    struct StuckDecoder : CCSocketMsgDecoder {
        Result decode(CCSocketBuffer&) override
        {
            entered.Post();
            mayLeave.Wait();
            return Result::NeedMore;
        }
        Semaphore entered, mayLeave;
    };
    client_ = CCSocketNetwork::sharedNetwork()->createSocket(std::make_unique<StuckDecoder>(), *this);
    auto& decoder = static_cast<StuckDecoder&>(client_->getDecoder());
    client_->connect(LoopbackPeer::kHost, peer_.port(), 0);
    ASSERT_TRUE(peer_.accept());
    peer_.write(Bytes{0});
    decoder.entered.Wait();

    constexpr std::size_t kMoreThanThePairHolds = 20'000;
    // If send waited for the network thread here, the Post below would not be reached and both
    // threads would hang.
    for (std::size_t i = 0; i < kMoreThanThePairHolds; ++i)
        client_->send(Bytes{7});
    decoder.mayLeave.Post();
    EXPECT_EQ(peer_.read(kMoreThanThePairHolds), Bytes(kMoreThanThePairHolds, 7));
}

TEST_F(Sockets, ARefusedConnectIsOneErrorAndAnUnresolvableHostIsNoEvent)
{
    peer_.refuseConnections();
    // The refusal arrives later as an event, so starting the connect still succeeds.
    ASSERT_GE(startConnecting(LoopbackPeer::kHost, peer_.port()), 0);
    EXPECT_THAT(finalEvents(1), ElementsAre("error 1"));
    EXPECT_EQ(client_->send(Bytes{1}), -1);
    EXPECT_EQ(client_->connect(LoopbackPeer::kHost, peer_.port(), 60), -1) << "a client is used once";

    EXPECT_EQ(startConnecting("", peer_.port()), -1);
    EXPECT_EQ(client_->getState(), CCSocketClient::State::Idle);
    EXPECT_THAT(finalEvents(0), IsEmpty());
}

TEST_F(Sockets, AnUnansweredConnectFailsAtItsDeadlineIfItHasOne)
{
    // With the listener's queue full, further connects are neither accepted nor refused.
    LoopbackPeer busy(0);
    startConnecting(LoopbackPeer::kHost, busy.port());
    ASSERT_THAT(awaitEvents(1), ElementsAre("connected"));

    startConnecting(LoopbackPeer::kHost, busy.port(), 0);
    // Moved out of client_ so that the next startConnecting does not close it. dropClient can no
    // longer reach it, so the test destroys it by hand at the end.
    const auto withoutDeadline = std::move(client_);
    startConnecting(LoopbackPeer::kHost, busy.port(), 1);
    EXPECT_EQ(client_->send(Bytes{1}), -1);
    EXPECT_THAT(finalEvents(0), IsEmpty());

    EXPECT_THAT(finalEvents(1), ElementsAre("error 1"));
    EXPECT_EQ(withoutDeadline->getState(), CCSocketClient::State::Connecting);
    CCSocketNetwork::sharedNetwork()->destroySocket(withoutDeadline);
}

TEST_F(Sockets, ACloseInMidPacketDeliversTheWholePacketsAndThenOneClose)
{
    connect();
    Bytes stream = heartbeats({1, 2});
    // The second packet now has 33 of its 34 bytes and stays undelivered.
    stream.pop_back();
    peer_.write(stream);
    peer_.close();
    EXPECT_THAT(finalEvents(2), ElementsAre("heart 1", "closed"));
}

TEST_F(Sockets, AResetUnderPendingWritesIsOneClose)
{
    connect();
    client_->send(Bytes(16 << 20));
    // One byte read shows that data has begun to flow before the reset.
    ASSERT_EQ(peer_.read(1).size(), 1u);
    peer_.reset();
    EXPECT_THAT(finalEvents(1), ElementsAre("closed"));
}

TEST_F(Sockets, AMalformedPacketClosesTheConnectionAfterThePacketsBeforeIt)
{
    connect();
    Bytes stream = heartbeats({1, 2, 3});
    // Byte 34 opens the length of the second packet. A total of 9 is less than the ten-byte
    // header, so the decoder reports Broken and the intact third packet is not delivered either.
    stream[stream.size() / 3] = 9;
    peer_.write(stream);
    EXPECT_THAT(finalEvents(2), ElementsAre("heart 1", "closed"));
    EXPECT_TRUE(peer_.seesEnd());
}

TEST_F(Sockets, AHandlerMayDestroyItsOwnConnection)
{
    connect();
    const std::weak_ptr<CCSocketClient> watched = client_;
    deliver(heartbeats({1, 2}));
    peer_.close();
    // First runs after "heart 1", while onHandler is still in its loop. The loop goes on to note
    // "heart 2", but the peer's close no longer brings an event.
    afterEvent_ = [this] { dropClient(); };
    EXPECT_THAT(finalEvents(2), ElementsAre("heart 1", "heart 2"));
    EXPECT_TRUE(watched.expired());
}

TEST_F(Sockets, JobsQueuedForAClosedClientCallNothing)
{
    connect();
    // The job is queued here, and the client is gone before a frame could run it.
    deliver(heartbeats({1}));
    dropClient();
    EXPECT_THAT(finalEvents(0), IsEmpty());
    EXPECT_TRUE(peer_.seesEnd());
}

} // namespace
