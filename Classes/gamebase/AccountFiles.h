#pragma once

// The contents of the two account files. Passwords are in the clear here and sealed there.

#include "gamebase/GameAccount.h"

#include <deque>
#include <optional>

namespace device {
class KeyStore;
}

// What "account.dat" holds.
struct AccountRecord {
    GameAccount account;
    float volume = 1.0F;
};

// Nothing when the bytes are too few.
std::optional<AccountRecord> parseAccountRecord(std::string_view bytes, const device::KeyStore& keys);
// Gives the complete entries only.
std::deque<GameAccount> parseAccountList(std::string_view text, const device::KeyStore& keys);

// Both give nothing when a password cannot be sealed.
std::optional<std::string> formatAccountRecord(const AccountRecord& record, const device::KeyStore& keys);
std::optional<std::string> formatAccountList(const std::deque<GameAccount>& accounts, const device::KeyStore& keys);
