/*
 * Runs one background thread that waits in select for the clients' sockets and turns what happens
 * there into jobs, which update runs on the main thread. Each pass gathers descriptors under the
 * client lock, waits without it, then takes it again to write, read and decode. The socket pair
 * cuts a wait short: a byte written to one end makes the other readable. Clients are shared
 * between the list and the queued jobs, so a client can outlive its place in the list.
 */
#include "net/CCSocketNetwork.h"

#include "engine/Log.h"
#include "net/CCSocketClient.h"

#include <sys/select.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace {

using Event = CCSocketEventJob::Event;
using State = CCSocketClient::State;

// Bounds how late a connect deadline is noticed.
constexpr int kLongestWaitSeconds = 2;
constexpr std::array<std::uint8_t, 1> kWakeByte = {0xFF};

std::unique_ptr<CCSocketNetwork> sharedInstance;

} // namespace

struct CCSocketNetwork::WaitSets {
    WaitSets()
    {
        FD_ZERO(&read);
        FD_ZERO(&write);
    }

    void add(int descriptor, fd_set& set)
    {
        if (descriptor == kNoSocket)
            return;
        FD_SET(descriptor, &set);
        highest = std::max(highest, descriptor);
    }

    // Leaves only the ready descriptors in the sets. False after a time-out or a failure.
    bool wait()
    {
        timeval timeout{.tv_sec = kLongestWaitSeconds};
        return select(highest + 1, &read, &write, nullptr, &timeout) > 0;
    }

    bool isReadable(int descriptor) const { return descriptor != kNoSocket && FD_ISSET(descriptor, &read); }
    bool isWritable(int descriptor) const { return FD_ISSET(descriptor, &write); }

    fd_set read;
    fd_set write;
    int highest = kNoSocket;
};

CCSocketNetwork* CCSocketNetwork::sharedNetwork()
{
    if (!sharedInstance)
        sharedInstance.reset(new CCSocketNetwork);
    return sharedInstance.get();
}

void CCSocketNetwork::destroyNetwork()
{
    sharedInstance.reset();
}

std::vector<CCSocketNetwork::Progress> CCSocketNetwork::progress()
{
    std::vector<Progress> all;
    if (!sharedInstance)
        return all;

    // serveClients holds the same lock from the read until the jobs are queued, so bytes counted
    // here already have their event.
    ScopedLock lock(sharedInstance->clientsLock_);
    for (const Client& client : sharedInstance->clients_) {
        const State state = client->state_;
        if (state == State::Connecting || state == State::Connected)
            all.push_back({client->descriptor_, state == State::Connecting, client->bytesQueued_, client->bytesRead_});
    }
    return all;
}

CCSocketNetwork::CCSocketNetwork()
{
    std::array pair = {kNoSocket, kNoSocket};
    if (socket_pair(SOCK_STREAM | SOCK_NONBLOCK, 0, pair) != 0)
        engine::log("[er] no socket pair to wake the network thread: {}", std::strerror(errno));
    wakeWriter_ = pair[0];
    wakeReader_ = pair[1];

    timers_.everyFrame(0, [this](float) { update(); });
    // The thread starts last, since it uses the wake sockets at once.
    thread_ = std::thread(&CCSocketNetwork::threadproc, this);
}

CCSocketNetwork::~CCSocketNetwork()
{
    // The flag goes first: a thread woken before it was set could drain the byte and go back to
    // waiting for the full time-out. The sockets close only after the join, as the thread still
    // reads from one.
    stopping_ = true;
    notifyNetworkThread();
    thread_.join();
    socket_close(wakeWriter_);
    socket_close(wakeReader_);
}

std::shared_ptr<CCSocketClient> CCSocketNetwork::createSocket(std::unique_ptr<CCSocketMsgDecoder> decoder,
                                                              CCSocketClientHandler& handler)
{
    auto client = std::make_shared<CCSocketClient>(*this, std::move(decoder), handler);
    ScopedLock lock(clientsLock_);
    clients_.push_back(client);
    return client;
}

void CCSocketNetwork::destroySocket(std::shared_ptr<CCSocketClient> client)
{
    ScopedLock lock(clientsLock_);
    // The parameter still holds a share here, so erasing the list's share cannot run the client's
    // destructor under the lock.
    std::erase(clients_, client);
}

// The pair does not block. When it is full, the thread has a wake-up coming anyway.
void CCSocketNetwork::notifyNetworkThread()
{
    socket_write(wakeWriter_, kWakeByte);
}

