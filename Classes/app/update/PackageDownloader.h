#pragma once

// Fetches one update package on a worker thread, resuming what is on disk. A resource package (".zip") is checked
// against the publisher's signature and unpacked into the storage path; an application package (".apk") is only
// stored. The delegate hears of it on the main thread, one message a frame, and may destroy the downloader.

#include "app/update/UpdateError.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

class PackageDownloaderDelegate {
public:
    virtual ~PackageDownloaderDelegate() = default;

    virtual void onError(UpdateError) {}
    // Counted from the start of the file.
    virtual void onProgress(int /*bytes*/) {}
    virtual void onSuccess() {}
    // The package is complete on disk.
    virtual void onUnCompress() {}
};

class PackageDownloader {
public:
    PackageDownloader(std::string packageUrl, std::string storagePath);
    // Ends a running transfer and waits for the worker. Pending messages are dropped.
    ~PackageDownloader();

    // Starts the worker, unless it is running. Configure the downloader first.
    void update();

    void setZipFileName(std::string name) { zipFileName_ = std::move(name); }
    void setApkFileName(std::string name) { apkFileName_ = std::move(name); }
    void setSoTypeName(std::string namePart) { soTypeName_ = std::move(namePart); }
    void setTotalSize(int bytes) { totalSize_ = bytes; }
    void setDelegate(PackageDownloaderDelegate* delegate) { delegate_ = delegate; }
    void setPackageUrl(std::string url) { packageUrl_ = std::move(url); }
    const std::string& getPackageUrl() const { return packageUrl_; }
    void setStoragePath(std::string path);
    const std::string& getStoragePath() const { return storagePath_; }
    int getCurPercent() const { return percent_; }
    void setCurPercent(int percent) { percent_ = percent; }

    // Known once the delegate has heard of success.
    bool containsNativeLibrary() const { return containsNativeLibrary_; }

    // True also when the directory exists already.
    static bool createDirectory(const std::string& path);

private:
    class Helper;
    using Failure = std::optional<UpdateError>;

    void checkStoragePath();
    std::string packageFile() const;
    bool clearTempFile() const;
    void handleUpdateSucceed();
    void setSearchPath() const;

    // On the worker.
    void tellDelegate(std::function<void(PackageDownloaderDelegate&)> call);
    void work(std::stop_token stop);
    Failure putInPlace(std::stop_token stop);
    Failure downLoad(std::stop_token stop);
    bool transfer(std::FILE& file, std::stop_token stop);
    void packageDownloaderProgressFunc(std::int64_t total, std::int64_t downloaded);
    bool isPublishersPackage(std::stop_token stop) const;
    Failure uncompress(std::stop_token stop);

    std::string storagePath_;
    std::string packageUrl_;
    std::string zipFileName_;
    std::string apkFileName_;
    std::string soTypeName_ = ".so";
    PackageDownloaderDelegate* delegate_ = nullptr;
    bool isApplicationPackage_ = false;
    bool containsNativeLibrary_ = false;
    int totalSize_ = 0;
    std::uintmax_t bytesBefore_ = 0;
    std::atomic<int> percent_ = 0;
    std::atomic<bool> working_ = false;
    std::unique_ptr<Helper> pump_;
    // Last, so that it has ended before the rest goes.
    std::jthread worker_;
};
