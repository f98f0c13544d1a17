#pragma once

// The string table: twelve numbered lists of texts read from the files under "str/". Most code wants text() of Text.h.

#include "gamebase/Singleton.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CCCommString {
    int id = 0; // as written in the file; look-up goes by position
    std::string text;

    void setString(std::string_view value) { text = value; }
};

class CCCommStr : public Singleton<CCCommStr> {
public:
    using List = std::vector<CCCommString>;
    static constexpr int kTableCount = 12;

    CCCommStr() { init(); }

    static CCCommStr* getCommStr() { return getInstance(); }
    static void removeCommStr() { removeSelf(); }

    // Entry number `id`, counted from 1 (0 gives the first as well); empty when there is none.
    const std::string& getStr(int id, int table = 0) const;
    const List* getArray(int table) const;
    int getStrCount(int table) const;

    // Appends the file's entries to `list`; without a list they replace those of `table`.
    void InitByType(int table, const std::string& fileName, List* list = nullptr);

    // Entries are written as "id:text;".
    static List parse(std::string_view content);

private:
    void init();

    std::array<std::optional<List>, kTableCount> tables_;
};
