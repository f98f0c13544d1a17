/*
 * Encrypts a secret into a file of its own and gives back a handle that names the file. One master
 * key, kept in the same folder, yields two derived keys: one hashes the secret into the file's id,
 * the other encrypts it. Sealing makes the master key when no usable one is found, while opening
 * only reads it, since a new key could not open an old box. Files are written under a temporary
 * name and then renamed, so a reader meets either the old content or the new.
 */
#include "device/KeyStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>

namespace device {
namespace {

constexpr std::string_view kMark = "$sealed$";
constexpr std::size_t kIdBytes = 16;
constexpr char kKeyFile[] = "/key";
// The context has exactly the eight characters that libsodium wants, plus the terminator. It and
// the numbers in Purpose go into each derived key, so changing either makes stored handles
// impossible to open.
constexpr char kKeyContext[crypto_kdf_CONTEXTBYTES + 1] = "keystore";

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;
enum Purpose { kForNaming = 1, kForSealing = 2 };

unsigned char* bytes(std::string& text)
{
    return reinterpret_cast<unsigned char*>(text.data());
}

const unsigned char* bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string readAll(const std::string& path)
{
    // A file that cannot be read gives an empty text, which the length checks in `readMasterKey`
    // and `decrypt` then refuse.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The file is private from its first byte on.
bool writePrivately(const std::string& path, std::string_view content)
{
    // mkostemp fills in the X's. The temporary file lies beside its target because a rename works
    // only within one file system.
    std::string temporary = path + ".XXXXXX";
    const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool written = write(descriptor, content.data(), content.size()) == std::ssize(content);
    // `close` comes first so that the descriptor is released even after a short write. If any of
    // the three steps fails, the temporary file is removed.
    if (close(descriptor) == 0 && written && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    unlink(temporary.c_str());
    return false;
}

std::optional<std::string> readMasterKey(const std::string& folder)
{
    std::optional<std::string> key = readAll(folder + kKeyFile);
    // sodium_init gives 1 when it has already run, so only a negative result is a failure.
    if (sodium_init() < 0 || key->size() != crypto_kdf_KEYBYTES)
        key.reset();
    return key;
}

std::optional<std::string> makeMasterKey(const std::string& folder)
{
    if (sodium_init() < 0)
        return std::nullopt;
    std::string key(crypto_kdf_KEYBYTES, '\0');
    crypto_kdf_keygen(bytes(key));
    // The result is not needed: the folder may exist already, and if it could not be made, the
    // write below fails.
    mkdir(folder.c_str(), S_IRWXU);
    if (!writePrivately(folder + kKeyFile, key))
        return std::nullopt;
    return key;
}

Key deriveKey(std::string_view masterKey, Purpose purpose)
{
    Key key;
    crypto_kdf_derive_from_key(key.data(), key.size(), purpose, kKeyContext, bytes(masterKey));
    return key;
}

// Keyed, so that the id tells nothing to someone who has only the handle.
std::string idOf(std::string_view secret, const Key& key)
{
    // 16 bytes of hash become 32 digits, and the buffer has one more place for the terminator.
    unsigned char hash[kIdBytes];
    crypto_generichash(hash, sizeof hash, bytes(secret), secret.size(), key.data(), key.size());
    char hex[2 * kIdBytes + 1];
    return sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
}

// Accepts just what `idOf` produces. As `open` builds a path from this text, the test also keeps
// "/" and "." out of it.
bool isId(std::string_view text)
{
    return text.size() == 2 * kIdBytes && text.find_first_not_of("0123456789abcdef") == text.npos;
}

// A box is its nonce followed by the cipher text.
std::string encrypt(std::string_view secret, const Key& key)
{
    std::string box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + secret.size(), '\0');
    // The nonce is new each time, so sealing a secret again rewrites its file with different
    // bytes, though the id stays the same.
    randombytes_buf(box.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(bytes(box) + crypto_secretbox_NONCEBYTES, bytes(secret), secret.size(), bytes(box),
                          key.data());
    return box;
}

std::optional<std::string> decrypt(std::string_view box, const Key& key)
{
    // Without this check the subtraction below would wrap around. A box of exactly 40 bytes, 24 of
    // nonce and 16 of authentication code, holds an empty secret.
    if (box.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return std::nullopt;
    const std::string_view cipher = box.substr(crypto_secretbox_NONCEBYTES);
    std::string secret(cipher.size() - crypto_secretbox_MACBYTES, '\0');
    // The authentication code is verified here, so an altered box or another key gives nothing
    // rather than garbage.
    if (crypto_secretbox_open_easy(bytes(secret), bytes(cipher), cipher.size(), bytes(box), key.data()) != 0)
        return std::nullopt;
    return secret;
}

} // namespace

std::optional<std::string> KeyStore::seal(std::string_view secret) const
{
    std::optional<std::string> masterKey = readMasterKey(folder_);
    if (!masterKey)
        masterKey = makeMasterKey(folder_);
    if (!masterKey)
        return std::nullopt;

    const std::string id = idOf(secret, deriveKey(*masterKey, kForNaming));
    if (!writePrivately(folder_ + '/' + id, encrypt(secret, deriveKey(*masterKey, kForSealing))))
        return std::nullopt;
    return std::string(kMark) + id;
}

KeyStore::Result KeyStore::open(std::string_view handle) const
{
    // The order matters: `substr` is reached only when the mark is there, so its start cannot lie
    // past the end.
    if (!handle.starts_with(kMark) || !isId(handle.substr(kMark.size())))
        return {Status::NotSealed};

    const std::optional<std::string> masterKey = readMasterKey(folder_);
    if (!masterKey)
        return {Status::KeyGone};
    const std::string box = readAll(folder_ + '/' + std::string(handle.substr(kMark.size())));
    const std::optional<std::string> secret = decrypt(box, deriveKey(*masterKey, kForSealing));
    // A missing box file also ends here, because it was read as empty and `decrypt` refused it.
    return secret ? Result{Status::Opened, *secret} : Result{Status::KeyGone};
}

} // namespace device
