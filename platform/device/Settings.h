#pragma once

// The installation's settings: what a packager or a user decides, such as server addresses and keys.
// The host fills them before launch, from "settings.conf" in the package and from its command line.

#include <optional>
#include <string>
#include <string_view>

namespace device::settings {

// The value that was set, else the key's default, else the empty text.
std::string get(std::string_view key);
int getInt(std::string_view key);
// The bytes of a setting that is written in hexadecimal digits.
std::string getBytes(std::string_view key);

// Each returns what is wrong, as one line for the user, or nothing when all is well.
std::optional<std::string> set(std::string_view key, std::string_view value);
// "KEY=VALUE".
std::optional<std::string> assign(std::string_view assignment);
// One assignment a line; empty lines and lines starting with "#" are skipped.
std::optional<std::string> assignAll(std::string_view text);

void reset();

} // namespace device::settings
