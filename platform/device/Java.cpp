/*
 * Holds the Java side in use and turns argument lists into text. Until setJava() installs a side,
 * and again after it is given null, java() falls back to the desktop one.
 */
#include "device/Java.h"

#include "device/DesktopJava.h"

#include <fmt/format.h>

namespace device {
namespace {

std::unique_ptr<JavaSide> currentSide;

struct Describe {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(const auto& value) const { return fmt::format("{}", value); }
};

} // namespace

std::string describe(const JavaArguments& arguments)
{
    std::vector<std::string> texts;
    for (const JavaValue& argument : arguments)
        texts.push_back(std::visit(Describe(), argument));
    return fmt::format("{}", fmt::join(texts, ", "));
}

JavaSide& java()
{
    static DesktopJava desktop;
    return currentSide ? *currentSide : desktop;
}

void setJava(std::unique_ptr<JavaSide> side)
{
    // This destroys the side held before, so references to it from java() end here.
    currentSide = std::move(side);
}

} // namespace device
