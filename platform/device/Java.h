#pragma once

// The one seam to the application's Java side: a static method, named by class path, name and signature, which may be
// missing. The desktop's stand-in answers unless a Java VM has loaded the library. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace device {

struct JavaMethod {
    std::string classPath;
    std::string name;
    std::string signature;
};

// An argument or an answer. The first alternative stands for "void" and for a null String.
using JavaValue = std::variant<std::monostate, bool, int, std::string>;
using JavaArguments = std::vector<JavaValue>;

// For the log: "a, 2, true".
std::string describe(const JavaArguments& arguments);

// The JNI environment of the calling thread. Without one, `status` says why: a JNI code, or 0 when there is no VM.
struct JavaEnvironment {
    bool available = false;
    int status = 0;
    void* handle = nullptr;
};

class JavaSide {
public:
    virtual ~JavaSide() = default;

    virtual bool has(const JavaMethod& method) = 0;
    // Nothing when the method is missing.
    virtual std::optional<JavaValue> call(const JavaMethod& method, const JavaArguments& arguments) = 0;
    virtual JavaEnvironment environment() = 0;
};

JavaSide& java();

// Null brings the desktop's stand-in back.
void setJava(std::unique_ptr<JavaSide> side);

// The answer as a T; nothing for a missing method, a null String or an answer of another type.
template <class T>
std::optional<T> answerAs(const std::optional<JavaValue>& answer)
{
    const T* value = answer ? std::get_if<T>(&*answer) : nullptr;
    return value ? std::optional<T>(*value) : std::nullopt;
}

} // namespace device
