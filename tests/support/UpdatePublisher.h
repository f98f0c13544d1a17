#pragma once

// Plays the publisher of resource packages: packs files, and signs and serves the package.

#include <array>
#include <string>
#include <vector>

class HttpServer;

class UpdatePublisher {
public:
    // A name that ends with a slash is a directory, and has to come before its files.
    struct Entry {
        std::string name;
        std::string content;
    };

    // Has a new key pair.
    UpdatePublisher();

    // The value for the setting `update_key`.
    const std::string& publicKey() const { return publicKey_; }

    // A zip archive whose entries are stored uncompressed.
    static std::string pack(const std::vector<Entry>& entries);
    std::string sign(const std::string& package) const;
    // Serves the package with its signature beside it, and answers its URL.
    std::string publish(HttpServer& server, const std::string& path, const std::string& package) const;

private:
    std::array<unsigned char, 64> secretKey_{};
    std::string publicKey_;
};
