/*
 * Runs the package downloader against a local HTTP server and checks what it reports, what it asks
 * for and what it leaves on disk. The fixture is the downloader's delegate: prepare() or publish()
 * makes a downloader, attempt() starts it and runs frames until a callback ends the attempt, and
 * the callbacks build the text that the tests compare. The publisher signs the packages, and its
 * public key lies in the settings, so a test can spoil the package, the signature or the key on
 * its own. The files in the folder outlive a downloader, which is how one attempt resumes another.
 */
#include "app/update/PackageDownloader.h"

#include "device/Settings.h"
#include "engine/Files.h"
#include "support/EngineTest.h"
#include "support/HttpServer.h"
#include "support/LogCapture.h"
#include "support/UpdatePublisher.h"

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>

#include <filesystem>

namespace files = engine::files;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class Downloader : public EngineTest, public PackageDownloaderDelegate {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        folder = files::writablePath() + "1005/";
        files::makeFolders(folder);
        device::settings::set("update_key", publisher.publicKey());
    }

    // Replaces the downloader but leaves the folder, the progress and the server's requests as
    // they were. The application's file name is what follows the last slash: "/game.apk/main.lua"
    // gives "main.lua".
    void prepare(const std::string& url, std::size_t size)
    {
        downloader = std::make_unique<PackageDownloader>(url, files::writablePath() + "1005");
        downloader->setZipFileName("res.zip");
        downloader->setApkFileName(url.substr(url.rfind('/') + 1));
        downloader->setTotalSize(static_cast<int>(size));
        downloader->setDelegate(this);
    }

    void publish(const std::string& bytes) { prepare(publisher.publish(http, "/res.zip", bytes), bytes.size()); }

    // One attempt, to its last message: "complete ok", "complete 4", "2".
    std::string attempt()
    {
        // The progress is not cleared here, so it runs on over several attempts of one test.
        heard.clear();
        finished = false;
        downloader->update();
        // After 60 seconds the attempt returns what it has heard so far, perhaps nothing, so a
        // download that never ends fails the comparison instead of hanging the run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!finished && std::chrono::steady_clock::now() < deadline) {
            frames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return heard;
    }

    // The files in the whole data folder, so that strays show.
    std::vector<std::string> written() const
    {
        // The set sorts the names, since a folder is walked in no fixed order. Empty files are
        // passed over, and names are relative to the package's folder, so a file outside it shows
        // with "../" in front.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder())) {
            if (entry.is_regular_file() && entry.file_size() > 0)
                names.insert(entry.path().lexically_relative(folder));
        }
        return {names.begin(), names.end()};
    }

    void onProgress(int bytes) override { progress.push_back(bytes); }
    // The word tells on which side of the download an attempt ended: "2" failed before unpacking
    // was announced, "complete 4" after it.
    void onUnCompress() override { heard += "complete "; }
    void onSuccess() override { finish("ok"); }
    void onError(UpdateError error) override { finish(std::to_string(static_cast<int>(error))); }

    // With destroyAtEnd the downloader is destroyed inside its own callback, so it must not touch
    // its members once it has told the outcome.
    void finish(const std::string& outcome)
    {
        heard += outcome;
        finished = true;
        if (destroyAtEnd)
            downloader.reset();
    }

    // Declared before the package, which is initialised from it. It also makes the package longer
    // than the 40,000 bytes after which a test cuts the transfer off.
    const std::string big = std::string(100'000, 'x');
    const std::string package = UpdatePublisher::pack({{"str/"}, {"str/comm_str.txt", "1:New;"}, {"big.bin", big}});
    HttpServer http;
    UpdatePublisher publisher;
    std::string folder;
    std::unique_ptr<PackageDownloader> downloader;
    std::string heard;
    std::vector<int> progress;
    bool finished = false;
    bool destroyAtEnd = false;
};

