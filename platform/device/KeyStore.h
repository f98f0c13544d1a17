#pragma once

// Keeps short secrets encrypted in a folder that the user alone can read, under a key that never leaves it.
// What a caller stores in place of a secret is a marked handle: short, printable and without punctuation but "$".

#include <optional>
#include <string>
#include <string_view>

namespace device {

class KeyStore {
public:
    enum class Status {
        Opened,
        NotSealed, // the text is no handle
        KeyGone,   // it is one, but this store cannot open it
    };

    struct Result {
        Status status;
        std::string secret;
    };

    explicit KeyStore(std::string folder) : folder_(std::move(folder)) {}

    // The same secret gives the same handle. Nothing when the store cannot be written.
    std::optional<std::string> seal(std::string_view secret) const;
    Result open(std::string_view handle) const;

private:
    std::string folder_;
};

} // namespace device
