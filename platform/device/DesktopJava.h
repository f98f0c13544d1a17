#pragma once

// The Java side as the desktop plays it: it answers from the settings and from SDL, reports the network as up, and
// only logs shares, installs and restarts. It never runs or loads a download.
//
// The class "desktop/Channel" stands in for a distribution channel. It has every method that the resource strings may
// name; "login" answers with the setting `channel_account` ("name|nickname") and "logout" with success.

#include "device/Java.h"

namespace device {

class DesktopJava : public JavaSide {
public:
    bool has(const JavaMethod& method) override;
    std::optional<JavaValue> call(const JavaMethod& method, const JavaArguments& arguments) override;
    JavaEnvironment environment() override { return {.available = true}; }
};

} // namespace device
