// Whatever a string table's file may hold, through its reader.

#include "gamebase/CCCommStr.h"

#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const CCCommStr::List entries = CCCommStr::parse(content);
    // Every entry takes at least its colon, one byte of text and its semicolon.
    require(entries.size() * 3 <= size + 1);
    std::size_t texts = 0;
    for (const CCCommString& entry : entries)
        texts += entry.text.size();
    require(texts <= size);
    return 0;
}