TEST_F(Downloader, ResumesVerifiesUnpacksAndOverridesThePackage)
{
    // The game's own text has to differ beforehand, or the same check after unpacking would prove
    // nothing.
    ASSERT_NE(files::read("str/comm_str.txt").value(), "1:New;");
    publish(package);
    http.cutOffNextAfter(40'000);
    EXPECT_EQ(attempt(), "2");
    EXPECT_EQ(files::readPath(folder + "res.zip"), package.substr(0, 40'000));

    destroyAtEnd = true;
    EXPECT_EQ(attempt(), "complete ok");
    EXPECT_EQ(files::read("str/comm_str.txt"), "1:New;");
    EXPECT_EQ(files::read("big.bin"), big);
    EXPECT_THAT(written(), ElementsAre("big.bin", "str/comm_str.txt"));
    // Covers both attempts: had the second counted from zero instead of from the 40,000 bytes on
    // disk, the order would break.
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(progress.back(), package.size());

    // The first try, the resumed rest and the signature. The attempt that was cut off never came
    // to ask for a signature.
    const auto requests = http.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].rangeStart, std::nullopt);
    EXPECT_THAT(requests[1].head, HasSubstr("Content-Type: application/x-www-form-urlencoded\r\n"
                                            "Connection: Keep-Alive\r\n"
                                            "User-Agent: Mozilla/5.0 Gecko/20100115 Firefox/3.6\r\n"
                                            "Accept-Language: zh-CN\r\n"
                                            "Range: bytes=40000-\r\n"));
    EXPECT_EQ(requests[2].path, "/res.zip.sig");
}

TEST_F(Downloader, StartsOverWhenTheServerIgnoresTheRange)
{
    publish(package);
    // If the whole answer were appended to these 500 bytes, the file would no longer match its
    // signature and the progress would end 500 too high.
    files::writePath(folder + "res.zip", package.substr(0, 500));
    http.ignoreRanges();

    EXPECT_EQ(attempt(), "complete ok");
    EXPECT_EQ(progress.back(), package.size());
}

TEST_F(Downloader, DropsAPartialFileThatIsLongerThanTheServers)
{
    publish(package);
    // The partial file has 200,000 bytes, the package little more than 100,000. A total of 900,000
    // makes the file look unfinished, so the downloader goes on from a point past the server's
    // end; that attempt fails, and the next succeeds.
    downloader->setTotalSize(900'000);
    files::writePath(folder + "res.zip", big + big);

    EXPECT_EQ(attempt(), "2");
    EXPECT_EQ(attempt(), "complete ok");
}

TEST_F(Downloader, FetchesOnlyTheSignatureForACompleteFile)
{
    publish(package);
    downloader->setTotalSize(0);
    files::writePath(folder + "res.zip", package);

    EXPECT_EQ(attempt(), "complete ok");
    // The signature is the one request; a second would mean that the package was asked for again.
    EXPECT_EQ(http.requests().size(), 1);
}

TEST_F(Downloader, TakesNothingButAFileOverHttp)
{
    const std::string local = files::packagePath() + "str/comm_str.txt";
    http.redirect("/local.zip", "file://" + local);
    http.redirect("/gone.zip", http.url("/missing.zip"));

    // The "#.zip" gives the local path the ending of a package, so that it is not turned away for
    // its name alone.
    for (const auto& url :
         {http.url("/missing.zip"), http.url("/gone.zip"), http.url("/local.zip"), "file://" + local + "#.zip"}) {
        prepare(url, 1000);
        EXPECT_EQ(attempt(), "2") << url;
        EXPECT_THAT(written(), IsEmpty()) << url;
    }
    EXPECT_THAT(progress, IsEmpty());

    http.redirect("/moved.zip", publisher.publish(http, "/res.zip", package));
    http.redirect("/moved.zip.sig", http.url("/res.zip.sig"));
    prepare(http.url("/moved.zip"), package.size());
    EXPECT_EQ(attempt(), "complete ok");
}

TEST_F(Downloader, UnpacksNothingThatThePublisherDidNotSign)
{
    // Each spoiler runs after a good package is published. The last two publish again, with a
    // valid signature, and still end with 4: what does not begin like an archive is refused at the
    // same step.
    const std::map<std::string, std::function<void()>> spoilers = {
        {"another's signature", [&] { http.serve("/res.zip.sig", UpdatePublisher().sign(package)); }},
        {"another package's", [&] { http.serve("/res.zip.sig", publisher.sign(package + ' ')); }},
        {"a long signature", [&] { http.serve("/res.zip.sig", publisher.sign(package) + ' '); }},
        {"no signature", [&] { downloader->setPackageUrl(http.url("/unsigned.zip")); }},
        {"no key", [&] { device::settings::set("update_key", ""); }},
        {"no archive", [&] { publish("<html>"); }},
        {"too short", [&] { publish("PK"); }},
    };
    http.serve("/unsigned.zip", package);

    for (const auto& [what, spoil] : spoilers) {
        // Set anew for each case, because "no key" clears it. The map goes in alphabetical order,
        // so "no signature" and "too short" would otherwise fail for want of a key and not for
        // their own reason.
        device::settings::set("update_key", publisher.publicKey());
        publish(package);
        spoil();
        EXPECT_EQ(attempt(), "complete 4") << what;
        EXPECT_THAT(written(), IsEmpty()) << what;
    }
}

TEST_F(Downloader, AcceptsAPackageSignedAsTheDocumentationSays)
{
    files::writePath(dataFolder() + "res.zip", package);
    // The last 32 bytes of an Ed25519 public key in DER are the key itself, which the settings
    // hold as hexadecimal digits without line breaks.
    const std::string commands = "cd " + dataFolder() + R"( &&
        openssl genpkey -algorithm ed25519 -out publisher.pem &&
        openssl pkey -in publisher.pem -pubout -outform DER | tail -c 32 | od -An -v -tx1 | tr -d ' \n' >key &&
        openssl pkeyutl -sign -rawin -inkey publisher.pem -in res.zip -out res.zip.sig)";
    ASSERT_EQ(std::system(commands.c_str()), 0);

    publish(package);
    // Has to follow publish(), which serves a signature of its own at this path.
    http.serve("/res.zip.sig", files::readPath(dataFolder() + "res.zip.sig").value());
    device::settings::set("update_key", files::readPath(dataFolder() + "key").value());
    EXPECT_EQ(attempt(), "complete ok");
}

TEST_F(Downloader, AFaultyArchiveEndsWithItsCodeAndLeavesNothing)
{
    std::string damaged = UpdatePublisher::pack({{"a.txt", "content"}});
    std::string badHeader = damaged;
    // The copy for the bad header is taken first, so each archive has one fault. The entry is
    // stored uncompressed, so the changed letter no longer fits its checksum; the other change
    // breaks the mark of a central directory entry.
    damaged[damaged.find("content")] = 'C';
    badHeader[badHeader.find("PK\1\2")] = 'Q';
    // Every write to /dev/full fails as on a full disk. The link leads to a device, not a regular
    // file, so written() does not list it.
    std::filesystem::create_symlink("/dev/full", folder + "full.txt");

    // All are properly signed, so the codes come from unpacking. A folder or file whose parent
    // folder the archive does not list fails, as do names that lead out of the folder.
    const std::pair<std::string, const char*> cases[] = {
        {"pk, but no archive", "complete 5"},
        {badHeader, "complete 7"},
        {UpdatePublisher::pack({{"unlisted/below/"}}), "complete 8"},
        {UpdatePublisher::pack({{"unlisted/a.txt", "x"}}), "complete 9"},
        {UpdatePublisher::pack({{"../out.txt", "x"}}), "complete 9"},
        {UpdatePublisher::pack({{"in/"}, {"in/../../out.txt", "x"}}), "complete 9"},
        {UpdatePublisher::pack({{dataFolder() + "out.txt", "x"}}), "complete 9"},
        {UpdatePublisher::pack({{"full.txt", "x"}}), "complete 9"},
        {damaged, "complete 9"},
    };
    for (const auto& [archive, outcome] : cases) {
        SCOPED_TRACE(testing::PrintToString(archive));
        publish(archive);
        EXPECT_EQ(attempt(), outcome);
        EXPECT_THAT(written(), IsEmpty());
    }
}

TEST_F(Downloader, EndsAtOnceWhileTheServerSaysNothing)
{
    // It takes the connection, and never reads or answers.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system choose a free port, which getsockname() reads back. The kernel
    // completes the connection by itself, without accept().
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);

    prepare(fmt::format("http://127.0.0.1:{}/res.zip", ntohs(address.sin_port)), 1000);
    downloader->update();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto start = std::chrono::steady_clock::now();
    downloader.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    close(listener);
}

