/*
 * Runs the listeners, the sessions and the routing of requests in a single loop. Each poll()
 * accepts clients, cuts and opens their packets in serve(), and sends each request through
 * receive(), which checks the gate, to handle(), which calls the answers registered for its type.
 * Due timers follow, then the tick with its save, and at the end closed sessions are dropped and
 * output is flushed. Answers and leaving roles set unsaved_, which save() looks at. Sessions live
 * in a std::list, so pointers to them stay valid while answers add visitors, until poll() removes
 * the closed ones.
 */
#include "server/Server.h"

#include "engine/Log.h"
#include "gamebase/gm_account/msg_login.pb.h"
#include "server/Feature.h"
#include "server/Packets.h"
#include "server/SaveFile.h"
#include "server/Sockets.h"
#include "server/Tables.h"

#include <poll.h>
#include <sodium.h>

#include <chrono>

namespace sandbox {
namespace {

double systemClock()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Checks the service and the sealing; whether a role has entered is left to handle(), which is why
// Zone and Game share a case.
bool passes(Gate gate, Service service, const ClientPacket& packet)
{
    switch (gate) {
    case Gate::Update:
        return service == Service::Update && packet.keyMode == KeyMode::Plain;
    case Gate::Login:
        return service == Service::Login && packet.keyMode == KeyMode::Fixed && packet.hasDigest;
    case Gate::Zone:
    case Gate::Game:
        return service == Service::Game && packet.keyMode == KeyMode::Session;
    case Gate::GameInClear:
        return service == Service::Game && packet.keyMode == KeyMode::Plain;
    }
    return false;
}

bool needsRole(Gate gate)
{
    return gate == Gate::Game || gate == Gate::GameInClear;
}

} // namespace

Server::Server(Options options)
    : options_(std::move(options)), world_(std::bind_front(&Server::readTable, this)),
      accounts_(std::bind_front(&Server::readTable, this))
{
    // Must precede now(), which calls this clock.
    if (!options_.clock)
        options_.clock = systemClock;
    lastTick_ = now();
}

Server::~Server()
{
    // Closing makes each playing role leave, which runs the onLeave actions and marks the state
    // unsaved, so the save has to come after.
    for (Session& session : sessions_)
        session.close();
    save();
}

std::unique_ptr<Server> Server::start(Options options)
{
    // A repeated call returns 1, not an error, so several servers can start in one process.
    if (sodium_init() < 0)
        return nullptr;

    if (!options.world.empty() && !isWorld(options.world)) {
        engine::log("stand-in: there is no world {}", options.world);
        return nullptr;
    }
    // The options are moved from here on; the code below reads the server's copy. When a later
    // step fails, the server is destroyed with unsaved_ still false, so the save file is not
    // written.
    std::unique_ptr<Server> server(new Server(std::move(options)));
    const std::string& saveFile = server->options_.saveFile;
    std::string savedWorld = server->options_.world;
    // Loading comes before listen(), which takes the game servers' ports from a world table.
    if (!saveFile.empty() && !loadState(saveFile, server->accounts_, server->world_, savedWorld)) {
        engine::log("stand-in: cannot read {}", saveFile);
        return nullptr;
    }
    // Its roles and tables would mix with another world's.
    if (savedWorld != server->options_.world) {
        engine::log("stand-in: {} was played in the {} world; take another data folder for the {} world", saveFile,
                    savedWorld.empty() ? "full" : savedWorld,
                    server->options_.world.empty() ? "full" : server->options_.world);
        return nullptr;
    }
    // Stops at the first address on which listen() succeeds, leaving address_ and ports_ set for
    // it. An empty list of addresses fails too.
    if (std::ranges::none_of(server->options_.addresses, std::bind_front(&Server::listen, server.get()))) {
        engine::log("stand-in: no free loopback address to serve");
        return nullptr;
    }
    // The features come last, when the saved state is loaded and the address is known.
    for (Feature::SetUp setUp : Feature::all())
        setUp(*server);
    return server;
}

// A world of its own has the tables in which it differs from the full one.
std::string Server::readTable(const std::string& name, const std::string& type)
{
    std::optional<Envelope> table;
    // In a world w, account/login is looked up as w/account/login first and then as account/login.
    // A table found in w with another type does not fall back, but is reported as a fault.
    if (!options_.world.empty())
        table = readWorldTable(options_.world + "/" + name);
    if (!table)
        table = readWorldTable(name);
    if (table && table->type == type)
        return table->bytes;
    reportFault(fmt::format("the world has no table {} of type {}", name, type));
    return {};
}

std::string Server::readResidentTable(int playerId, const std::string& name, const std::string& type)
{
    // A world of its own has its residents hold what its own residents/ gives them; the long world, whose tables are
    // the full world's, has them hold what they hold there.
    const std::string own = fmt::format("residents/{}/{}", playerId, name);
    const bool ofTheFullWorld = options_.world.empty() || options_.world == kLongWorld;
    // For player 7 and a table bag this reads residents/7/bag in the full or long world, and
    // w/residents/7/bag in another world w. A missing table or one of another type is no fault
    // here, since readTable() supplies the start.
    const auto table = readWorldTable(ofTheFullWorld ? own : options_.world + "/" + own);
    if (table && table->type == type)
        return table->bytes;
    return readTable(name, type);
}

bool Server::listen(const std::string& address)
{
    address_ = address;
    // Destroys the listeners that an earlier, partly taken address left behind.
    ports_.clear();
    const auto open = [this](int port, Service service, int serverId) {
        ports_.push_back({std::make_unique<Listener>(address_, port), service, serverId});
    };
    open(kUpdatePort, Service::Update, 0);
    open(kLoginPort, Service::Login, 0);
    for (const gm::ObjServerZone& zone : table<gm::rsp_login>("account/login").zonelist()) {
        for (const gm::ObjServer& server : zone.servers())
            open(server.port(), Service::Game, server.serverid());
    }
    // One port that cannot be opened rules out the whole address.
    return std::ranges::all_of(ports_, [](const Port& port) { return port.listener->isListening(); });
}

void Server::addAnswer(const std::string& type, Gate gate, Answer answer)
{
    Route& route = routes_[type];
    // The gate belongs to the type, not the answer: the latest registration sets it for all
    // answers of that type.
    route.gate = gate;
    route.answers.push_back(std::move(answer));
}

Gate Server::removeAnswers(const std::string& type)
{
    const auto route = routes_.extract(type);
    // A type without a route gives the default gate.
    return route ? route.mapped().gate : Gate::Game;
}

void Server::poll(int timeoutMilliseconds)
{
    if (timeoutMilliseconds > 0)
        waitForSockets(timeoutMilliseconds);
    acceptClients();
    // Works on a snapshot, so sessions that an answer adds wait for the next round, and serve()
    // skips those that an answer closed meanwhile.
    for (Session* session : sessions())
        serve(*session);
    for (Session* session : sessions())
        session->runTimers();
    // Compares whole seconds, so a poll that comes three seconds late ticks once, not three times.
    if (now() != lastTick_)
        tick();

    // The one place where sessions are destroyed; earlier in the round a pointer to one may still
    // be in use.
    sessions_.remove_if([](const Session& session) { return session.isClosed(); });
    for (Session& session : sessions_) {
        if (session.link())
            session.link()->flush();
    }
}

void Server::waitForSockets(int timeoutMilliseconds)
{
    std::vector<pollfd> sockets;
    for (const Port& port : ports_)
        sockets.push_back({.fd = port.listener->descriptor(), .events = POLLIN});
    for (const Session& session : sessions_) {
        if (const Link* link = session.link()) {
            // Asks for POLLOUT just while output waits, since a writable socket would otherwise
            // end each wait at once.
            const short events = link->hasOutput() ? POLLIN | POLLOUT : POLLIN;
            sockets.push_back({.fd = link->descriptor(), .events = events});
        }
    }
    ::poll(sockets.data(), sockets.size(), timeoutMilliseconds);
}

void Server::acceptClients()
{
    for (const Port& port : ports_) {
        while (std::unique_ptr<Link> link = port.listener->accept())
            sessions_.emplace_back(*this, port.service, port.serverId, std::move(link));
    }
}

void Server::serve(Session& session)
{
    Link* link = session.link();
    if (!link || session.isClosed())
        return;

    // What arrived before the connection ended is still served; the session closes after the loop.
    const bool connected = link->read();
    while (!session.isClosed()) {
        const std::optional<ClientPacket> packet = cutPacket(link->input());
        if (!packet)
            break;
        const auto requests = openPacket(*packet, keyFor(session, *packet));
        if (!requests) {
            engine::log("stand-in: closing the connection of user {}: wrong key, digest or framing", packet->userId);
            session.close();
            return;
        }
        for (const Envelope& request : *requests)
            receive(session, *packet, request);
    }
    if (!connected)
        session.close();
}

std::string Server::keyFor(Session& session, const ClientPacket& packet)
{
    if (packet.keyMode == KeyMode::Fixed)
        return options_.loginKey;
    // A plain packet needs no key.
    if (packet.keyMode != KeyMode::Session)
        return {};

    // A connection keeps the key that it began with, even when its account logs in again elsewhere.
    if (const Account* account = accounts_.find(packet.userId); account && session.userId_ == 0) {
        session.userId_ = account->userId;
        session.sessionKey_ = account->sessionKey;
    }
    // Another user's id on a bound connection gets an empty key, with which a session packet does
    // not open, so serve() closes the connection.
    return session.userId_ == packet.userId ? session.sessionKey_ : std::string();
}

void Server::receive(Session& session, const ClientPacket& packet, const Envelope& request)
{
    // Recorded before the gate is checked, so refused requests are in the journal too.
    if (options_.keepRequests)
        journal_.requests.push_back(request);

    const auto route = routes_.find(request.type);
    // A type without a route goes on to handle(), which reports it as unanswered.
    if (route != routes_.end() && !passes(route->second.gate, session.service(), packet))
        reportFault(request.type + " came to the wrong server or in the wrong key mode");
    else
        handle(session, request);
}

void Server::handle(Session& session, const Envelope& request)
{
    const auto found = routes_.find(request.type);
    if (found == routes_.end()) {
        reportUnanswered(request.type, "no feature takes it");
        return;
    }

    // A copy, since an answer may change the routes.
    const Route route = found->second;
    for (const Answer& answer : route.answers) {
        // Asked again before each answer, since the one before may have made the role leave.
        if (needsRole(route.gate) && !session.isPlaying()) {
            reportUnanswered(request.type, "no role has entered");
            return;
        }
        answer(session, request);
        unsaved_ = true;
    }
}

void Server::reportUnanswered(const std::string& type, std::string_view reason)
{
    engine::log("stand-in: cannot answer {}: {}", type, reason);
    // The log gets the line in any case; the journal grows just for those who asked for it.
    if (options_.keepRequests)
        journal_.unanswered.push_back(type);
}

void Server::reportFault(const std::string& text)
{
    engine::log("stand-in: {}", text);
    if (options_.keepRequests)
        journal_.faults.push_back(text);
}

void Server::tick()
{
    // Set first, so the second counts as ticked however long the actions take.
    lastTick_ = now();
    for (const auto& action : everySecond_)
        action(*this);
    save();
}

void Server::save()
{
    // Without a change the file is left alone, though tick() calls this every second.
    if (!unsaved_ || options_.saveFile.empty())
        return;
    unsaved_ = false;
    if (!saveState(options_.saveFile, accounts_, world_, options_.world))
        engine::log("stand-in: cannot write {}", options_.saveFile);
}

std::vector<Session*> Server::sessions()
{
    std::vector<Session*> open;
    for (Session& session : sessions_) {
        if (!session.isClosed())
            open.push_back(&session);
    }
    return open;
}

std::vector<Session*> Server::players()
{
    std::vector<Session*> playing = sessions();
    std::erase_if(playing, [](const Session* session) { return !session->isPlaying(); });
    return playing;
}

Session* Server::sessionOf(int playerId)
{
    for (Session* session : players()) {
        if (session->playerId() == playerId)
            return session;
    }
    return nullptr;
}

Session& Server::visit(Role& role)
{
    // The null link keeps the visitor out of waitForSockets() and serve(), while players() and
    // broadcast() include it.
    Session& session = sessions_.emplace_back(*this, Service::Game, role.serverId(), nullptr);
    session.enter(role);
    return session;
}

void Server::announceEntry(Session& session)
{
    for (const auto& action : onEnter_)
        action(session);
}

void Server::announceLeaving(Session& session)
{
    // Runs while the session still has its role, so the actions can change what is then saved.
    for (const auto& action : onLeave_)
        action(session);
    unsaved_ = true;
}

} // namespace sandbox
