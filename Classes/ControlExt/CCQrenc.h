#pragma once

// Writes a text as a QR code picture, for another phone to scan.

#include <string>

class CCQrenc {
public:
    // False, with the reason on the standard error channel, when the text is too long or the file cannot be written.
    bool VXQrencMain(const std::string& text, const std::string& pngPath) const;
};
