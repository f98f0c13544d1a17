#pragma once

// Checks that content comes from its publisher: an Ed25519 signature of the whole of it. Safe from any thread.

#include <cstddef>
#include <string_view>

namespace device {

constexpr std::size_t kSignatureSize = 64;

// False also for a key that is not 64 hexadecimal digits, and for a signature that is not 64 raw bytes.
bool isSignedBy(std::string_view publicKeyHex, std::string_view content, std::string_view signature);

} // namespace device
