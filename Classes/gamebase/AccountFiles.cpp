/*
 * Converts accounts between memory and the contents of two files: a single fixed-size binary
 * record, and a text list whose fields each end in a semicolon. Both writers pass passwords
 * through sealPassword() and both readers through openPassword(), so the two formats treat them
 * alike. Reading and writing the files themselves is left to the caller.
 */
#include "gamebase/AccountFiles.h"

#include "device/KeyStore.h"
#include "gamebase/Text.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>

namespace {

constexpr char kFieldEnd = ';';

// Copied to and from the file byte for byte, so the order, types and sizes of the members are the
// file format.
struct StoredRecord {
    std::int32_t userId;
    char userName[64];
    char password[64];
    std::int32_t lastServerId;
    float volume;
};
// 4 + 64 + 64 + 4 + 4 = 140, which leaves no room for padding between the members.
static_assert(sizeof(StoredRecord) == 140 && std::endian::native == std::endian::little);

template <std::size_t Size>
std::string_view textOf(const char (&field)[Size])
{
    // A text that fills its whole field has no terminating zero, so the search must stop at the
    // field's size.
    return {field, strnlen(field, Size)};
}

std::string openPassword(std::string_view field, const device::KeyStore& keys)
{
    const auto [status, secret] = keys.open(field);
    // Earlier versions wrote the password itself.
    return status == device::KeyStore::Status::NotSealed ? std::string(field) : secret;
}

std::optional<std::string> sealPassword(const std::string& password, const device::KeyStore& keys)
{
    // An empty password is stored as it is, so an empty optional can only mean that sealing
    // failed.
    return password.empty() ? password : keys.seal(password);
}

std::optional<std::string_view> takeField(std::string_view& text)
{
    // "7;bob;" gives "7" and leaves "bob;". Without a terminator the text stays untouched, so
    // later calls on it give nothing too.
    const std::size_t end = text.find(kFieldEnd);
    if (end == text.npos)
        return std::nullopt;
    const std::string_view field = text.substr(0, end);
    text.remove_prefix(end + 1);
    return field;
}

// The login server takes the user id for a name, so a name that would break the list is replaced by it.
std::string listedName(const GameAccount& account)
{
    const std::string& name = account.getUserName();
    return name.find(kFieldEnd) == name.npos ? name : std::to_string(account.getUserId());
}

} // namespace

std::optional<AccountRecord> parseAccountRecord(std::string_view bytes, const device::KeyStore& keys)
{
    StoredRecord stored;
    if (bytes.size() < sizeof stored)
        return std::nullopt;
    std::memcpy(&stored, bytes.data(), sizeof stored);

    AccountRecord record{.volume = stored.volume};
    record.account.setUserId(stored.userId);
    record.account.setUserName(textOf(stored.userName));
    record.account.setPassword(openPassword(textOf(stored.password), keys));
    record.account.setLastSerId(stored.lastServerId);
    return record;
}

std::optional<std::string> formatAccountRecord(const AccountRecord& record, const device::KeyStore& keys)
{
    const GameAccount& account = record.account;
    const std::optional<std::string> password = sealPassword(account.getPassword(), keys);
    if (!password)
        return std::nullopt;

    // Members not named here are zeroed, so a user name of at most 63 bytes keeps a terminating
    // zero.
    StoredRecord stored{.userId = account.getUserId(), .lastServerId = account.getLastSerId(), .volume = record.volume};
    account.getUserName().copy(stored.userName, GameAccount::kMaxTextBytes);
    password->copy(stored.password, GameAccount::kMaxTextBytes);
    return std::string(reinterpret_cast<const char*>(&stored), sizeof stored);
}

std::deque<GameAccount> parseAccountList(std::string_view text, const device::KeyStore& keys)
{
    std::deque<GameAccount> accounts;
    const int count = leadingInt(takeField(text).value_or(""));
    // The announced count is only an upper limit; zero or less gives an empty list.
    while (std::ssize(accounts) < count) {
        const auto userId = takeField(text);
        const auto name = takeField(text);
        const auto password = takeField(text);
        const auto lastServerId = takeField(text);
        // Once one field is missing, those after it are too, so testing the last covers all four.
        if (!lastServerId)
            break;

        GameAccount& account = accounts.emplace_back();
        account.setUserId(leadingInt(*userId));
        account.setUserName(*name);
        account.setPassword(openPassword(*password, keys));
        account.setLastSerId(leadingInt(*lastServerId));
    }
    return accounts;
}

std::optional<std::string> formatAccountList(const std::deque<GameAccount>& accounts, const device::KeyStore& keys)
{
    std::string text = fmt::format("{};", accounts.size());
    for (const GameAccount& account : accounts) {
        const std::optional<std::string> password = sealPassword(account.getPassword(), keys);
        // A single failure gives up the whole list, so no partial list is returned.
        if (!password)
            return std::nullopt;
        text +=
            fmt::format("{};{};{};{};", account.getUserId(), listedName(account), *password, account.getLastSerId());
    }
    return text;
}