void CCSocketNetwork::update()
{
    std::vector<std::unique_ptr<CCSocketJob>> jobs;
    {
        // Swapping the list out lets the jobs run without the lock. They may cause new jobs, which
        // wait for the next frame.
        ScopedLock lock(jobsLock_);
        jobs.swap(jobs_);
    }
    for (auto& job : jobs) {
        job->run();
        job.reset();
    }
}

void CCSocketNetwork::threadproc()
{
    while (!stopping_) {
        WaitSets sets;
        sets.add(wakeReader_, sets.read);
        watchClients(sets);

        if (sets.wait()) {
            if (sets.isReadable(wakeReader_)) {
                drainWakeBytes();
                // A wake-up can mean that the clients or what they wait for have changed, so the
                // sets are built again. Sockets that were ready are not lost, as select reports
                // them again.
                continue;
            }
            serveClients(sets);
        }
        checkConnectExpire();
    }
}

void CCSocketNetwork::watchClients(WaitSets& sets)
{
    ScopedLock lock(clientsLock_);
    for (const Client& client : clients_) {
        const State state = client->state_;
        // Marks the clients that this pass's sets were built from. serveClients skips the others,
        // whose descriptors select was not asked about.
        client->watched_ = state == State::Connecting || state == State::Connected;
        if (state == State::Connected)
            sets.add(client->descriptor_, sets.read);
        if (client->watched_ && client->wantsToWrite())
            sets.add(client->descriptor_, sets.write);
    }
}

void CCSocketNetwork::drainWakeBytes()
{
    std::array<std::uint8_t, 1024> bytes;
    socket_read(wakeReader_, bytes);
}

void CCSocketNetwork::serveClients(const WaitSets& ready)
{
    ScopedLock lock(clientsLock_);
    for (const Client& client : clients_) {
        if (!client->watched_)
            continue;
        if (ready.isWritable(client->descriptor_))
            serveWritable(client);
        // A client whose write has just failed has had its one closed event.
        if (ready.isReadable(client->descriptor_) && client->state_ == State::Connected)
            serveReadable(client);
    }
}

void CCSocketNetwork::serveWritable(const Client& client)
{
    // For a connecting socket, becoming writable only means that the attempt is over;
    // socket_connected tells whether it succeeded.
    if (client->state_ == State::Connected) {
        if (!client->writePending())
            fail(client, CCSocketEventJob::kWriteFailed);
    } else if (socket_connected(client->descriptor_)) {
        client->state_ = State::Connected;
        post(client, Event::Connected);
    } else {
        fail(client, CCSocketEventJob::kConnectFailed);
    }
}

void CCSocketNetwork::serveReadable(const Client& client)
{
    using Result = CCSocketMsgDecoder::Result;

    CCSocketBuffer& buffer = client->getReadBuffer();
    const int received = buffer.read(client->descriptor_);
    // A read of zero bytes is taken as the end of the stream. EAGAIN only means that nothing is
    // there yet, and the max below then adds zero.
    if (received == 0 || (received < 0 && errno != EAGAIN)) {
        fail(client, CCSocketEventJob::kReadFailed);
        return;
    }

    client->bytesRead_ += std::max(received, 0);

    int packets = 0;
    Result result;
    // One read can complete several packets. With two and a half in the buffer, decode answers
    // Decoded, Decoded, NeedMore, and a single Received event covers both units, so its receiver
    // must empty the queue.
    while ((result = client->decoder_->decode(buffer)) == Result::Decoded)
        ++packets;
    if (packets > 0)
        post(client, Event::Received);

    // Units decoded before the break were announced above, so their event comes ahead of the
    // failure.
    if (result == Result::Broken) {
        engine::log("[er] malformed packet, closing the connection");
        socket_shutdown(client->descriptor_);
        fail(client, CCSocketEventJob::kReadFailed);
    }
}

void CCSocketNetwork::checkConnectExpire()
{
    ScopedLock lock(clientsLock_);
    for (const Client& client : clients_) {
        if (client->isConnectOverdue())
            fail(client, CCSocketEventJob::kConnectFailed);
    }
}

void CCSocketNetwork::fail(const Client& client, CCSocketEventJob::Failure failure)
{
    client->state_ = State::Failed;
    post(client, Event::Failed, failure);
}

void CCSocketNetwork::post(const Client& client, Event event, int parameter)
{
    sendUIMessage(std::make_unique<CCSocketEventJob>(client, event, parameter));
}

void CCSocketNetwork::sendUIMessage(std::unique_ptr<CCSocketJob> job)
{
    ScopedLock lock(jobsLock_);
    jobs_.push_back(std::move(job));
}
