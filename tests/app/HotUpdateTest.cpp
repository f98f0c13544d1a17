/*
 * Runs the update layer against a local HTTP server and a scripted answer to the update request,
 * from the first question to the installed package or the closing dialog. A test first sets the
 * answer with announce or offer, then opens the layer and lets frames pass. The layer is held by a
 * weak reference, so its disappearance is how a test sees that the update is over. What remains is
 * checked in the files, the saved finish keys, the log and the requests the server received.
 */
#include "app/update/CCUpdataLayer.h"

#include "device/Analytics.h"
#include "device/Settings.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/ProgressBar.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameSetConf.h"
#include "gamebase/GameVersion.h"
#include "gamebase/VXGameMgr.h"
#include "proto/msg_update.pb.h"
#include "support/GameTest.h"
#include "support/HttpServer.h"
#include "support/LogCapture.h"
#include "support/UpdatePublisher.h"

#include <gmock/gmock.h>

namespace files = engine::files;
using testing::ElementsAre;

namespace {

constexpr int kApplicationPackage = 1;
constexpr int kResourcePackage = 2;

std::string versionFile(int version)
{
    return fmt::format("<plist><dict><key>res-version</key><string>{}</string></dict></plist>", version);
}

class HotUpdate : public GameTest {
protected:
    // The settings and the version file must be in place before hub() starts the client. The
    // application version 1005 also names the folder below the writable path where version.dat and
    // the unpacked files lie, and the key is the publisher's own, to match the packages it makes.
    void SetUp() override
    {
        GameTest::SetUp();
        device::settings::set("apk_version", "1005");
        device::settings::set("update_key", publisher.publicKey());
        files::writePath(files::writablePath() + "1005/data/version.dat", versionFile(7));
        hub();
    }

    void announce(int result, const std::string& url = "", std::size_t size = 0)
    {
        vx::rsp_update update;
        update.set_result(result);
        update.set_downurl(url);
        update.set_size(static_cast<int>(size));
        answer<vx::req_update>(update);
    }

    // The announced size is that of the packed bytes, not the sum of the entries.
    void offer(const std::vector<UpdatePublisher::Entry>& entries)
    {
        const std::string package = UpdatePublisher::pack(entries);
        announce(kResourcePackage, publisher.publish(http, "/v2/res.zip", package), package.size());
    }

    // Clearing the scene first drops a layer left by an earlier call, so a test can open one after
    // another.
    void open()
    {
        engine::Node& scene = stage();
        scene.removeAllChildren();
        layer = scene.add(CCUpdataLayer::create());
    }

