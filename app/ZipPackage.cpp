#include "app/ZipPackage.h"

#include "app/UpdateJournal.h"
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

// An entry under one of the names the unpacking keeps for itself.
bool NamesOwnFolder(const std::string& name)
{
    std::string first = name.substr(0, name.find_first_of("/\\"));
    const std::string tmp = ".tmp";
    if (first.size() > tmp.size() && first.compare(first.size() - tmp.size(), tmp.size(), tmp) == 0)
        first.resize(first.size() - tmp.size());
    return first == ZIP_STAGING_FOLDER || first == ZIP_BACKUP_FOLDER || first == ZIP_MOVES_FILE
        || first == ZIP_MOVED_FILE;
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

// The storage folder's own places during a move.
struct SPlaces
{
    explicit SPlaces(const fs::path& root)
        : Root(root)
        , Staging(root / ZIP_STAGING_FOLDER)
        , Backup(root / ZIP_BACKUP_FOLDER)
        , Moves(root / ZIP_MOVES_FILE)
        , Moved(root / ZIP_MOVED_FILE)
    {
    }
    fs::path Root;
    fs::path Staging;
    fs::path Backup;
    fs::path Moves;
    fs::path Moved;
};

// Puts the storage folder back as it was before the listed moves, whichever of them were
// done: in the reverse order, so that a folder the package made is empty when its turn
// comes. Each step can be taken again, so an undo cut short is finished by the next.
// False when something could not be put back; the list is then kept for the next try.
bool UndoMoves(const SPlaces& at, const std::vector<SPackageMove>& moves)
{
    bool whole = true;
    for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
        const fs::path to = at.Root / move->Path;
        std::error_code ec;
        switch (move->Kind) {
        case SPackageMove::CREATED_FOLDER:
            if (fs::is_directory(StatusOf(to)))
                fs::remove(to, ec);
            break;
        case SPackageMove::ADDED:
            // Moved in once the staged file is gone.
            if (!fs::exists(StatusOf(at.Staging / move->Path)))
                fs::remove(to, ec);
            break;
        case SPackageMove::REPLACED: {
            // Set aside once it is in the backup; the rename puts it back over the new one.
            const fs::path aside = at.Backup / move->Path;
            if (fs::exists(StatusOf(aside)))
                fs::rename(aside, to, ec);
            break;
        }
        }
        if (ec) {
            CLogger::Inst().Print("can not put back %s: %s", to.c_str(), ec.message().c_str());
            whole = false;
        }
    }
    return whole;
}

// Removes a folder of the unpacking's own; false (logged) when something of it is left.
bool RemoveOwnFolder(const fs::path& folder)
{
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (ec)
        CLogger::Inst().Print("can not remove %s: %s", folder.c_str(), ec.message().c_str());
    return !ec;
}

// The package is in place: what it replaced and what is left of the staging go, the
// mark that all moved last, so that a run cut short here is finished by the next.
void FinishMoves(const SPlaces& at)
{
    std::error_code ec;
    if (RemoveOwnFolder(at.Backup) && RemoveOwnFolder(at.Staging))
        fs::remove(at.Moved, ec);
}

// Forgets an undone package: the list of its moves goes last, once nothing of it is left.
void ForgetMoves(const SPlaces& at)
{
    std::error_code ec;
    if (!RemoveOwnFolder(at.Backup) || !RemoveOwnFolder(at.Staging))
        return;
    fs::remove(fs::path(at.Moves.string() + ".tmp"), ec);
    fs::remove(at.Moves, ec);
}

// Does one listed move: a folder made, a file replaced (the old one set aside) or added.
bool DoMove(const SPlaces& at, const SPackageMove& move)
{
    const fs::path to = at.Root / move.Path;
    std::error_code ec;
    if (move.Kind == SPackageMove::CREATED_FOLDER) {
        fs::create_directory(to, ec);
    } else {
        if (move.Kind == SPackageMove::REPLACED) {
            const fs::path aside = at.Backup / move.Path;
            fs::create_directories(aside.parent_path(), ec);
            if (!ec)
                fs::rename(to, aside, ec);
        }
        if (!ec)
            fs::rename(at.Staging / move.Path, to, ec);
    }
    if (ec)
        CLogger::Inst().Print("can not move %s into place: %s", to.c_str(), ec.message().c_str());
    return !ec;
}

