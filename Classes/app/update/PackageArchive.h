#pragma once

// Unpacks a resource package, a zip archive, into a folder and never outside it. A file is written only into a
// directory that exists, or that the archive lists before it.

#include "app/update/UpdateError.h"

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

struct UnpackResult {
    std::optional<UpdateError> failure;
    // The names of the entries that were put in place.
    std::vector<std::string> entries;
};

// `folder` ends with a slash. A stop request ends the unpacking between two blocks, leaving no file cut short.
UnpackResult unpackArchive(const std::string& archivePath, const std::string& folder, std::stop_token stop = {});
