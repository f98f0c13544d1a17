/*
 * Turns accounts, roles and changed tables into one protobuf message and back. The store()
 * overloads each fill one part of a saved::State, restore() hands saved tables to a Tables, and
 * loadState() and saveState() run them over the whole state. A load fills the objects that the
 * caller passes in, so it belongs before any play.
 */
#include "server/SaveFile.h"

#include "proto/obj_player.pb.h"
#include "server/Accounts.h"
#include "server/save.pb.h"

#include <cstdio>
#include <fstream>

namespace sandbox {
namespace {

using SavedTables = google::protobuf::RepeatedPtrField<saved::Table>;

// A name that occurs twice keeps its later entry.
void restore(Tables& tables, const SavedTables& saved)
{
    Tables::Changes changes;
    for (const saved::Table& table : saved)
        changes[table.name()] = {table.type(), table.content()};
    tables.restore(std::move(changes));
}

void store(const Tables& tables, SavedTables& saved)
{
    for (const auto& [name, envelope] : tables.changes()) {
        saved::Table& table = *saved.Add();
        table.set_name(name);
        table.set_type(envelope.type);
        table.set_content(envelope.bytes);
    }
}

void store(const Account& account, saved::Account& saved)
{
    saved.set_user_id(account.userId);
    saved.set_name(account.name);
    saved.set_password_hash(account.passwordHash);
    saved.set_of_channel(account.ofChannel);
    saved.set_last_server_id(account.lastServerId);
}

// Takes a mutable role because tables() would otherwise give no access to a const one.
void store(Role& role, saved::Role& saved)
{
    saved.set_server_id(role.serverId());
    // The partial form serializes a record even when required fields are unset.
    saved.set_record(role.record().SerializePartialAsString());
    store(role.tables(), *saved.mutable_tables());
}

} // namespace

bool loadState(const std::string& path, Accounts& accounts, Tables& world, std::string& worldName)
{
    std::ifstream file(path, std::ios::binary);
    // worldName stays as the caller set it, so a first run passes the caller's comparison of
    // worlds.
    if (!file)
        return true;
    saved::State state;
    // Parsing comes before any change, so a failure leaves accounts, tables and name untouched.
    if (!state.ParseFromIstream(&file))
        return false;

    for (const saved::Account& account : state.accounts()) {
        accounts.all().push_back({.userId = account.user_id(),
                                  .name = account.name(),
                                  .passwordHash = account.password_hash(),
                                  .ofChannel = account.of_channel(),
                                  .lastServerId = account.last_server_id()});
    }
    for (const saved::Role& role : state.roles()) {
        const auto record = Envelope{.bytes = role.record()}.open<vx::ObjPlayer>();
        restore(accounts.addRole(role.server_id(), record).tables(), role.tables());
    }
    accounts.setNextPlayerId(state.next_player_id());
    restore(world, state.tables());
    worldName = state.world();
    return true;
}

bool saveState(const std::string& path, Accounts& accounts, const Tables& world, const std::string& worldName)
{
    saved::State state;
    for (const Account& account : accounts.all())
        store(account, *state.add_accounts());
    for (Role& role : accounts.roles()) {
        // The residents have no account, and come afresh from the world at every start.
        if (accounts.find(role.userId()))
            store(role, *state.add_roles());
    }
    state.set_next_player_id(accounts.nextPlayerId());
    store(world, *state.mutable_tables());
    if (!worldName.empty())
        state.set_world(worldName);

    // Writing beside the old file and renaming at the end keeps the old one whole when writing
    // fails.
    const std::string temporary = path + ".tmp";
    std::ofstream file(temporary, std::ios::binary);
    state.SerializeToOstream(&file);
    // Closing flushes the buffer, so good() below also sees an error in that last write.
    file.close();
    return file.good() && std::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace sandbox
