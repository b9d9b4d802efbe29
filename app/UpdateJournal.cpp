/*
 * Stores a list of package moves as text between a header and a footer line, and reads it back.
 * The writer builds the list in a side file and renames it only once its bytes are synced; the
 * reader accepts nothing short of a complete list. The sync functions also serve callers that move
 * files themselves.
 */
#include "app/UpdateJournal.h"

#include "engine/CFileUtils.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr const char* HEADER = "package moves 1\n";
constexpr const char* FOOTER = "end\n";

bool SyncPath(const std::string& folder, bool wholeFileSystem)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // syncfs flushes everything on the file system that holds the folder, fsync just the folder
    // itself with its entries.
    const bool synced = (wholeFileSystem ? ::syncfs(fd) : ::fsync(fd)) == 0;
    ::close(fd);
    return synced;
}

// The whole file, when it is a regular one within the engine's file size bound.
bool ReadSmallFile(const std::string& file, std::string& text)
{
    // O_NOFOLLOW makes the open fail when the file's own name is a symbolic link.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    char block[8192];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        // The text never exceeds the bound, so the subtraction cannot wrap.
        if (static_cast<size_t>(n) > CFileUtils::MAX_FILE_SIZE - text.size()) {
            ok = false;
            break;
        }
        text.append(block, static_cast<size_t>(n));
    }
    ::close(fd);
    return ok;
}

std::string FolderOf(const std::string& file)
{
    // "a/b" gives "a", "/b" gives "/" and "b" gives ".".
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
}

} // namespace

bool WritePackageMoves(const std::string& file, const std::vector<SPackageMove>& moves)
{
    // Each path with its length: a name may hold any byte but NUL.
    std::string text = HEADER;
    // An added img/a.png becomes the line "A 9 img/a.png".
    for (const SPackageMove& move : moves)
        text += std::string(1, move.Kind) + " " + std::to_string(move.Path.size()) + " " + move.Path + "\n";
    text += FOOTER;
    const std::string aside = file + ".tmp";
    // A side file left by a killed run has to go first, because O_EXCL below refuses an existing
    // one.
    if (::unlink(aside.c_str()) != 0 && errno != ENOENT)
        return false;
    const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    std::FILE* out = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (!out) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // ok stands last here and in the next two lines, so that the file is closed even after a
    // failure. The rename puts it first and is skipped then.
    ok = std::fflush(out) == 0 && ok;
    ok = ::fsync(::fileno(out)) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    ok = ok && std::rename(aside.c_str(), file.c_str()) == 0;
    if (!ok) {
        std::remove(aside.c_str());
        return false;
    }
    return SyncFolder(FolderOf(file));
}

bool ReadPackageMoves(const std::string& file, std::vector<SPackageMove>& moves)
{
    // After a false return, moves may still hold the entries read before the bad one.
    moves.clear();
    std::string text;
    if (!ReadSmallFile(file, text))
        return false;
    const std::string header = HEADER;
    const std::string footer = FOOTER;
    if (text.compare(0, header.size(), header) != 0)
        return false;
    size_t at = header.size();
    // The rest must equal the footer exactly, so a cut-off list or bytes after the footer end in
    // false.
    while (text.compare(at, std::string::npos, footer) != 0) {
        // "K LENGTH PATH\n"
        if (text.size() - at < 4 || text[at + 1] != ' ')
            return false;
        const char kind = text[at];
        if (kind != SPackageMove::CREATED_FOLDER && kind != SPackageMove::REPLACED && kind != SPackageMove::ADDED)
            return false;
        size_t length = 0;
        const char* digits = text.data() + at + 2;
        const auto [end, error] = std::from_chars(digits, text.data() + text.size(), length);
        // end may point at the string's closing NUL, which fails the test for a space.
        if (error != std::errc() || end == digits || *end != ' ')
            return false;
        const size_t path = static_cast<size_t>(end - text.data()) + 1;
        // Compared with what is left, since path + length could overflow. With 10 bytes left the
        // length may be at most 9, as the newline needs one.
        if (length == 0 || length >= text.size() - path || text[path + length] != '\n')
            return false;
        moves.push_back({ static_cast<SPackageMove::EKind>(kind), text.substr(path, length) });
        at = path + length + 1;
    }
    return true;
}

bool SyncFolder(const std::string& folder)
{
    return SyncPath(folder, false);
}

bool SyncFileSystemOf(const std::string& folder)
{
    return SyncPath(folder, true);
}
