// Whatever an effect script or an effect list may hold, through their readers.

#include "fight/FightEffectScript.h"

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
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto elements = parseFightEffectScript(text)) {
        require(!elements->empty());
        std::size_t sounds = 0;
        for (const FightEffectElement& element : *elements) {
            require(element.name.size() <= size && element.animation.size() <= size);
            sounds += element.sounds.size();
        }
        // The sum is bounded, not each element's count, so sounds repeated across elements would
        // show.
        require(sounds <= size);
    }

    // The odd start value shows whether the reader sets the count: left at -7 beside a filled
    // list, it would turn into a huge size_t and fail the comparison.
    int count = -7;
    const std::vector<confData> entries = parseFightEffectList(text, count, 330101, 4);
    // One-byte entries parted by one byte still fit: 5 bytes allow 5 / 2 + 1 = 3.
    require(entries.size() <= size / 2 + 1);
    require(entries.empty() || static_cast<std::size_t>(count) == entries.size());
    for (const confData& entry : entries)
        require(entry.skillId == 330101 && entry.ownerIndex == 4);
    return 0;
}
