#pragma once

// The stand-in for the update, login and game servers. It speaks the real protocol on one loopback
// address, and leaves the answers to the features. It has no thread: all happens inside poll().

#include "server/Accounts.h"
#include "server/Session.h"

#include <vector>

namespace sandbox {

class Listener;
struct ClientPacket;

constexpr int kUpdatePort = 31201;
constexpr int kLoginPort = 21880;

// Where, how sealed and from whom a request is accepted.
enum class Gate {
    Update,      // the update server, not encrypted
    Login,       // the login server, with the shared key and a digest
    Zone,        // a game server, with the session key
    Game,        // likewise, once a role has entered
    GameInClear, // a game server, not encrypted, once a role has entered
};

class Server {
public:
    struct Options {
        std::vector<std::string> addresses; // the first that is free is served
        std::string loginKey;               // 8 bytes
        std::string saveFile;               // none: nothing lasts
        std::function<double()> clock;      // seconds since 1970; none: the system's
        bool keepRequests = false;
        std::string world; // a world of its own, sandbox/world/NAME/; none: the full one
        // The length of every list that is sent (LongLists.h); 1 leaves them as the tables have them.
        int listLength = 1;
    };

    // Null when no address is free or the save file cannot be read.
    static std::unique_ptr<Server> start(Options options);
    ~Server();

    // Waits at most that long for something to happen, then serves every client and runs what is due.
    void poll(int timeoutMilliseconds);

    // Answering. Several features may answer one request; they are called in turn.

    template <class Request, std::invocable<Session&, const Request&> Callable>
    void on(Callable answer, Gate gate = Gate::Game)
    {
        addAnswer(typeName<Request>(), gate, [answer = std::move(answer)](Session& session, const Envelope& request) {
            answer(session, request.open<Request>());
        });
    }

    template <class Request>
    void on(void (*answer)(Session&, const Request&), Gate gate = Gate::Game)
    {
        on<Request>([answer](Session& session, const Request& request) { answer(session, request); }, gate);
    }

    // Answers with a table of the world: ids filled in, stamp honoured.
    template <class Request, class Table>
    void answerWith(std::string name, Gate gate = Gate::Game)
    {
        on<Request>(
            [this, name](Session& session, const Request& request) { session.sendTable(request, table<Table>(name)); },
            gate);
    }

    // Likewise with the role's own copy of the table.
    template <class Request, class Table>
    void answerWithOwn(std::string name)
    {
        on<Request>([name](Session& session, const Request& request) {
            session.sendTable(request, session.role().table<Table>(name));
        });
    }

    // Takes a request that needs no answer.
    template <class Request>
    void accept(Gate gate = Gate::Game)
    {
        addAnswer(typeName<Request>(), gate, [](Session&, const Envelope&) {});
    }

    // Forgets every answer to this type of request, and tells the gate that it had.
    Gate removeAnswers(const std::string& type);

    // After a role has entered the game, and before it leaves.
    void onEnter(std::function<void(Session&)> action) { onEnter_.push_back(std::move(action)); }
    void onLeave(std::function<void(Session&)> action) { onLeave_.push_back(std::move(action)); }
    void everySecond(std::function<void(Server&)> action) { everySecond_.push_back(std::move(action)); }

    // What the features share.

    // sandbox/world/NAME.txtpb. Changes are seen by everybody, and saved between runs.
    template <class T>
    T& table(std::string_view name)
    {
        return world_.get<T>(name);
    }

    // Lasts until the stand-in stops.
    template <class T>
    T& state()
    {
        return scratch_.get<T>();
    }

    Accounts& accounts() { return accounts_; }
    // The first content of a resident's table NAME: world/residents/PLAYERID/NAME.txtpb of the world being played,
    // or, where that world has none, what a new role of it starts with.
    std::string readResidentTable(int playerId, const std::string& name, const std::string& type);
    int listLength() const { return options_.listLength; }
    // From the next message on.
    void setListLength(int length) { options_.listLength = length; }
    const std::string& address() const { return address_; }
    double clock() const { return options_.clock(); }
    int now() const { return static_cast<int>(clock()); }

    // The clients.

    std::vector<Session*> sessions();
    // The sessions in which a role is in the game.
    std::vector<Session*> players();
    Session* sessionOf(int playerId);
    // Brings a role into the game without a client, such as a resident.
    Session& visit(Role& role);
    // Answers a request as if the session's client had sent it.
    void handle(Session& session, const Envelope& request);

    template <class T>
    void broadcast(const T& message, const Session* except = nullptr)
    {
        for (Session* session : players()) {
            if (session != except)
                session->send(message);
        }
    }

    // What happened, for tests.

    struct Journal {
        std::vector<Envelope> requests;
        std::vector<std::string> unanswered; // type names
        std::vector<std::string> faults;
    };
    // Filled only with Options::keepRequests.
    Journal& journal() { return journal_; }
    void reportFault(const std::string& text);

    // Writes the save file now, when anything changed since it was last written; it is also written every second.
    void save();

private:
    friend class Session;

    using Answer = std::function<void(Session&, const Envelope&)>;
    struct Route {
        Gate gate = Gate::Game;
        std::vector<Answer> answers;
    };
    struct Port {
        std::unique_ptr<Listener> listener;
        Service service;
        int serverId;
    };

    explicit Server(Options options);
    std::string readTable(const std::string& name, const std::string& type);
    bool listen(const std::string& address);
    void addAnswer(const std::string& type, Gate gate, Answer answer);

    void waitForSockets(int timeoutMilliseconds);
    void acceptClients();
    void serve(Session& session);
    std::string keyFor(Session& session, const ClientPacket& packet);
    void receive(Session& session, const ClientPacket& packet, const Envelope& request);
    void reportUnanswered(const std::string& type, std::string_view reason);
    void tick();

    void announceEntry(Session& session);
    void announceLeaving(Session& session);

    Options options_;
    std::string address_;
    Journal journal_;
    Tables world_;
    Scratch scratch_;
    Accounts accounts_;
    std::map<std::string, Route> routes_;
    std::vector<std::function<void(Session&)>> onEnter_;
    std::vector<std::function<void(Session&)>> onLeave_;
    std::vector<std::function<void(Server&)>> everySecond_;
    std::vector<Port> ports_;
    std::list<Session> sessions_;
    int lastTick_ = 0;
    bool unsaved_ = false;
};

} // namespace sandbox
