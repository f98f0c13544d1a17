/*
 * Puts a Side in the place of the Java side, which answers calls from the public maps of the
 * FakeJava that made it. The maps are read at each call, so a test may change them at any time.
 */
#include "support/FakeJava.h"

#include <fmt/format.h>

namespace {

class Side : public device::JavaSide {
public:
    explicit Side(FakeJava& script) : script_(script) {}

    bool has(const device::JavaMethod& method) override { return script_.answers.contains(method.name); }

    std::optional<device::JavaValue> call(const device::JavaMethod& method,
                                          const device::JavaArguments& arguments) override
    {
        // Taken before the check of answers, so resource strings need no entry there and are not
        // recorded.
        if (method.name == "getResourceString")
            return resourceString(std::get<std::string>(arguments.at(0)));
        if (!has(method))
            return std::nullopt;
        script_.calls.push_back(fmt::format("{}.{}({})", method.classPath, method.name, device::describe(arguments)));
        return script_.answers[method.name];
    }

    device::JavaEnvironment environment() override { return {.available = true}; }

private:
    device::JavaValue resourceString(const std::string& key) const
    {
        const auto found = script_.resourceStrings.find(key);
        // An unknown key gives an empty JavaValue, not an error.
        return found == script_.resourceStrings.end() ? device::JavaValue() : found->second;
    }

    FakeJava& script_;
};

} // namespace

FakeJava::FakeJava()
{
    device::setJava(std::make_unique<Side>(*this));
}

FakeJava::~FakeJava()
{
    // Side refers to this object, so it must not stay installed after it.
    device::setJava(nullptr);
}