// Lists the moves of the staged package, parents before their contents; empty (logged)
// when an entry cannot go where it should.
bool PlanMoves(const SPlaces& at, std::vector<SPackageMove>& moves)
{
    std::error_code ec;
    // Listed first; renaming while the folder is being read could skip entries.
    std::vector<fs::path> entries;
    for (fs::recursive_directory_iterator it(at.Staging, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    if (ec) {
        CLogger::Inst().Print("can not list staging folder %s", at.Staging.c_str());
        return false;
    }
    for (const fs::path& from : entries) {
        const fs::path rel = from.lexically_relative(at.Staging);
        const bool folder = fs::is_directory(StatusOf(from));
        const std::string conflict = Conflict(at.Root, rel, folder);
        if (!conflict.empty()) {
            CLogger::Inst().Print("package refused: %s", conflict.c_str());
            return false;
        }
        const bool there = fs::exists(StatusOf(at.Root / rel));
        if (folder && !there)
            moves.push_back({ SPackageMove::CREATED_FOLDER, rel.string() });
        else if (!folder)
            moves.push_back({ there ? SPackageMove::REPLACED : SPackageMove::ADDED, rel.string() });
    }
    return true;
}

// Moves the staged package in, all or nothing even across a kill: the list of moves is on
// disk (after the staged files) before the first move, and the mark that they were all
// done (after them) before anything set aside goes.
bool MoveIntoPlace(const SPlaces& at)
{
    std::vector<SPackageMove> moves;
    if (!PlanMoves(at, moves)) {
        ForgetMoves(at);
        return false;
    }
    if (!SyncFileSystemOf(at.Root.string()) || !WritePackageMoves(at.Moves.string(), moves)) {
        CLogger::Inst().Print("can not record the moves of the package in %s", at.Moves.c_str());
        ForgetMoves(at);
        return false;
    }
    for (const SPackageMove& move : moves) {
        if (!DoMove(at, move)) {
            if (UndoMoves(at, moves))
                ForgetMoves(at);
            return false;
        }
    }
    std::error_code ec;
    if (!SyncFileSystemOf(at.Root.string()))
        ec = std::error_code(errno, std::generic_category());
    if (!ec)
        fs::rename(at.Moves, at.Moved, ec);
    if (ec) {
        CLogger::Inst().Print("can not record the package as moved in: %s", ec.message().c_str());
        if (UndoMoves(at, moves))
            ForgetMoves(at);
        return false;
    }
    if (!SyncFolder(at.Root.string())) {
        // Until the mark is known to last, what was set aside stays: the next start
        // finishes the package, or undoes it whole should the mark have been lost.
        CLogger::Inst().Print("can not sync %s: the package is finished at the next start", at.Root.c_str());
        return true;
    }
    FinishMoves(at);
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

void RecoverUnfinishedPackage(const std::string& storagePath)
{
    const SPlaces at(fs::path(WithSlash(storagePath)));
    std::error_code ec;
    if (fs::exists(StatusOf(at.Moved))) {
        // Every move was done: the package is finished.
        CLogger::Inst().Print("finished a package a run had moved in");
        FinishMoves(at);
        CFileUtils::Inst().NoteAssetsChanged();
        return;
    }
    std::vector<SPackageMove> moves;
    if (ReadPackageMoves(at.Moves.string(), moves)) {
        // Cut short while moving: every listed path goes back as it was.
        CLogger::Inst().Print("undoing the %zu moves of an unfinished package", moves.size());
        if (UndoMoves(at, moves))
            ForgetMoves(at);
        CFileUtils::Inst().NoteAssetsChanged();
        return;
    }
    if (fs::exists(StatusOf(at.Moves))) {
        // Never written by a finished write: kept for a look, nothing moved after it.
        CLogger::Inst().Print("the list of a package's moves %s can not be read", at.Moves.c_str());
        return;
    }
    // A set-aside folder without a list of moves comes from a client that kept none:
    // the files it holds go back.
    if (fs::is_directory(StatusOf(at.Backup))) {
        std::vector<fs::path> aside;
        for (fs::recursive_directory_iterator it(at.Backup, ec), end; !ec && it != end; it.increment(ec))
            if (!fs::is_directory(StatusOf(it->path())))
                aside.push_back(it->path());
        for (const fs::path& file : aside) {
            const fs::path to = at.Root / file.lexically_relative(at.Backup);
            std::error_code moved;
            fs::create_directories(to.parent_path(), moved);
            fs::rename(file, to, moved);
        }
        CLogger::Inst().Print("put back %zu files of an unfinished package", aside.size());
        CFileUtils::Inst().NoteAssetsChanged();
    }
    ForgetMoves(at);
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
    RecoverUnfinishedPackage(root);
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
    const bool moved = MoveIntoPlace(SPlaces(fs::path(root)));
    // Also after a move undone: a file read meanwhile may have been a new one.
    CFileUtils::Inst().NoteAssetsChanged();
    if (!moved && madeRoot)
        fs::remove(root, ec);
    return moved;
}
