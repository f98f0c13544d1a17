#pragma once

// Why an update package could not be put in place.
enum class UpdateError {
    CreateFile = 1,
    Network = 2,
    // Not a zip archive, or not the publisher's.
    BadPackage = 4,
    OpenArchive = 5,
    ReadDirectory = 6,
    ReadEntryHeader = 7,
    CreateDirectory = 8,
    Uncompress = 9,
};
