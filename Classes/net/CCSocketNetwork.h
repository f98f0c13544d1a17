#pragma once

// The network thread, which serves every connection, and the queue of jobs through which it reports to the main
// thread once per frame.
//
// Lock order: the client list first, then at most one of the job list, a client's send buffer and a decoder's queue.

#include "engine/Scheduler.h"
#include "net/CCSocketJob.h"
#include "net/Threads.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class CCSocketClient;
class CCSocketClientHandler;
class CCSocketMsgDecoder;

class CCSocketNetwork {
public:
    // Starts the thread on first use.
    static CCSocketNetwork* sharedNetwork();
    // Stops and joins the thread, and drops the jobs that have not run. Every client must have been destroyed.
    static void destroyNetwork();

    // How far one connection has got. The jobs for its state and for the bytes read have been queued.
    struct Progress {
        int descriptor;
        bool connecting;
        std::uint64_t bytesQueued;
        std::uint64_t bytesRead;

        bool operator==(const Progress&) const = default;
    };
    // Of the connections that are up or on their way. Does not start the thread.
    static std::vector<Progress> progress();

    ~CCSocketNetwork();

    std::shared_ptr<CCSocketClient> createSocket(std::unique_ptr<CCSocketMsgDecoder> decoder,
                                                 CCSocketClientHandler& handler);
    // Takes the caller's share of the client along with the list's.
    void destroySocket(std::shared_ptr<CCSocketClient> client);

    // Ends the thread's current wait. Never blocks.
    void notifyNetworkThread();

    // Runs the jobs queued so far. The scheduler calls this every frame.
    void update();

private:
    friend class CCSocketClient;
    using Client = std::shared_ptr<CCSocketClient>;
    struct WaitSets;

    CCSocketNetwork();

    void threadproc();
    void watchClients(WaitSets& sets);
    void drainWakeBytes();
    void serveClients(const WaitSets& ready);
    void serveWritable(const Client& client);
    void serveReadable(const Client& client);
    void checkConnectExpire();
    void fail(const Client& client, CCSocketEventJob::Failure failure);
    void post(const Client& client, CCSocketEventJob::Event event, int parameter = 0);
    void sendUIMessage(std::unique_ptr<CCSocketJob> job);

    int wakeWriter_;
    int wakeReader_;

    MutualExclusion clientsLock_;
    std::vector<Client> clients_;

    MutualExclusion jobsLock_;
    std::vector<std::unique_ptr<CCSocketJob>> jobs_;

    engine::Timers timers_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};
