/*
 * Builds zip packages in memory, signs them with an Ed25519 key made for each publisher, and hands
 * package and signature to an HTTP server. Packing needs no key; signing uses the secret half,
 * whose public half is given out as hex text.
 */
#include "support/UpdatePublisher.h"

#include "support/HttpServer.h"

#include <fmt/format.h>
#include <sodium.h>
#include <zlib.h>

#include <stdexcept>

namespace {

constexpr std::size_t kZipVersion = 20;

// Lowest byte first: 300 in two bytes is 2c 01.
std::string littleEndian(std::size_t value, int bytes)
{
    std::string encoded;
    for (int index = 0; index < bytes; ++index)
        encoded += static_cast<char>(value >> (8 * index));
    return encoded;
}

std::string zeros(std::size_t count)
{
    return std::string(count, '\0');
}

// The fields that an entry's own header shares with its line in the directory.
std::string describe(const UpdatePublisher::Entry& entry)
{
    const auto checksum = crc32_z(0, reinterpret_cast<const Bytef*>(entry.content.data()), entry.content.size());
    // Two bytes each for flags, method, time and date. Method zero means stored, which is why the
    // one size serves as both the compressed and the uncompressed size below.
    const std::string flagsMethodAndTime = zeros(8);
    const std::string size = littleEndian(entry.content.size(), 4);
    return littleEndian(kZipVersion, 2) + flagsMethodAndTime + littleEndian(checksum, 4) + size + size +
           littleEndian(entry.name.size(), 2) + zeros(2);
}

} // namespace

UpdatePublisher::UpdatePublisher()
{
    // Only a negative result is a failure; a repeated call answers 1.
    if (sodium_init() < 0)
        throw std::runtime_error("sodium_init failed");
    std::array<unsigned char, crypto_sign_ed25519_PUBLICKEYBYTES> key{};
    crypto_sign_ed25519_keypair(key.data(), secretKey_.data());
    // Two hex digits for each byte, so 32 bytes become 64 characters.
    publicKey_ = fmt::format("{:02x}", fmt::join(key, ""));
}

std::string UpdatePublisher::pack(const std::vector<Entry>& entries)
{
    std::string files;
    std::string directory;
    for (const Entry& entry : entries) {
        // The directory line records where the entry's own header starts, so it has to be written
        // before `files` grows by this entry. The first entry gets offset 0.
        directory += "PK\1\2" + littleEndian(kZipVersion, 2) + describe(entry) + zeros(10) +
                     littleEndian(files.size(), 4) + entry.name;
        files += "PK\3\4" + describe(entry) + entry.name + entry.content;
    }
    const std::string count = littleEndian(entries.size(), 2);
    // The end record gives the directory's size and then its offset, which equals the length of
    // `files` because the directory follows directly.
    return files + directory + "PK\5\6" + zeros(4) + count + count + littleEndian(directory.size(), 4) +
           littleEndian(files.size(), 4) + zeros(2);
}

std::string UpdatePublisher::sign(const std::string& package) const
{
    // The signature is raw bytes, not hex, and covers the whole package, so changing any byte of
    // it calls for a new one.
    std::string signature = zeros(crypto_sign_ed25519_BYTES);
    crypto_sign_ed25519_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                                 reinterpret_cast<const unsigned char*>(package.data()), package.size(),
                                 secretKey_.data());
    return signature;
}

std::string UpdatePublisher::publish(HttpServer& server, const std::string& path, const std::string& package) const
{
    server.serve(path, package);
    server.serve(path + ".sig", sign(package));
    return server.url(path);
}
