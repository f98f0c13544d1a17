#pragma once

// A small dictionary of texts kept in a property-list file. A missing key reads as the empty text, or as 0.

#include "engine/PropertyList.h"

#include <string>

class DictionaryFile {
public:
    // A file that is missing or unreadable gives an empty dictionary.
    explicit DictionaryFile(std::string path);

    const engine::PropertyList& operator[](std::string_view key) const { return values_[key]; }
    void setInt(const std::string& key, int value) { values_.set(key, engine::PropertyList(std::to_string(value))); }

    bool exists() const;
    void write() const { values_.savePath(path_); }

private:
    std::string path_;
    engine::PropertyList values_{engine::PropertyList::Dictionary{}};
};
