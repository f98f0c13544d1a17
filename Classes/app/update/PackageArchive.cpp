#include "app/update/PackageArchive.h"

#include "app/update/PackageDownloader.h"
#include "engine/Log.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

constexpr std::size_t kMaxNameBytes = 512;
constexpr std::size_t kBlockBytes = 8192;

using Failure = std::optional<UpdateError>;

struct CloseArchive {
    void operator()(unzFile archive) const { unzClose(archive); }
};

std::optional<std::string> readEntryName(unzFile archive)
{
    std::array<char, kMaxNameBytes + 1> name{};
    unz_file_info header{};
    if (unzGetCurrentFileInfo(archive, &header, name.data(), kMaxNameBytes, nullptr, 0, nullptr, 0) != UNZ_OK)
        return std::nullopt;
    return name.data();
}

bool leavesFolder(const std::filesystem::path& name)
{
    return name.is_absolute() || std::find(name.begin(), name.end(), "..") != name.end();
}

struct Copied {
    // The archive's error code. The checksum is compared when the entry is closed.
    int error = UNZ_OK;
    bool stopped = false;
};

Copied copyEntry(unzFile archive, std::ofstream& target, const std::stop_token& stop)
{
    std::array<char, kBlockBytes> block;
    int size = 0;
    while (!stop.stop_requested() && (size = unzReadCurrentFile(archive, block.data(), kBlockBytes)) > 0)
        target.write(block.data(), size);
    const int closed = unzCloseCurrentFile(archive);
    if (stop.stop_requested())
        return {.stopped = true};
    return {.error = size < 0 ? size : closed};
}

Failure extractFile(unzFile archive, const std::string& name, const std::string& targetPath,
                    const std::stop_token& stop)
{
    if (unzOpenCurrentFile(archive) != UNZ_OK) {
        engine::log("can not open file {}", name);
        return UpdateError::Uncompress;
    }
    std::ofstream target(targetPath, std::ios::binary);
    if (!target) {
        engine::log("can not open destination file {}", targetPath);
        return UpdateError::Uncompress;
    }

    const Copied copied = copyEntry(archive, target, stop);
    target.close();
    if (!copied.stopped && copied.error == UNZ_OK && target)
        return std::nullopt;

    if (copied.stopped)
        engine::log("unpacking stopped in {}", name);
    else if (copied.error != UNZ_OK)
        engine::log("can not read zip file {}, error code is {}", name, copied.error);
    else
        engine::log("can not write destination file {}", targetPath);
    // A damaged or cut file must not override the packaged one.
    std::remove(targetPath.c_str());
    return UpdateError::Uncompress;
}

Failure extractEntry(unzFile archive, const std::string& name, const std::string& folder, const std::stop_token& stop)
{
    if (leavesFolder(name)) {
        engine::log("can not open file {}", name);
        return UpdateError::Uncompress;
    }
    const std::string target = folder + name;
    if (!name.ends_with('/'))
        return extractFile(archive, name, target, stop);

    if (!PackageDownloader::createDirectory(target)) {
        engine::log("can not create directory {}", target);
        return UpdateError::CreateDirectory;
    }
    return std::nullopt;
}

Failure extractEntries(unzFile archive, uLong count, const std::string& folder, std::vector<std::string>& extracted,
                       const std::stop_token& stop)
{
    for (uLong index = 0; index < count; ++index) {
        if (stop.stop_requested()) {
            engine::log("unpacking stopped");
            return UpdateError::Uncompress;
        }
        if (index > 0 && unzGoToNextFile(archive) != UNZ_OK) {
            engine::log("can not read next file");
            return UpdateError::Uncompress;
        }
        const auto name = readEntryName(archive);
        if (!name) {
            engine::log("can not read file info");
            return UpdateError::ReadEntryHeader;
        }
        if (const Failure failure = extractEntry(archive, *name, folder, stop))
            return failure;
        extracted.push_back(*name);
    }
    return std::nullopt;
}

} // namespace

UnpackResult unpackArchive(const std::string& archivePath, const std::string& folder, std::stop_token stop)
{
    const std::unique_ptr<std::remove_pointer_t<unzFile>, CloseArchive> archive(unzOpen(archivePath.c_str()));
    if (!archive) {
        engine::log("can not open downloaded zip file {}", archivePath);
        return {UpdateError::OpenArchive};
    }
    unz_global_info directory{};
    if (unzGetGlobalInfo(archive.get(), &directory) != UNZ_OK) {
        engine::log("can not read file global info of {}", archivePath);
        return {UpdateError::ReadDirectory};
    }

    engine::log("start uncompressing");
    UnpackResult result;
    result.failure = extractEntries(archive.get(), directory.number_entry, folder, result.entries, stop);
    if (!result.failure)
        engine::log("end uncompressing");
    return result;
}
