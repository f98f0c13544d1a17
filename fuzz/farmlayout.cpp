// Whatever the farm's layout file may hold, through its reader.

#include "logic/farm/FarmLayout.h"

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
    const FarmLayout layout = FarmLayout::parse(text);
    require(layout.walkAreas.size() <= size && layout.transparentAreas.size() <= size);
    return 0;
}
