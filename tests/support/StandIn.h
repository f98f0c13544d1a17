#pragma once

// The stand-in servers inside a test's own process, on a loopback address of their own and on the test's clock.

#include <memory>
#include <string>
#include <vector>

namespace sandbox {
class Server;
}

class StandIn {
public:
    // Points the settings `update_server` and `register_server` at itself. A world names one of sandbox/world's own
    // worlds, such as "empty"; none is the full world. The list length is that of the long world (server/LongLists.h).
    explicit StandIn(const std::string& saveFile, const std::string& world = {}, int listLength = 1);
    ~StandIn();

    bool isRunning() const { return server_ != nullptr; }
    sandbox::Server& server() { return *server_; }

    // Serves until nothing is under way in either direction: whatever the client sent is answered, and whatever
    // was sent to it waits for its next frame. True when anything moved since the last call.
    bool exchange();

private:
    struct Connection;

    static std::vector<Connection> clientConnections();
    bool agreesWith(const std::vector<Connection>& connections);

    std::unique_ptr<sandbox::Server> server_;
    std::vector<Connection> lastSeen_;
    bool stuck_ = false;
};
