#pragma once

// Takes the place of the Java side while it lives. Only the methods given an answer exist, whatever their class.

#include "device/Java.h"

#include <map>
#include <string>
#include <vector>

class FakeJava {
public:
    FakeJava();
    ~FakeJava();
    FakeJava(const FakeJava&) = delete;
    FakeJava& operator=(const FakeJava&) = delete;

    // By method name.
    std::map<std::string, device::JavaValue> answers;
    // What getResourceString answers, by key.
    std::map<std::string, std::string> resourceStrings;
    // The calls made, other than for resource strings, as "class.method(a, b)".
    std::vector<std::string> calls;
};