TEST_F(Downloader, EndingItWhileItUnpacksStopsAtOnceAndKeepsThePackageForTheNextStart)
{
    constexpr int kFiles = 3000;
    const std::string content(1024, 'x');
    std::vector<UpdatePublisher::Entry> entries;
    for (int i = 0; i < kFiles; ++i)
        entries.push_back({fmt::format("f{}.bin", i), content});
    const std::string many = UpdatePublisher::pack(entries);
    publish(many);
    downloader->update();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // No frames run here, so the download and the unpacking have to proceed outside this thread.
    while (!std::filesystem::exists(folder + "f0.bin") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    downloader.reset();

    const std::vector<std::string> unpacked = written();
    EXPECT_LT(unpacked.size(), kFiles / 2);
    // Stopping must fall between files: whatever is there has its full content.
    for (const std::string& name : unpacked) {
        if (name != "res.zip")
            EXPECT_EQ(files::readPath(folder + name), content) << name;
    }
    EXPECT_EQ(files::readPath(folder + "res.zip"), many);

    // Only the signature is fetched again.
    publish(many);
    const std::size_t asked = http.requests().size();
    EXPECT_EQ(attempt(), "complete ok");
    EXPECT_EQ(written().size(), kFiles);
    ASSERT_EQ(http.requests().size(), asked + 1);
    EXPECT_EQ(http.requests().back().path, "/res.zip.sig");
}

TEST_F(Downloader, NotesANativeLibrary)
{
    publish(package);
    attempt();
    EXPECT_FALSE(downloader->containsNativeLibrary());

    publish(UpdatePublisher::pack({{"lib/"}, {"lib/libgame.so", "x"}}));
    attempt();
    EXPECT_TRUE(downloader->containsNativeLibrary());
}

TEST_F(Downloader, OnlyStoresAnApplicationPackageAndNeverUnderAResourcesName)
{
    // Neither file has a signature on the server, yet both are stored. The second address only
    // contains ".apk", and its file gets that ending added, so it cannot take the place of a
    // main.lua.
    for (const char* path : {"/game.apk", "/game.apk/main.lua"}) {
        http.serve(path, "unsigned");
        prepare(http.url(path), 8);
        EXPECT_EQ(attempt(), "complete ok");
    }
    EXPECT_THAT(written(), ElementsAre("game.apk", "main.lua.apk"));
}

TEST_F(Downloader, ReportsAFolderItCannotWriteToAndIgnoresOtherUrls)
{
    publish(package);
    downloader->setStoragePath(folder + "missing");
    EXPECT_EQ(attempt(), "1");

    const LogCapture log;
    prepare(http.url("/res.tar"), 8);
    // Called directly, since attempt() would wait up to 60 seconds for an outcome.
    downloader->update();
    EXPECT_EQ(log.count("the package is not a zip file"), 1);
    // The list spans the whole test, so the missing folder too ended its attempt before anything
    // was asked.
    EXPECT_THAT(http.requests(), IsEmpty());
}

} // namespace
