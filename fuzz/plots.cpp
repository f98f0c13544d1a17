// Whatever a plot file or a dialogue-only file may hold, through the readers of their statements and entries.

#include "Scene/plot/PlotScript.h"

#include <cmath>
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

    const std::vector<std::string> statements = plot::parseFile(text);
    require(statements.size() <= size);
    for (const std::string& statement : statements) {
        const plot::Statement parsed = plot::parseString(statement);
        require(parsed.arguments.size() <= plot::kMaxArguments);
        require(parsed.name.size() <= statement.size());
    }

    for (const plot::DialogueLine& line : plot::parseDialogueFile(text))
        require(line.textId.size() < size);
    require(!std::isnan(plot::getAttribute(text)));
    return 0;
}
