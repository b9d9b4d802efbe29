#include "app/ZipPackage.h"

#include "app/ZipEntryName.h"
#include "engine/CFileUtils.h"
#include "engine/CLogger.h"

#include <unzip.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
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

// An entry under one of the folders the unpacking keeps for itself.
bool NamesOwnFolder(const std::string& name)
{
    const std::string first = name.substr(0, name.find_first_of("/\\"));
    return first == ZIP_STAGING_FOLDER || first == ZIP_BACKUP_FOLDER;
}

fs::file_status StatusOf(const fs::path& path)
{
    std::error_code ec;
    return fs::symlink_status(path, ec);
}

// Why the staged entry at rel (a folder or a file) cannot go into root, or empty. Only
// real folders lead on: a file or a link where a folder must go is refused, so nothing
// is written through a link either.
std::string Conflict(const fs::path& root, const fs::path& rel, bool folder)
{
    fs::path at = root;
    for (auto part = rel.begin(); part != rel.end(); ++part) {
        at /= *part;
        const fs::file_status status = StatusOf(at);
        if (!fs::exists(status))
            return std::string();
        const bool last = std::next(part) == rel.end();
        const bool isFolder = fs::is_directory(status);
        if ((!last || folder) && !isFolder)
            return at.string() + " is not a folder";
        if (last && !folder && isFolder)
            return at.string() + " is a folder";
    }
    return std::string();
}

// One step of moving the staged package into place, undone when a later step fails.
struct SMoveStep
{
    enum EKind
    {
        CREATED_FOLDER,
        SET_ASIDE,
        MOVED_IN,
    };
    EKind Kind;
    fs::path Where;
    fs::path Aside;
};

void Undo(const std::vector<SMoveStep>& done)
{
    for (auto step = done.rbegin(); step != done.rend(); ++step) {
        std::error_code ec;
        if (step->Kind == SMoveStep::SET_ASIDE)
            fs::rename(step->Aside, step->Where, ec);
        else
            fs::remove(step->Where, ec);
        if (ec)
            CLogger::Inst().Print("can not put back %s: %s", step->Where.c_str(), ec.message().c_str());
    }
}

bool MoveIntoPlace(const fs::path& staging, const fs::path& root, const fs::path& backup)
{
    std::error_code ec;
    // Listed first, parents before their contents; renaming while the folder is being
    // read could skip entries.
    std::vector<fs::path> entries;
    for (fs::recursive_directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    if (ec) {
        CLogger::Inst().Print("can not list staging folder %s", staging.c_str());
        return false;
    }
    // Everything is checked before anything moves.
    for (const fs::path& from : entries) {
        const std::string conflict
            = Conflict(root, from.lexically_relative(staging), fs::is_directory(StatusOf(from)));
        if (!conflict.empty()) {
            CLogger::Inst().Print("package refused: %s", conflict.c_str());
            return false;
        }
    }
    std::vector<SMoveStep> done;
    for (const fs::path& from : entries) {
        const fs::path rel = from.lexically_relative(staging);
        const fs::path to = root / rel;
        if (fs::is_directory(StatusOf(from))) {
            if (!fs::exists(StatusOf(to)) && fs::create_directory(to, ec))
                done.push_back({ SMoveStep::CREATED_FOLDER, to, fs::path() });
        } else {
            if (fs::exists(StatusOf(to))) {
                const fs::path aside = backup / rel;
                fs::create_directories(aside.parent_path(), ec);
                if (!ec)
                    fs::rename(to, aside, ec);
                if (!ec)
                    done.push_back({ SMoveStep::SET_ASIDE, to, aside });
            }
            if (!ec)
                fs::rename(from, to, ec);
            if (!ec)
                done.push_back({ SMoveStep::MOVED_IN, to, fs::path() });
        }
        if (ec) {
            CLogger::Inst().Print("can not move %s into place: %s", to.c_str(), ec.message().c_str());
            Undo(done);
            return false;
        }
    }
    return true;
}

// The entry's bytes written so far, against the limits; false (logged) past one.
bool WithinLimits(const std::string& name, uint64_t written, uint64_t earlier, uint64_t compressed,
    const SUpdateLimits& limits)
{
    if (written > limits.MaxEntryBytes) {
        CLogger::Inst().Print("entry %s unpacks to more than %llu bytes, package refused", name.c_str(),
            static_cast<unsigned long long>(limits.MaxEntryBytes));
        return false;
    }
    if (written > limits.MaxUnpackedBytes - std::min(earlier, limits.MaxUnpackedBytes)) {
        CLogger::Inst().Print("package unpacks to more than %llu bytes, refused at entry %s",
            static_cast<unsigned long long>(limits.MaxUnpackedBytes), name.c_str());
        return false;
    }
    if (written > SUpdateLimits::RATIO_FREE_BYTES
        && written / std::max<uint64_t>(compressed, 1) > limits.MaxCompressionRatio) {
        CLogger::Inst().Print("entry %s unpacks to more than %llu times its compressed size, package refused",
            name.c_str(), static_cast<unsigned long long>(limits.MaxCompressionRatio));
        return false;
    }
    return true;
}

} // namespace

