/*
 * Runs a sandbox server in the test's process and carries its traffic with the client on the
 * calling thread. The constructor starts the server and points the client's settings at it. After
 * that, each exchange() polls the server, compares a snapshot of the client's sockets with the
 * server's links, and repeats until the byte counts of both sides agree. The last snapshot is
 * kept, so that the next call can tell whether anything moved.
 */
#include "support/StandIn.h"

#include "device/Settings.h"
#include "engine/Environment.h"
#include "net/CCSocketNetwork.h"
#include "server/Server.h"
#include "server/Sockets.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr auto kPatience = 30s;
constexpr auto kPause = 50us;

// 127.0.x.x is left to ./play.
std::vector<std::string> addressesOfThisProcess()
{
    const int id = getpid();
    std::vector<std::string> addresses;
    for (int second = 128; second < 160; ++second)
        addresses.push_back(fmt::format("127.{}.{}.{}", second, id / 250 % 250 + 1, id % 250 + 1));
    return addresses;
}

} // namespace

// One connection as the client sees it.
struct StandIn::Connection {
    CCSocketNetwork::Progress progress;
    int localPort = 0;
    in_addr_t peer = INADDR_ANY; // unknown while connecting and after a reset

    bool operator==(const Connection&) const = default;
};

StandIn::StandIn(const std::string& saveFile, const std::string& world, int listLength)
    : server_(sandbox::Server::start({.addresses = addressesOfThisProcess(),
                                      .loginKey = device::settings::getBytes("login_key"),
                                      .saveFile = saveFile,
                                      .clock = [] { return engine::nowMilliseconds() / 1000.0; },
                                      .keepRequests = true,
                                      .world = world,
                                      .listLength = listLength}))
{
    // Without a server the settings stay as they were; isRunning() has to be asked before server()
    // or exchange() is used, as both dereference the pointer.
    if (!server_)
        return;
    device::settings::set("update_server", server_->address());
    device::settings::set("register_server", server_->address());
}

// Defined here because the header only declares Server and Connection, and destroying the members
// needs both complete.
StandIn::~StandIn() = default;

bool StandIn::exchange()
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (;; std::this_thread::sleep_for(kPause)) {
        // Taken first: a connection that is up by now is one that the poll accepts.
        const std::vector<Connection> connections = clientConnections();
        server_->poll(0);
        // The return stores the new snapshot and compares the old one with it. Once stuck, a call
        // polls a single time and returns, so one failure does not cost every later call the full
        // patience.
        if (stuck_ || agreesWith(connections))
            return std::exchange(lastSeen_, connections) != connections;

        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the client and the stand-in do not come to rest";
            stuck_ = true;
        }
    }
}

std::vector<StandIn::Connection> StandIn::clientConnections()
{
    std::vector<Connection> connections;
    for (const CCSocketNetwork::Progress& progress : CCSocketNetwork::progress()) {
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t size = sizeof(sockaddr_in);
        getsockname(progress.descriptor, reinterpret_cast<sockaddr*>(&local), &size);
        // On failure this leaves the peer zeroed, which is INADDR_ANY.
        getpeername(progress.descriptor, reinterpret_cast<sockaddr*>(&peer), &size);
        connections.push_back({progress, ntohs(local.sin_port), peer.sin_addr.s_addr});
    }
    return connections;
}

// Whether both sides have the same connections, and each has read all that the other has sent.
bool StandIn::agreesWith(const std::vector<Connection>& connections)
{
    std::vector<const sandbox::Link*> links;
    for (const sandbox::Session* session : server_->sessions()) {
        if (session->link())
            links.push_back(session->link());
    }

    for (const Connection& connection : connections) {
        if (connection.progress.connecting)
            return false;
        // A connection to some other server is not ours to wait for. One with an unknown peer
        // still has to find its link.
        if (connection.peer != INADDR_ANY && connection.peer != inet_addr(server_->address().c_str()))
            continue;
        // The client's local port is the link's peer port, and the counts are compared crosswise:
        // what one side queued, the other must have received.
        const auto matched = std::erase_if(links, [&](const sandbox::Link* link) {
            return link->peerPort() == connection.localPort &&
                   link->bytesReceived() == connection.progress.bytesQueued &&
                   link->bytesQueued() == connection.progress.bytesRead;
        });
        if (matched == 0)
            return false;
    }
    // A link left over belongs to a connection that the client's snapshot does not hold, so the
    // two sides do not agree yet.
    return links.empty();
}
