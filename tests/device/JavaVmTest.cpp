// Loads the library into a real Java VM that checks every JNI call, and goes through every signature. The Java side
// is tests/device/java. A process can have only one VM and cannot shed it, so the work is done in a child.

#include "app/GameApp.h"
#include "app/bridges/CCChargeHelper.h"
#include "app/bridges/JavaBridges.h"
#include "device/Java.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <dlfcn.h>
#include <jni.h>
#include <unistd.h>

#include <thread>

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

namespace {

// The constructor starts the process's VM, and env_ belongs to the thread that did so: JNI gives
// each thread its own JNIEnv, so run() must stay on that thread. Nothing destroys the VM; it lasts
// until the process exits.
class JavaVm {
public:
    JavaVm()
    {
        // JavaVMOption holds plain char pointers. These strings therefore have to be named,
        // writable and alive until the VM has been created.
        std::string classPath = "-Djava.class.path=" + EngineTest::executableFolder() + "test_java.jar";
        std::string check = "-Xcheck:jni";
        std::string interpret = "-Xint";
        // The VM's own messages normally go to standard output, while an exit test matches its
        // pattern against standard error only. Without this option the check for WARNING at the
        // end would see none of them.
        std::string toStderr = "-XX:+DisplayVMOutputToStderr";
        JavaVMOption options[] = {{classPath.data()}, {check.data()}, {interpret.data()}, {toStderr.data()}};
        JavaVMInitArgs arguments{.version = JNI_VERSION_1_8, .nOptions = std::size(options), .options = options};

        // Opened here and not linked, to keep the VM out of every other test.
        void* library = dlopen((EngineTest::executableFolder() + "libjvm.so").c_str(), RTLD_NOW);
        const auto create = library ? dlsym(library, "JNI_CreateJavaVM") : nullptr;
        JavaVM* vm = nullptr;
        // JNI_CreateJavaVM returns 0 on success, so a nonzero result counts as a failure just like
        // a missing library or symbol. The decltype takes the function's type from jni.h without
        // linking to it. Success also attaches this thread and fills env_.
        if (!create ||
            reinterpret_cast<decltype(&JNI_CreateJavaVM)>(create)(&vm, reinterpret_cast<void**>(&env_), &arguments))
            throw std::runtime_error("no Java VM");

        const std::string game = EngineTest::executableFolder() + "libvxgame.so";
        run("probe/Calls", "load", "(Ljava/lang/String;)V", env_->NewStringUTF(game.c_str()));
    }

    // The signature has to match the arguments by hand, since JNI's variadic call takes them
    // unchecked by the compiler.
    void run(const char* className, const char* name, const char* signature, auto... arguments)
    {
        jclass owner = env_->FindClass(className);
        env_->CallStaticVoidMethod(owner, env_->GetStaticMethodID(owner, name, signature), arguments...);
        // With an exception pending hardly any JNI call is allowed. ExceptionDescribe prints it
        // and clears it as well, so the later steps can still run.
        if (env_->ExceptionCheck()) {
            env_->ExceptionDescribe();
            ADD_FAILURE() << name << " threw";
        }
    }

