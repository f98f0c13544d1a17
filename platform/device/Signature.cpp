/*
 * Decodes the public key from hexadecimal and lets libsodium verify the detached signature over
 * the content.
 */
#include "device/Signature.h"

#include <sodium.h>

#include <array>

namespace device {
namespace {

// The header states the size without including libsodium; this keeps the two in step.
static_assert(kSignatureSize == crypto_sign_ed25519_BYTES);

const unsigned char* bytesOf(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

} // namespace

bool isSignedBy(std::string_view publicKeyHex, std::string_view content, std::string_view signature)
{
    std::array<unsigned char, crypto_sign_ed25519_PUBLICKEYBYTES> key{};
    // The exact length ensures that the decoding below fills the whole key.
    if (publicKeyHex.size() != 2 * key.size() || signature.size() != kSignatureSize || sodium_init() < 0)
        return false;
    if (sodium_hex2bin(key.data(), key.size(), publicKeyHex.data(), publicKeyHex.size(), nullptr, nullptr, nullptr) !=
        0)
        return false;
    return crypto_sign_ed25519_verify_detached(bytesOf(signature), bytesOf(content), content.size(), key.data()) == 0;
}

} // namespace device