void RemoveZipLeftovers(const std::string& storagePath)
{
    const fs::path root(WithSlash(storagePath));
    const fs::path backup = root / ZIP_BACKUP_FOLDER;
    std::error_code ec;
    // A run killed while moving a package in: the files it had set aside go back.
    if (fs::is_directory(StatusOf(backup))) {
        std::vector<fs::path> aside;
        for (fs::recursive_directory_iterator it(backup, ec), end; !ec && it != end; it.increment(ec))
            if (!fs::is_directory(StatusOf(it->path())))
                aside.push_back(it->path());
        for (const fs::path& file : aside) {
            const fs::path to = root / file.lexically_relative(backup);
            std::error_code moved;
            fs::create_directories(to.parent_path(), moved);
            fs::rename(file, to, moved);
        }
        CLogger::Inst().Print("put back %zu files of an unfinished package", aside.size());
        CFileUtils::Inst().NoteAssetsChanged();
    }
    fs::remove_all(backup, ec);
    fs::remove_all(root / ZIP_STAGING_FOLDER, ec);
}

bool UnpackZipPackage(const std::string& zipPath, const std::string& storagePath, const SUpdateLimits& limits,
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
    RemoveZipLeftovers(root);
    std::error_code ec;
    const bool madeRoot = !fs::exists(StatusOf(root));
    const std::string staging = root + ZIP_STAGING_FOLDER + "/";
    const std::string backup = root + ZIP_BACKUP_FOLDER + "/";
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
        fs::remove_all(backup, ec);
        if (madeRoot)
            fs::remove(root, ec);
        return false;
    };
    unz_global_info global;
    if (unzGetGlobalInfo(zip, &global) != UNZ_OK) {
        CLogger::Inst().Print("can not read file global info of %s", zipPath.c_str());
        return fail(nullptr, false);
    }
    CLogger::Inst().Print("start uncompressing");
    std::vector<char> block(COPY_BLOCK);
    uint64_t unpacked = 0;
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
        if (NamesOwnFolder(name)) {
            CLogger::Inst().Print("entry %s names a folder of the unpacking, package refused", name.c_str());
            return fail(nullptr, false);
        }
        // The sizes the archive declares are refused before a byte is written; the bytes
        // written are counted too, since the declaration may lie.
        if (!WithinLimits(name, info.uncompressed_size, unpacked, info.compressed_size, limits))
            return fail(nullptr, false);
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
            uint64_t written = 0;
            for (;;) {
                int got = unzReadCurrentFile(zip, block.data(), static_cast<unsigned>(block.size()));
                if (got < 0) {
                    CLogger::Inst().Print("can not read zip file %s, error code is %d", name.c_str(), got);
                    return fail(out, true);
                }
                if (got == 0)
                    break;
                written += static_cast<uint64_t>(got);
                if (!WithinLimits(name, written, unpacked, info.compressed_size, limits))
                    return fail(out, true);
                if (std::fwrite(block.data(), 1, static_cast<size_t>(got), out) != static_cast<size_t>(got)) {
                    CLogger::Inst().Print("can not write destination file %s", dest.c_str());
                    return fail(out, true);
                }
            }
            unpacked += written;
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
    const bool moved = MoveIntoPlace(staging, root, backup);
    // Also after a move undone: a file read meanwhile may have been a new one.
    CFileUtils::Inst().NoteAssetsChanged();
    fs::remove_all(staging, ec);
    fs::remove_all(backup, ec);
    if (!moved && madeRoot)
        fs::remove(root, ec);
    return moved;
}
