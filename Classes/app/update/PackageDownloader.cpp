#include "app/update/PackageDownloader.h"

#include "app/update/HttpGet.h"
#include "app/update/PackageArchive.h"
#include "device/Settings.h"
#include "device/Signature.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <mutex>
#include <utility>

namespace {

constexpr std::string_view kResourceSuffix = ".zip";
constexpr std::string_view kApplicationSuffix = ".apk";
constexpr mode_t kDirectoryMode = 0777;

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != text.npos;
}

std::uintmax_t sizeOnDisk(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

bool looksLikeZip(std::string_view bytes)
{
    const auto letter = [bytes](std::size_t at) { return std::toupper(static_cast<unsigned char>(bytes[at])); };
    return bytes.size() >= 3 && letter(0) == 'P' && letter(1) == 'K';
}

// Empty when there is none.
std::string fetchSignature(const std::string& packageUrl, std::stop_token stop)
{
    std::string signature;
    const auto collect = [&signature](std::string_view block, long) {
        signature += block;
        return signature.size() <= device::kSignatureSize;
    };
    return HttpGet{.url = packageUrl + ".sig", .stop = stop, .onBlock = collect}.perform().succeeded ? signature : "";
}

} // namespace

// Carries the worker's messages to the main thread.
class PackageDownloader::Helper {
public:
    using Message = std::function<void()>;

    Helper()
    {
        timers_.everyFrame(0, [this](float) { update(); });
    }

    void post(Message message)
    {
        const std::lock_guard lock(mutex_);
        messages_.push_back(std::move(message));
    }

private:
    // The message may destroy the downloader and this pump with it, so it is taken out first and run last.
    void update()
    {
        if (const Message message = takeOldest())
            message();
    }

    Message takeOldest()
    {
        const std::lock_guard lock(mutex_);
        if (messages_.empty())
            return nullptr;
        Message oldest = std::move(messages_.front());
        messages_.pop_front();
        return oldest;
    }

    std::mutex mutex_;
    std::deque<Message> messages_;
    engine::Timers timers_;
};

PackageDownloader::PackageDownloader(std::string packageUrl, std::string storagePath)
    : packageUrl_(std::move(packageUrl)), pump_(std::make_unique<Helper>())
{
    setStoragePath(std::move(storagePath));
}

PackageDownloader::~PackageDownloader() = default;

void PackageDownloader::setStoragePath(std::string path)
{
    storagePath_ = std::move(path);
    checkStoragePath();
}

void PackageDownloader::checkStoragePath()
{
    if (!storagePath_.empty() && !storagePath_.ends_with('/'))
        storagePath_ += '/';
}

