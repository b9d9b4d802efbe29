#include "app/ZipPackage.h"

#include "app/ZipEntryName.h"
#include "engine/CLogger.h"

#include <unzip.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t COPY_BLOCK = 8192;

std::string WithSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

bool MoveIntoPlace(const std::string& staging, const std::string& root)
{
    std::error_code ec;
    fs::create_directories(root, ec);
    // Listed first, then moved: renaming while the folder is being read could skip entries.
    std::vector<fs::path> entries;
    for (fs::recursive_directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    if (ec) {
        CLogger::Inst().Print("can not list staging folder %s", staging.c_str());
        return false;
    }
    for (const auto& from : entries) {
        fs::path to = fs::path(root) / from.lexically_relative(staging);
        if (fs::is_directory(fs::symlink_status(from)))
            fs::create_directories(to, ec);
        else
            fs::rename(from, to, ec);
        if (ec) {
            CLogger::Inst().Print("can not move %s into place: %s", to.c_str(), ec.message().c_str());
            return false;
        }
    }
    return true;
}

} // namespace

bool UnpackZipPackage(const std::string& zipPath, const std::string& storagePath,
    const std::function<void(int percent)>& progress)
{
    std::string root = WithSlash(storagePath);
    if (root.size() < 2) {
        CLogger::Inst().Print("storage path \"%s\" can not take packages", storagePath.c_str());
        return false;
    }
    unzFile zip = unzOpen(zipPath.c_str());
    if (!zip) {
        CLogger::Inst().Print("can not open downloaded zip file %s", zipPath.c_str());
        return false;
    }
    std::string staging = root.substr(0, root.size() - 1) + ".staging/";
    std::error_code ec;
    fs::remove_all(staging, ec); // what a crashed earlier attempt left
    fs::create_directories(staging, ec);
    if (ec) {
        CLogger::Inst().Print("can not create staging folder %s", staging.c_str());
        unzClose(zip);
        return false;
    }
    // Every failure below leaves the storage folder as it was.
    auto fail = [&](std::FILE* dest, bool entryOpen) {
        if (dest)
            std::fclose(dest);
        if (entryOpen)
            unzCloseCurrentFile(zip);
        unzClose(zip);
        fs::remove_all(staging, ec);
        return false;
    };
    unz_global_info global;
    if (unzGetGlobalInfo(zip, &global) != UNZ_OK) {
        CLogger::Inst().Print("can not read file global info of %s", zipPath.c_str());
        return fail(nullptr, false);
    }
    CLogger::Inst().Print("start uncompressing");
    std::vector<char> block(COPY_BLOCK);
    for (uLong i = 0; i < global.number_entry; ++i) {
        // The stored name length decides the buffer, so no name is cut or left
        // without its terminator.
        unz_file_info info;
        if (unzGetCurrentFileInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            CLogger::Inst().Print("can not read file info");
            return fail(nullptr, false);
        }
        std::vector<char> nameBuf(info.size_filename + 1, '\0');
        if (unzGetCurrentFileInfo(zip, &info, nameBuf.data(), nameBuf.size(), nullptr, 0, nullptr, 0)
            != UNZ_OK) {
            CLogger::Inst().Print("can not read file info");
            return fail(nullptr, false);
        }
        std::string name(nameBuf.data(), info.size_filename);
        if (!IsSafeZipEntryName(name)) {
            CLogger::Inst().Print("entry %s would leave the storage path, package refused", name.c_str());
            return fail(nullptr, false);
        }
        std::string dest = staging + name;
        if (name.back() == '/') {
            fs::create_directories(dest, ec);
            if (ec) {
                CLogger::Inst().Print("can not create directory %s", dest.c_str());
                return fail(nullptr, false);
            }
            CLogger::Inst().Print("create directory %s", dest.c_str());
        } else {
            fs::create_directories(fs::path(dest).parent_path(), ec);
            if (unzOpenCurrentFile(zip) != UNZ_OK) {
                CLogger::Inst().Print("can not open file %s", name.c_str());
                return fail(nullptr, false);
            }
            std::FILE* out = std::fopen(dest.c_str(), "wb");
            if (!out) {
                CLogger::Inst().Print("can not open destination file %s", dest.c_str());
                return fail(nullptr, true);
            }
            for (;;) {
                int got = unzReadCurrentFile(zip, block.data(), static_cast<unsigned>(block.size()));
                if (got < 0) {
                    CLogger::Inst().Print("can not read zip file %s, error code is %d", name.c_str(), got);
                    return fail(out, true);
                }
                if (got == 0)
                    break;
                if (std::fwrite(block.data(), 1, static_cast<size_t>(got), out) != static_cast<size_t>(got)) {
                    CLogger::Inst().Print("can not write destination file %s", dest.c_str());
                    return fail(out, true);
                }
            }
            if (std::fclose(out) != 0) {
                CLogger::Inst().Print("can not write destination file %s", dest.c_str());
                return fail(nullptr, true);
            }
            // The checksum is compared only here, after the last byte was read.
            int closed = unzCloseCurrentFile(zip);
            if (closed != UNZ_OK) {
                CLogger::Inst().Print("can not read zip file %s, error code is %d", name.c_str(), closed);
                return fail(nullptr, false);
            }
        }
        progress(static_cast<int>(i * 100 / global.number_entry));
        if (i + 1 < global.number_entry && unzGoToNextFile(zip) != UNZ_OK) {
            CLogger::Inst().Print("can not read next file");
            return fail(nullptr, false);
        }
    }
    CLogger::Inst().Print("end uncompressing");
    unzClose(zip);
    bool moved = MoveIntoPlace(staging, root);
    fs::remove_all(staging, ec);
    return moved;
}
