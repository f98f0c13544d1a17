/*
 * Carries messages to one client and runs the delayed actions of its role. Typed messages end in
 * sendAsItIs(), which wraps them, lengthens their lists if the server asks for it, and passes them
 * through sendEnvelope() to sendBytes(), where a closed or linkless session drops them. enter(),
 * leave() and close() switch the role and have the server announce it.
 */
#include "server/Session.h"

#include "engine/Log.h"
#include "gamebase/msg_comm.pb.h"
#include "net/Packet.h"
#include "proto/obj_player.pb.h"
#include "server/LongLists.h"
#include "server/Packets.h"
#include "server/Server.h"
#include "server/Sockets.h"

#include <algorithm>

namespace sandbox {
namespace {

// What a packet holds beside the header and the message's type.
constexpr std::size_t kMostBytesInAPacket = kMaxPacketSize - 64 * 1024;

// The message with its lists made `length` long, or as long as a packet holds, which a client refuses beyond.
std::string lengthened(const Envelope& envelope, int length)
{
    std::string bytes = lengthenLists(envelope.type, envelope.bytes, length);
    if (bytes.size() <= kMostBytesInAPacket)
        return bytes;
    while (bytes.size() > kMostBytesInAPacket && length > 1) {
        // The bytes grow with the length; a little less than the share that fits makes up for what does not.
        const double share = static_cast<double>(kMostBytesInAPacket) / static_cast<double>(bytes.size());
        // At twice the limit, a length of 100 becomes 47. The upper bound of length - 1 makes each
        // round shrink, so the loop ends.
        length = std::clamp(static_cast<int>(length * share * 0.95), 1, length - 1);
        bytes = lengthenLists(envelope.type, envelope.bytes, length);
    }
    engine::log("stand-in: {} goes with lists of {} entries, the most that a packet holds", envelope.type, length);
    return bytes;
}

} // namespace

Session::Session(Server& server, Service service, int serverId, std::unique_ptr<Link> link)
    : server_(server), service_(service), serverId_(serverId), link_(std::move(link))
{
}

Session::~Session() = default;

void Session::sendRole()
{
    // Needs a role that has entered.
    sendAsItIs(role_->record());
}

void Session::tip(std::string_view text)
{
    gm::rsp_commtip notice;
    notice.set_playerid(playerId());
    notice.set_tip(std::string(text));
    send(notice);
}

void Session::sendAsItIs(const Message& message)
{
    // Reports the fault but sends the message all the same.
    if (!message.IsInitialized())
        server_.reportFault(message.GetTypeName() + " lacks a required field, so the client will drop it");
    Envelope envelope = Envelope::of(message);
    if (server_.listLength() > 1)
        envelope.bytes = lengthened(envelope, server_.listLength());
    sendEnvelope(envelope);
}

int Session::lengthStamp(int stamp) const
{
    constexpr long long kRange = 1'000'000'000;
    const int length = server_.listLength();
    if (length <= 1)
        return stamp;
    // Stamp 5 gives 39599 at length 3 and 39600 at length 4. The product needs 64 bits, and adding
    // kRange brings the remainder of a negative stamp above zero, so the result lies from 1 to
    // kRange and is not 0, which sendTable() takes for no stamp.
    const long long mixed = (static_cast<long long>(stamp) * 7919 + length) % kRange;
    return static_cast<int>(1 + (mixed + kRange) % kRange);
}

void Session::sendEnvelope(const Envelope& envelope)
{
    sendBytes(plainPacket(userId_, envelope));
}

void Session::sendBytes(std::string_view bytes)
{
    if (link_ && !closed_)
        link_->write(bytes);
}

void Session::after(double seconds, std::function<void(Session&)> action)
{
    timers_.emplace(server_.clock() + seconds, std::move(action));
}

void Session::runTimers()
{
    const double now = server_.clock();
    // Extracting first lets the action add timers, or leave and clear them all, without destroying
    // itself while it runs.
    while (!timers_.empty() && timers_.begin()->first <= now)
        timers_.extract(timers_.begin()).mapped()(*this);
}

void Session::enter(Role& role)
{
    // Ends the former role's stay, with its timers, before the new one is set.
    leave();
    role_ = &role;
    userId_ = role.userId();
    server_.announceEntry(*this);
}

void Session::leave()
{
    if (!role_)
        return;
    // Comes before role_ is cleared, as the onLeave actions use the role; timers that they start
    // are cleared too.
    server_.announceLeaving(*this);
    role_ = nullptr;
    timers_.clear();
}

void Session::close()
{
    // Leaves before closed_ is set, so farewell messages still reach the link.
    leave();
    closed_ = true;
    if (link_)
        link_->close();
}

} // namespace sandbox