bool PackageDownloader::createDirectory(const std::string& path)
{
    // The mode is set afterwards because the umask is shared with every other thread.
    if (mkdir(path.c_str(), kDirectoryMode) == 0)
        return chmod(path.c_str(), kDirectoryMode) == 0;
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

void PackageDownloader::update()
{
    if (working_)
        return;
    if (!contains(packageUrl_, kResourceSuffix) && !contains(packageUrl_, kApplicationSuffix)) {
        engine::log("no version file url, or no package url, or the package is not a zip file");
        return;
    }
    if (contains(packageUrl_, kApplicationSuffix))
        isApplicationPackage_ = true;

    working_ = true;
    worker_ = std::jthread([this](std::stop_token stop) { work(stop); });
}

// The server picks the name, and the storage path is searched for resources: an unverified download must not be able
// to pass for one of them.
std::string PackageDownloader::packageFile() const
{
    std::string name = isApplicationPackage_ ? apkFileName_ : zipFileName_;
    const std::string_view suffix = isApplicationPackage_ ? kApplicationSuffix : kResourceSuffix;
    if (!name.empty() && !contains(name, suffix))
        name += suffix;
    return storagePath_ + name;
}

bool PackageDownloader::clearTempFile() const
{
    return unlink(packageFile().c_str()) == 0;
}

void PackageDownloader::handleUpdateSucceed()
{
    setSearchPath();
    if (isApplicationPackage_)
        engine::log("apkfileName = {}", packageFile());
    else if (!clearTempFile())
        engine::log("can not remove downloaded zip file {}", packageFile());

    if (delegate_)
        delegate_->onSuccess();
}

void PackageDownloader::setSearchPath() const
{
    engine::files::prependSearchPath(storagePath_);
}

void PackageDownloader::tellDelegate(std::function<void(PackageDownloaderDelegate&)> call)
{
    pump_->post([this, call = std::move(call)] {
        if (delegate_)
            call(*delegate_);
    });
}

void PackageDownloader::work(std::stop_token stop)
{
    const Failure failure = putInPlace(stop);

    // Cleared first, so that a restart asked for by the last message finds no worker.
    working_ = false;
    // The owner is ending the downloader, and its pump with it.
    if (stop.stop_requested())
        return;
    if (failure)
        tellDelegate([error = *failure](auto& delegate) { delegate.onError(error); });
    else
        pump_->post([this] { handleUpdateSucceed(); });
}

PackageDownloader::Failure PackageDownloader::putInPlace(std::stop_token stop)
{
    if (const Failure failure = downLoad(stop))
        return failure;
    tellDelegate([](auto& delegate) { delegate.onUnCompress(); });
    if (isApplicationPackage_)
        return std::nullopt;

    const Failure failure = uncompress(stop);
    // A package whose unpacking was only cut short stays, so that the next start unpacks it without fetching it.
    if (failure && !stop.stop_requested())
        clearTempFile();
    return failure;
}

PackageDownloader::Failure PackageDownloader::downLoad(std::stop_token stop)
{
    const std::string path = packageFile();
    const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "ab+e"));
    if (!file) {
        engine::log("can not create file {}", path);
        return UpdateError::CreateFile;
    }

    bytesBefore_ = sizeOnDisk(path);
    engine::log("downLoad -- locate file = {}, {}", path, bytesBefore_);
    if (bytesBefore_ > 0 && std::cmp_greater_equal(bytesBefore_, totalSize_))
        return std::nullopt;

    if (!transfer(*file, stop)) {
        engine::log("error when download package");
        return UpdateError::Network;
    }
    engine::log("succeed downloading package {}", packageUrl_);
    return std::nullopt;
}

bool PackageDownloader::transfer(std::FILE& file, std::stop_token stop)
{
    const auto startOver = [&] {
        bytesBefore_ = 0;
        return ftruncate(fileno(&file), 0) == 0;
    };
    const auto append = [&](std::string_view block, long status) {
        if (status == HttpGet::kWholeFile && bytesBefore_ > 0 && !startOver())
            return false;
        return std::fwrite(block.data(), 1, block.size(), &file) == block.size();
    };
    const HttpGet request{.url = packageUrl_,
                          .resumeFrom = bytesBefore_,
                          .stop = stop,
                          .onBlock = append,
                          .onProgress = std::bind_front(&PackageDownloader::packageDownloaderProgressFunc, this)};

    const auto [succeeded, status] = request.perform();
    // What is on disk is no beginning of the server's file, so resuming it would fail for ever.
    if (status == HttpGet::kRangeOutsideFile)
        startOver();
    return succeeded && std::fflush(&file) == 0;
}

void PackageDownloader::packageDownloaderProgressFunc(std::int64_t total, std::int64_t downloaded)
{
    const auto bytes = static_cast<std::int64_t>(bytesBefore_) + downloaded;
    const double size = static_cast<double>(bytesBefore_) + static_cast<double>(total);
    const int percent = size > 0 ? static_cast<int>(std::min(static_cast<double>(bytes) / size, 1.0) * 100) : 0;
    if (percent_.exchange(percent) == percent)
        return;

    tellDelegate([bytes](auto& delegate) { delegate.onProgress(static_cast<int>(bytes)); });
    engine::log("downloading... {}%", percent);
}

bool PackageDownloader::isPublishersPackage(std::stop_token stop) const
{
    const auto package = engine::files::readPath(packageFile());
    if (!package || !looksLikeZip(*package)) {
        engine::log("downloaded a error zip ");
        return false;
    }
    if (!device::isSignedBy(device::settings::get("update_key"), *package, fetchSignature(packageUrl_, stop))) {
        engine::log("[er] {} has no signature that matches the setting update_key", packageUrl_);
        return false;
    }
    return true;
}

PackageDownloader::Failure PackageDownloader::uncompress(std::stop_token stop)
{
    if (!isPublishersPackage(stop))
        return UpdateError::BadPackage;

    const auto [failure, entries] = unpackArchive(packageFile(), storagePath_, stop);
    if (std::ranges::any_of(entries, [this](const std::string& name) { return contains(name, soTypeName_); }))
        containsNativeLibrary_ = true;
    return failure;
}