    // Taking the record also empties it, so each step sees only its own calls. The question goes
    // through the bridge and not through env_; if that fails, "no answer" matches none of the
    // expected lists.
    static std::string takeCalls()
    {
        return device::answerAs<std::string>(device::java().call({"probe/Calls", "take", "()Ljava/lang/String;"}, {}))
            .value_or("no answer");
    }

private:
    JNIEnv* env_ = nullptr;
};

void askThePhone()
{
    using Phone = QvNativePhoneUtils;
    const LogCapture log;

    EXPECT_EQ(Phone::getImsi(5), "46000");
    EXPECT_EQ(Phone::getImei(), "");
    // An ICCID getter that throws and an APK key getter that is not found both end as an empty
    // string with one log line each. The empty IMEI logs nothing, as the exact list below shows.
    EXPECT_EQ(Phone::getIccid(), "");
    EXPECT_EQ(Phone::getApkKey(), "");
    EXPECT_EQ(Phone::getMacAddress(), "02:00:00:00:00:01");
    EXPECT_EQ(Phone::getOtherChannel(), "tx01");
    EXPECT_TRUE(Phone::isNetWorkVaild());
    EXPECT_EQ(Phone::getApkVersion(), 1005);
    EXPECT_EQ(Phone::getClipboard(), "礼包");
    EXPECT_EQ(Phone::getSDPath(), "/sd");
    EXPECT_EQ(Phone::getSDCardPath(), "/sdcard");
    Phone::installApk();
    Phone::DeleteFolder();
    EXPECT_EQ(JavaVm::takeCalls(), "installApk[] DeleteFolder[]");
    EXPECT_THAT(log.lines(), testing::ElementsAre("[er] com/qv/util/QvNativeHelper.getIccid threw an exception",
                                                  "QvNative: getApkKey mothod not found!"));

    // The VM warns when local references pile up.
    for (int call = 0; call < 200; ++call)
        EXPECT_EQ(Phone::getChannel(), "store");
}

void share()
{
    QvNativeWXUtil::shareText("礼", "b");
    QvNativeWXUtil::shareMulti("a", "b");
    QvNativeWXUtil::shareUrl("a", "b", "c");
    QvNativeWXUtil::shareImage("a", "b", "c");
    QvNativeWXUtil::shareSrceenShot("a", "b", "c");
    QvNativeQQUtil::shareImageQQ("a", "b", "c", "d");
    QvNativeQQUtil::shareImageQZone("a", "b", "c", "d");
    QvNativeShareBase::showShareDialog("a", "b", "c", "d");
    EXPECT_EQ(JavaVm::takeCalls(), "text[礼, b] multi[a, b] url[a, b, c] image[a, b, c] shot[a, b, c] "
                                   "qq[a, b, c, d] zone[a, b, c, d] dialog[a, b, c, d]");
    EXPECT_EQ(QvNativeWXUtil::getShareResult(64, true), "flag 1");
    EXPECT_EQ(QvNativeWXUtil::getWxinApiKey(), "key");
}

// Each overload must find a Java method of its own shape: without a number the record says
// login[], with 1 it says login[1]. The logout names a class that does not exist, so it has to
// pass without leaving a record.
void useTheChannel()
{
    auto& helper = *CCChargeHelper::getInst();
    EXPECT_EQ(helper.getChannelID(), "store-sdk");
    EXPECT_EQ(helper.getAppId(), 7);
    EXPECT_EQ(helper.get3rdSoundStatus(), 3);
    EXPECT_FALSE(helper.needLogout3rdAccont());

    const ChannelFeature login = helper.needLogin3rdAccont().value();
    helper.login3rdAccount(login, nullptr);
    helper.login3rdAccount(login, nullptr, nullptr, 1);
    helper.logout3rdAccount({"no/such/Class", "logout"}, nullptr);
    helper.restartApplication();
    EXPECT_EQ(JavaVm::takeCalls(), "login[] login[1] restartApp[]");

    EXPECT_EQ(helper.on3rdSubmitExtendData(login, {}), 0);
    // A new thread is not attached to the VM and has no JNIEnv, hence JNI_EDETACHED where the main
    // thread got 0. The immediate join keeps the captured references valid.
    std::thread([&] { EXPECT_EQ(helper.on3rdSubmitExtendData(login, {}), JNI_EDETACHED); }).join();
}

void breakTheNetwork(JavaVm& vm)
{
    const LogCapture log;
    // No GameApp exists yet, so this call must come back without a notice. The same call gives
    // exactly one notice once the app is there.
    vm.run("com/vxtb/handler/GameHandler", "breakNetwork", "()V");
    EXPECT_EQ(log.count("NetWork break Notify"), 0);

    // Left standing, as its end would write to the Java side's SD card.
    static GameApp app;
    vm.run("com/vxtb/handler/GameHandler", "breakNetwork", "()V");
    EXPECT_EQ(log.count("NetWork break Notify"), 1);
}

// The VM has to come first, as every later step calls into it. The network step comes last because
// the GameApp that it creates stays.
[[noreturn]] void goThroughEverySignature()
{
    JavaVm vm;
    askThePhone();
    share();
    useTheChannel();
    breakTheNetwork(vm);

    // A child's failures are not printed by themselves.
    const auto& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int index = 0; index < result.total_part_count(); ++index)
        std::cerr << result.GetTestPartResult(index);
    // Unlike exit, _exit runs no static destructors, so the static GameApp is never torn down.
    // Nothing printed above is lost, as std::cerr is not buffered.
    _exit(result.Failed() ? 1 : 0);
}

TEST(JavaVmDeathTest, EverySignaturePassesTheChecksOfARealVm)
{
#ifdef __SANITIZE_THREAD__
    GTEST_SKIP() << "a Java VM does not run under the thread sanitizer";
#endif
    // In this style the child starts the test program afresh instead of going on from a bare fork,
    // so the VM comes up in a clean process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Both halves are needed: failed expectations change the exit code, while a warning from the
    // JNI checker only shows in the output.
    EXPECT_EXIT(goThroughEverySignature(), testing::ExitedWithCode(0),
                AllOf(Not(HasSubstr("WARNING")), Not(HasSubstr("FATAL"))));
}

} // namespace