    // The download takes real time.
    void runToTheEnd()
    {
        open();
        // Stops when the layer is gone, when the dialog tagged 30003 shows, or after two minutes
        // of real time. The time limit itself reports nothing; the caller's expectations must
        // catch it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (layer && !shows("tag:30003") && std::chrono::steady_clock::now() < deadline) {
            frames();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    std::string status() const { return find<engine::Label>("tag:30001")->text(); }
    void tapButton(TextId caption) { tap("text:" + text(caption)); }

    // Read from the saved file rather than from memory, download first and unpacking second. A
    // result of 1, 0 means that the package arrived but was not fully unpacked.
    static std::vector<int> finishKeys()
    {
        const DictionaryFile saved(files::writablePath() + "setconf.dat");
        return {saved["set_is_updatafinish"].asInt(), saved["set_is_uncompressfinish"].asInt()};
    }

    // The comma ends the id, so a longer id with the same beginning is not counted.
    int events(const std::string& id) const { return log.count("eventId= " + id + ","); }

    LogCapture log;
    HttpServer http;
    UpdatePublisher publisher;
    engine::WeakRef<CCUpdataLayer> layer;
};

TEST_F(HotUpdate, AnInterruptedUpdateReportsTheOldVersionUntilTheServerIsContent)
{
    // The old version 6 differs from the 7 in version.dat, so the number in a request tells which
    // of the two was used. The first request carries 7; once that update is left unfinished, the
    // next carries 6.
    GameSetConf::getInstance()->addSetConf("set_old_version", 6);
    announce(kResourcePackage);
    open();
    seconds(1);
    EXPECT_EQ(lastSent<vx::req_update>().resver(), 7);
    EXPECT_THAT(finishKeys(), ElementsAre(0, 0));

    announce(0);
    runToTheEnd();
    EXPECT_FALSE(layer);
    EXPECT_THAT(finishKeys(), ElementsAre(1, 1));

    const auto request = lastSent<vx::req_update>();
    EXPECT_EQ(request.resver(), 6);
    EXPECT_EQ(request.apkver(), 1005);
    EXPECT_EQ(request.channel(), "desktop");
}

TEST_F(HotUpdate, KeepsTryingTheUpdateServerWithAPause)
{
    const std::string address = device::settings::get("update_server");
    device::settings::set("update_server", "");
    open();
    // Four dialogs in 3.5 seconds fit attempts at about 0, 1, 2 and 3 seconds.
    seconds(3.5f);
    EXPECT_EQ(log.count("ShowWaitDialog"), 4);

    device::settings::set("update_server", address);
    EXPECT_TRUE(runUntil([this] { return !layer; }, 3));
}

TEST_F(HotUpdate, ACutOffPackageIsResumedAndOverridesAPackagedFile)
{
    // The padding makes the package longer than the 20,000 bytes after which the connection is
    // cut.
    offer({{"str/"}, {"str/comm_str.txt", "1:New;"}, {"padding", std::string(50'000, 'x')}});
    http.cutOffNextAfter(20'000);
    runToTheEnd();

    EXPECT_FALSE(layer);
    EXPECT_EQ(files::resolve("str/comm_str.txt"), files::writablePath() + "1005/str/comm_str.txt");
    // The second request asks from byte 20,000 on, so the part already received is kept.
    EXPECT_EQ(http.requests().at(1).rangeStart, 20'000);
    EXPECT_THAT(finishKeys(), ElementsAre(1, 1));
    EXPECT_EQ(events("vxev_update_err_noNewwork"), 1);
    EXPECT_EQ(events("vxev_update_ok"), 1);
}

TEST_F(HotUpdate, ShowsProgressInTheUnitThatSuitsTheSize)
{
    // A total of 1048576 is the last one shown in KB: 262144 / 1024 is 256.00, a quarter of
    // 1024.00. One byte more changes the unit to MB. A total of zero must give 0% whatever has
    // arrived.
    const struct {
        int total, bytes;
        const char* text;
        float percentage;
    } cases[] = {
        {1048576, 262144, "...256.00KB/1024.00KB(25%)", 25},
        {1048577, 0, "...0.00MB/1.00MB(0%)", 0},
        {0, 512, "...0.50KB/0.00KB(0%)", 0},
    };
    for (const auto& expected : cases) {
        announce(kResourcePackage, "", expected.total);
        open();
        seconds(1);
        // Progress is fed in by hand, so the numbers do not depend on a real transfer.
        layer->onProgress(expected.bytes);
        EXPECT_EQ(status(), text({332}) + expected.text);
        EXPECT_EQ(find<engine::ProgressBar>("tag:30002")->percentage(), expected.percentage);
    }
}

TEST_F(HotUpdate, ANativeLibraryNeedsARestartWhichOldVersionsCannotDo)
{
    offer({{"libgame.so", "x"}});
    runToTheEnd();
    ASSERT_TRUE(shows("text:" + text({885})));
    EXPECT_EQ(status(), text({1086}));

    tapButton({109});
    EXPECT_EQ(log.count("restartApp"), 1);
    EXPECT_FALSE(engine::director().hasEnded());

    // The version changes while the dialog is still open, so the same button must look it up at
    // the tap: 1005 restarts, 1004 ends the application.
    device::settings::set("apk_version", "1004");
    tapButton({109});
    EXPECT_TRUE(engine::director().hasEnded());
}

TEST_F(HotUpdate, AnApplicationPackageIsOfferedForInstallation)
{
    http.serve("/game.apk", "package");
    // The size 7 is the length of the served text "package".
    announce(kApplicationPackage, http.url("/game.apk"), 7);
    runToTheEnd();
    EXPECT_EQ(files::readPath(files::writablePath() + "1005/game.apk"), "package");
    EXPECT_TRUE(shows("text:new version"));

    tapButton({109});
    EXPECT_EQ(log.count("installApk"), 1);
    tapButton({54});
    EXPECT_TRUE(engine::director().hasEnded());
}

TEST_F(HotUpdate, GivesUpAfterAHundredNewAttempts)
{
    announce(kResourcePackage, http.url("/missing.zip"), 100);
    runToTheEnd();

    // The first attempt and a hundred new ones make 101 requests.
    EXPECT_EQ(http.requests().size(), 101);
    ASSERT_TRUE(shows("text:" + text({888})));
    tapButton({109});
    EXPECT_TRUE(engine::director().hasEnded());
    EXPECT_EQ(device::analyticsJournal().back(), "end");
}

TEST_F(HotUpdate, AHalfUnpackedPackageLeavesTheOldVersionNumber)
{
    // The version file comes first and the entry whose path leaves the folder second, so unpacking
    // fails with a newer version file already read from the package.
    offer({{"data/version.dat", versionFile(8)}, {"../escape.txt", "x"}});
    runToTheEnd();

    EXPECT_TRUE(shows("text:" + text({889})));
    EXPECT_THAT(finishKeys(), ElementsAre(1, 0));
    // Drops the instance in memory, so that the number comes from a new one.
    GameVersion::removeSelf();
    EXPECT_EQ(GameVersion::getInstance()->getValue("res-version"), 7);
}

} // namespace
