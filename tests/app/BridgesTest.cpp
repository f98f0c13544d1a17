/*
 * Checks the calls that the game makes to the platform and to a sales channel's own code, and the
 * answers that come back. With a FakeJava in place, calls get the answers it was given and are
 * recorded; without one, the desktop stands in and answers from the device settings. Answers from
 * a channel do not arrive inside the call but wait for the scheduler's next tick. Settings outlive
 * a single test, so the fixture resets them each time.
 */
#include "app/bridges/CCChargeHelper.h"
#include "app/bridges/CCUmeng.h"
#include "app/bridges/JavaBridges.h"
#include "device/ChannelSdk.h"
#include "device/Settings.h"
#include "engine/Scheduler.h"
#include "support/FakeJava.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Bridges : public testing::Test {
protected:
    // Without this, a channel or login setting from one test would still hold in the next.
    ~Bridges() override { device::settings::reset(); }

    CCChargeHelper::LoginResultCallback noteLogin()
    {
        return [this](int code, const char* text, void*) {
            // A null text is written out as "null", since formatting a null pointer as text is not
            // allowed.
            answers.push_back(fmt::format("{} {}", code, text ? text : "null"));
        };
    }

    LogCapture log;
    std::vector<std::string> answers;
};

TEST_F(Bridges, MissingMethodsAreLoggedAndAnswerNeutrally)
{
    // It is given no answers, so every method counts as missing.
    const FakeJava java;

    EXPECT_EQ(QvNativePhoneUtils::getSDCardPath(), "");
    EXPECT_FALSE(QvNativePhoneUtils::isNetWorkVaild());
    EXPECT_EQ(QvNativePhoneUtils::getApkVersion(), 1001);
    EXPECT_EQ(QvNativePhoneUtils::getClipboard(), std::nullopt);
    QvNativePhoneUtils::DeleteFolder();
    QvNativeShareBase::showShareDialog("a", "b", "c", "d");
    // This call leaves no line: seven calls are made, and exactly six lines are expected below.
    QvNativeWXUtil::shareUrl("a", nullptr, "c");

    EXPECT_THAT(
        log.lines(),
        ElementsAre("QvNative: getSDCardpath mothod not found!", "QvNative: is_NetWork_Available mothod not found!",
                    "QvNative: getApkVersion mothod not found!", "QvNative: getClipboard mothod not found!",
                    "QvNative: deleteDirectory mothod not found!", "wxin_c: showShareDialog mothod not found!"));
}

TEST_F(Bridges, TextsAreCutOrRefusedAtTheirLimits)
{
    FakeJava java;
    // The channel is cut from 200 characters to 127, and the version is read up to its first
    // non-digit. The share result is refused, not cut, when it does not fit: its 8 characters need
    // a size of 9, which leaves room for the terminator.
    java.answers = {{"getChannel", std::string(200, 'c')}, {"getApkVersion", "1005b"}, {"getShareResult", "12345678"}};

    EXPECT_EQ(QvNativePhoneUtils::getChannel(), std::string(127, 'c'));
    EXPECT_EQ(QvNativePhoneUtils::getApkVersion(), 1005);
    EXPECT_EQ(QvNativeWXUtil::getShareResult(8, true), std::nullopt);
    EXPECT_EQ(QvNativeWXUtil::getShareResult(9, true), "12345678");

    // An empty answer gives the same 1001 as a missing method.
    java.answers["getApkVersion"] = {};
    EXPECT_EQ(QvNativePhoneUtils::getApkVersion(), 1001);
}

TEST_F(Bridges, TheDesktopAnswersFromTheSettingsAndPlaysAChannel)
{
    auto& helper = *CCChargeHelper::getInst();
    EXPECT_EQ(QvNativePhoneUtils::getChannel(), "desktop");
    EXPECT_TRUE(QvNativePhoneUtils::isNetWorkVaild());
    EXPECT_EQ(helper.get3rdSoundStatus(), -1);

    device::settings::assignAll("app_id=12\nchannel_account=ann|Annie\n"
                                "resource.login_3rdaccount_class_name=desktop/Channel");
    helper.init();
    EXPECT_EQ(helper.getAppId(), 12);
    EXPECT_FALSE(helper.needLogin3rdAccont()) << "a class alone is no feature";

    // Only the class and the method together make a login that can be called.
    device::settings::set("resource.login_3rdaccount_method_name", "login");
    helper.login3rdAccount(helper.needLogin3rdAccont().value(), noteLogin());
    // Nothing has been answered yet, so a caller must not expect the result when the call returns.
    EXPECT_THAT(answers, IsEmpty());
    engine::scheduler().tick(0);
    EXPECT_THAT(answers, ElementsAre("0 ann|Annie"));
}

TEST_F(Bridges, ChannelAnswersBecomeCodes)
{
    FakeJava java;
    java.answers = {{"in", {}}, {"out", {}}};
    auto& helper = *CCChargeHelper::getInst();

    helper.login3rdAccount({"Channel", "in"}, noteLogin(), nullptr, 1);
    // The login callback takes several answers: "2" stays 2, an empty message becomes 1, and "-1"
    // becomes -3. The one with flag 1 concerns logging out and is dropped, because no logout has
    // been asked for yet.
    device::postChannelMessage({.wparam = "2", .lparam = "x"});
    device::postChannelMessage({});
    device::postChannelMessage({.flag = 1, .wparam = "0"});
    device::postChannelMessage({.wparam = "-1"});
    engine::scheduler().tick(0);

    helper.logout3rdAccount({"Channel", "out"},
                            [&](int code, void*) { answers.push_back(fmt::format("out {}", code)); });
    device::postChannelMessage({.flag = 1, .wparam = "0"});
    engine::scheduler().tick(0);

    EXPECT_THAT(java.calls, ElementsAre("Channel.in(1)", "Channel.out()"));
    EXPECT_THAT(answers, ElementsAre("2 x", "1 null", "-3 null", "out 0"));
}

TEST_F(Bridges, OneChannelHearsOfServerOneOnly)
{
    const ChannelRoleData role{"7_9", "Ann", "30", 42, "East"};
    device::settings::set("channel", "onlyone_17");
    CCChargeHelper::getInst()->on3rdSubmitExtendData({"C", "m"}, role);
    // The setting matches although the channel has "_17" after the name. From here on server 42 is
    // reported as 1, while the server's name stays.
    device::settings::set("single_server_channel", "onlyone");
    CCChargeHelper::getInst()->on3rdSubmitExtendData({"C", "m"}, role);

    EXPECT_THAT(log.lines(), ElementsAre(R"(Role report for C.m: 7_9 "Ann", level 30, server 42 "East")",
                                         R"(Role report for C.m: 7_9 "Ann", level 30, server 1 "East")"));
}

TEST_F(Bridges, AnEventCarriesItsAttributesInKeyOrder)
{
    CCUmeng::Attributes attributes;
    // A count of 0 goes out as 1.
    CCUmeng::setAttrTeamPlayerCnt(attributes, 0);
    CCUmeng::setAttrArticleId(attributes, 5);
    // Setting an attribute again replaces its value, so only 6 is sent. It comes before the player
    // count, though that was set first.
    CCUmeng::setAttrArticleId(attributes, 6);
    CCUmeng::event("vxev_bless", attributes, 200);

    EXPECT_EQ(device::analyticsJournal().back(), "event vxev_bless acticle_id=6 player_cnt=1 #200");
    EXPECT_EQ(log.count("key = player_cnt, value = 1"), 1);
}

} // namespace
