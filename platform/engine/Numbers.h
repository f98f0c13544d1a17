#pragma once

// Reading numbers out of texts that come from outside: settings, answers of the phone, tables.

#include <string_view>

namespace engine {

// The decimal number that `text` begins with, after white space and a sign; 0 without one. Saturates.
int leadingInt(std::string_view text);

} // namespace engine
