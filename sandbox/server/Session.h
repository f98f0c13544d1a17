#pragma once

// One client on the stand-in: who it is, and the way to send it messages.

#include "server/Fields.h"
#include "server/Role.h"

#include <string_view>

namespace sandbox {

class Link;
class Server;

enum class Service { Update, Login, Game };

class Session {
public:
    // A session without a link is a visitor, to which sending does nothing.
    Session(Server& server, Service service, int serverId, std::unique_ptr<Link> link);
    ~Session();

    Server& server() const { return server_; }
    Service service() const { return service_; }
    int serverId() const { return serverId_; }
    int userId() const { return userId_; }
    int playerId() const { return role_ ? role_->playerId() : 0; }

    // Always so while a request of the default gate is answered.
    bool isPlaying() const { return role_ != nullptr; }
    Role& role() const { return *role_; }

    // Lasts as long as the connection.
    template <class T>
    T& state()
    {
        return scratch_.get<T>();
    }

    // Fills in the user and player id where they are not set.
    template <class T>
    void send(T message)
    {
        fillIds(message);
        sendAsItIs(message);
    }

    // As send, but leaves the rows out when the request carries the table's stamp.
    // A table that has no stamp of its own gets one that follows its content.
    template <class Request, class Table>
    void sendTable([[maybe_unused]] const Request& request, Table table)
    {
        if constexpr (Stamped<Table>) {
            if (stampOf(table) == 0)
                setStamp(table, contentStamp(table));
            setStamp(table, lengthStamp(stampOf(table)));
        }
        fillIds(table);
        if constexpr (Stamped<Request> && Stamped<Table>) {
            if (stampOf(request) == stampOf(table))
                dropRows(table);
        }
        sendAsItIs(table);
    }

    // The whole role record, as after any change to it.
    void sendRole();
    // A floating tip.
    void tip(std::string_view text);
    // A message that lacks a required field is a fault of the stand-in. Its lists take the server's list length.
    void sendAsItIs(const Message& message);
    // These two check nothing.
    void sendEnvelope(const Envelope& envelope);
    void sendBytes(std::string_view bytes);

    // Runs the action once that much later, unless the role has left by then.
    void after(double seconds, std::function<void(Session&)> action);

    void enter(Role& role);
    void leave();
    void close();
    bool isClosed() const { return closed_; }
    Link* link() const { return link_.get(); }

private:
    friend class Server;

    template <class T>
    void fillIds(T& message) const
    {
        fillUserId(message, userId_);
        if (role_)
            fillPlayerId(message, role_->playerId());
    }

    void runTimers();
    // A table made long has a stamp of its length too, so that a client does not keep one of another length.
    int lengthStamp(int stamp) const;

    Server& server_;
    Service service_;
    int serverId_;
    std::unique_ptr<Link> link_;
    int userId_ = 0;
    std::string sessionKey_;
    Role* role_ = nullptr;
    bool closed_ = false;
    Scratch scratch_;
    std::multimap<double, std::function<void(Session&)>> timers_;
};

} // namespace sandbox
