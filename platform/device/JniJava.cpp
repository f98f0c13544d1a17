// The Java side reached through JNI. It takes over when a Java VM loads the library.

#include "device/Java.h"
#include "engine/Log.h"

#include <jni.h>

namespace device {
namespace {

// GetEnv and JNI_OnLoad share this value, so the environment asked for is of the version that the
// library declares to the VM.
constexpr jint kJniVersion = JNI_VERSION_1_4;

// Deletes every local reference made while it lives.
class LocalFrame {
public:
    // `pushed_` records whether the frame exists. Popping after a failed push would end a frame
    // that belongs to the caller.
    explicit LocalFrame(JNIEnv& env) : env_(env), pushed_(env.PushLocalFrame(kCapacity) == JNI_OK) {}
    ~LocalFrame()
    {
        if (pushed_)
            env_.PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    // Room the VM guarantees for the references of one call: the class, one for each text argument
    // and one for an object answer.
    static constexpr jint kCapacity = 16;

    JNIEnv& env_;
    bool pushed_;
};

// `owner` is a local reference, so this is valid only while the LocalFrame around the lookup
// lives.
struct StaticMethod {
    jclass owner;
    jmethodID id;
};

// No JNI call may be made while an exception is pending.
bool clearException(JNIEnv& env)
{
    if (!env.ExceptionCheck())
        return false;
    env.ExceptionClear();
    return true;
}

std::optional<StaticMethod> lookUp(JNIEnv& env, const JavaMethod& method)
{
    // A class or method that cannot be found leaves an exception pending. Clearing it turns that
    // into an empty result and lets the next JNI call be made.
    jclass owner = env.FindClass(method.classPath.c_str());
    if (clearException(env))
        return std::nullopt;
    jmethodID id = env.GetStaticMethodID(owner, method.name.c_str(), method.signature.c_str());
    if (clearException(env))
        return std::nullopt;
    return StaticMethod{owner, id};
}

// A monostate leaves the zeroed jvalue as it is, which Java sees as null. A text becomes a local
// reference, so the caller needs a LocalFrame that outlasts the call.
jvalue toJava(JNIEnv& env, const JavaValue& value)
{
    jvalue converted{};
    if (const auto* flag = std::get_if<bool>(&value))
        converted.z = *flag;
    else if (const auto* number = std::get_if<int>(&value))
        converted.i = *number;
    else if (const auto* text = std::get_if<std::string>(&value))
        converted.l = env.NewStringUTF(text->c_str());
    // When no string could be made, the argument stays null and the exception must go before the
    // next argument is converted.
    clearException(env);
    return converted;
}

JavaValue fromJava(JNIEnv& env, jstring string)
{
    const char* characters = string ? env.GetStringUTFChars(string, nullptr) : nullptr;
    if (!characters)
        return {};
    // The characters are lent by the VM, so they are copied before they are released. A null
    // string never gets here and gives an empty value.
    std::string text = characters;
    env.ReleaseStringUTFChars(string, characters);
    return text;
}

JavaValue invoke(JNIEnv& env, const StaticMethod& method, std::string_view signature, const jvalue* arguments)
{
    if (signature.ends_with(")V")) {
        env.CallStaticVoidMethodA(method.owner, method.id, arguments);
        return {};
    }
    if (signature.ends_with(")Z"))
        return env.CallStaticBooleanMethodA(method.owner, method.id, arguments) == JNI_TRUE;
    if (signature.ends_with(")I"))
        return env.CallStaticIntMethodA(method.owner, method.id, arguments);

    jobject answer = env.CallStaticObjectMethodA(method.owner, method.id, arguments);
    // Reading the string would be a JNI call under a pending exception. That exception stays for
    // `call` to clear and log.
    return env.ExceptionCheck() ? JavaValue{} : fromJava(env, static_cast<jstring>(answer));
}

class JniJava : public JavaSide {
public:
    explicit JniJava(JavaVM& vm) : vm_(vm) {}

    bool has(const JavaMethod& method) override
    {
        JNIEnv* env = threadEnv();
        if (!env)
            return false;
        const LocalFrame frame(*env);
        return lookUp(*env, method).has_value();
    }

    std::optional<JavaValue> call(const JavaMethod& method, const JavaArguments& arguments) override
    {
        JNIEnv* env = threadEnv();
        if (!env)
            return std::nullopt;
        // Made before the lookup, so that the class, the converted texts and the answer are
        // released together on return. The answer is a C++ copy by then.
        const LocalFrame frame(*env);
        const auto found = lookUp(*env, method);
        if (!found)
            return std::nullopt;

        std::vector<jvalue> converted;
        for (const JavaValue& argument : arguments)
            converted.push_back(toJava(*env, argument));

        JavaValue answer = invoke(*env, *found, method.signature, converted.data());
        if (clearException(*env)) {
            engine::log("[er] {}.{} threw an exception", method.classPath, method.name);
            // An engaged result holding nothing, because an empty optional would say that the
            // method is missing.
            return JavaValue{};
        }
        return answer;
    }

    JavaEnvironment environment() override
    {
        void* handle = nullptr;
        // GetEnv does not attach a thread. On one that the VM does not know, it gives an error
        // status and a null handle, which `has` and `call` treat as a missing method.
        const jint status = vm_.GetEnv(&handle, kJniVersion);
        return {.available = status == JNI_OK, .status = status, .handle = handle};
    }

private:
    JNIEnv* threadEnv() { return static_cast<JNIEnv*>(environment().handle); }

    JavaVM& vm_;
};

} // namespace
} // namespace device

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    device::setJava(std::make_unique<device::JniJava>(*vm));
    return device::kJniVersion;
}
