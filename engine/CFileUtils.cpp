/*
 * Resolves asset names against an ordered list of root folders and reads whole files into the
 * caller's buffer. The public reads end in ReadWhole, which opens through OpenRegular and fills
 * the buffer through ReadOpenFile; ReadAsset first puts the name through IsAssetName. One mutex
 * guards the roots and the writable path. It is not recursive, so code holding it must not call a
 * method that takes it. File contents are read after the lock is let go.
 */
#include "engine/CFileUtils.h"

#include "engine/CLogger.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An empty dir stays empty, since a slash added to it would name the root of the file system.
std::string WithSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

// stat follows links, so a link to a regular file counts; a folder or a failed stat does not.
bool IsRegularFile(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

enum class EReadEnd
{
    // Read to its end, even if that came earlier or later than the size hint said.
    Whole,
    // Over MAX_FILE_SIZE, either by the size taken at opening or by growth during the read.
    TooLarge,
    Failed,
};

// Reads an open file of the given size into out, and on to its end should it have
// grown since (up to the limit): the size is a hint taken before the read.
template <typename TBuffer> EReadEnd ReadOpenFile(int fd, size_t size, TBuffer& out)
{
    // Room for the NUL that a text reader appends.
    out.reserve(size + 1);
    out.resize(size);
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, &out[got], size - got);
        // A signal interrupted the read before any byte arrived, so it is simply tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return EReadEnd::Failed;
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    // Cuts off the part never filled: with a hint of 100 and 60 bytes read, out keeps 60.
    out.resize(got);
    // Falling short of the hint means the loop above has already met the end of the file.
    if (got < size)
        return EReadEnd::Whole;
    // The hint is used up, but only a read of 0 bytes proves the end. A file of size 0 comes
    // straight here.
    char piece[16384];
    for (;;) {
        const ssize_t n = ::read(fd, piece, sizeof piece);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return EReadEnd::Failed;
        if (n == 0)
            return EReadEnd::Whole;
        // Compares with the room left. out.size() is within the limit at this point, so the
        // subtraction cannot wrap.
        if (static_cast<size_t>(n) > CFileUtils::MAX_FILE_SIZE - out.size())
            return EReadEnd::TooLarge;
        out.insert(out.end(), piece, piece + n);
    }
}

// Only builds the path, for example /tmp/quorvale/; GetWritablePath creates the folder.
std::string DefaultWritablePath()
{
    std::error_code ec;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (ec)
        tmp = "/tmp";
    return WithSlash((tmp / "quorvale").string());
}

} // namespace

CFileUtils& CFileUtils::Inst()
{
    static CFileUtils s_Inst;
    return s_Inst;
}

CFileUtils::CFileUtils()
    : m_Roots { "assets/" }
    , m_WritablePath(DefaultWritablePath())
{
}

void CFileUtils::SetSearchRoots(std::vector<std::string> roots)
{
    // Names are joined to a root by plain concatenation, hence the slash.
    for (auto& r : roots)
        r = WithSlash(r);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Roots = std::move(roots);
    }
    // Raised once the new roots are in place, so a reader that sees the new generation also
    // searches the new roots.
    NoteAssetsChanged();
}

void CFileUtils::AddSearchRoot(const std::string& dir, bool front)
{
    std::string root = WithSlash(dir);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // A root put in front overrides files of the same name in the others; one at the back only
        // fills gaps.
        if (front)
            m_Roots.insert(m_Roots.begin(), root);
        else
            m_Roots.push_back(root);
    }
    NoteAssetsChanged();
}

std::vector<std::string> CFileUtils::GetSearchRoots() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Roots;
}

void CFileUtils::SetWritablePath(const std::string& dir)
{
    // An empty dir brings back the default folder.
    std::string path = dir.empty() ? DefaultWritablePath() : WithSlash(dir);
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_WritablePath = path;
}

std::string CFileUtils::GetWritablePath() const
{
    std::string path;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        path = m_WritablePath;
    }
    // Works on the copy, outside the lock. A folder that exists already is no error; a failure is
    // logged and the path is returned all the same.
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec)
        CLogger::Inst().Print("cannot create writable folder %s: %s", path.c_str(), ec.message().c_str());
    return path;
}

// The caller must hold m_Mutex, since m_Roots is read here without locking.
std::string CFileUtils::FullPathLocked(const std::string& name) const
{
    if (name.empty())
        return std::string();
    if (name.front() == '/')
        return name;
    for (const auto& root : m_Roots) {
        std::string path = root + name;
        if (IsRegularFile(path))
            return path;
    }
    return std::string();
}

std::string CFileUtils::FullPathForFile(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return FullPathLocked(name);
}

bool CFileUtils::IsFileExist(const std::string& name) const
{
    std::string path = FullPathForFile(name);
    // The second check matters for absolute names, which FullPathForFile hands back without
    // looking at the disk.
    return !path.empty() && IsRegularFile(path);
}

std::vector<std::string> CFileUtils::ListFiles() const
{
    std::vector<std::string> names;
    // Walks a copy of the roots, so the lock is not held during the slow directory walk.
    for (const std::string& root : GetSearchRoots()) {
        std::error_code ec;
        std::filesystem::recursive_directory_iterator it(
            root, std::filesystem::directory_options::skip_permission_denied, ec);
        for (const std::filesystem::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            if (!it->is_regular_file(typeError))
                continue;
            // Takes the root off again: assets/ui/a.png below assets/ becomes ui/a.png.
            names.push_back(it->path().lexically_relative(root).generic_string());
        }
    }
    // unique drops only equal neighbours, so the sort has to come first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// size is set only when a descriptor is returned, and the caller must close that descriptor.
int CFileUtils::OpenRegular(const std::string& name, std::string& path, size_t& size) const
{
    if (name.empty())
        return NotFound;
    std::lock_guard<std::mutex> lock(m_Mutex);
    const bool absolute = name.front() == '/';
    const size_t candidates = absolute ? 1 : m_Roots.size();
    for (size_t i = 0; i < candidates; ++i) {
        path = absolute ? name : m_Roots[i] + name;
        // Never blocks on a FIFO or a device of that name; the flag does nothing
        // to a regular file.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd >= 0) {
            struct stat st;
            // Something else of that name, such as a folder, is closed again and the search goes
            // on to the next root.
            if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
                size = static_cast<size_t>(st.st_size);
                return fd;
            }
            ::close(fd);
        } else if (errno != ENOENT && errno != ENOTDIR && IsRegularFile(path)) {
            // The file is there (so later roots do not count) but cannot be opened.
            return Unreadable;
        }
    }
    return NotFound;
}

template <typename TBuffer> bool CFileUtils::ReadWhole(const std::string& name, TBuffer& out) const
{
    out.clear();
    // Found by opening it: the one fstat of the open file gives its size, read at once.
    std::string path;
    size_t size = 0;
    const int fd = OpenRegular(name, path, size);
    if (fd == NotFound) {
        CLogger::Inst().Print("file not found: %s", name.c_str());
        return false;
    }
    if (fd == Unreadable) {
        CLogger::Inst().Print("cannot open file: %s", path.c_str());
        return false;
    }
    // A size already over the limit is refused without reading a byte; later growth is caught in
    // ReadOpenFile.
    const EReadEnd end = size > MAX_FILE_SIZE ? EReadEnd::TooLarge : ReadOpenFile(fd, size, out);
    ::close(fd);
    if (end == EReadEnd::TooLarge)
        CLogger::Inst().Print("file too large (over %zu bytes): %s", MAX_FILE_SIZE, path.c_str());
    else if (end == EReadEnd::Failed)
        CLogger::Inst().Print("cannot read file: %s", path.c_str());
    // Drops whatever a failed read had put into out.
    if (end != EReadEnd::Whole) {
        out.clear();
        return false;
    }
    return true;
}

bool CFileUtils::ReadBytes(const std::string& name, std::vector<unsigned char>& out) const
{
    return ReadWhole(name, out);
}

bool CFileUtils::ReadBytes(const std::string& name, std::vector<char>& out) const
{
    return ReadWhole(name, out);
}

bool CFileUtils::ReadBytes(const std::string& name, TReadBuffer& out) const
{
    return ReadWhole(name, out);
}

bool CFileUtils::ReadText(const std::string& name, std::string& out) const
{
    return ReadWhole(name, out);
}

// Walks the parts between slashes and counts the depth below the root; empty parts and "." change
// nothing. "a/../b" goes 1, 0, 1 and passes, while "a/../../b" goes 1, 0, -1 and is refused. Only
// the text is judged, not what is on the disk.
bool CFileUtils::IsAssetName(const std::string& name)
{
    if (name.empty() || name.front() == '/')
        return false;
    int depth = 0;
    for (size_t at = 0; at <= name.size();) {
        const size_t end = std::min(name.find('/', at), name.size());
        const std::string_view part(name.data() + at, end - at);
        if (part == "..")
            --depth;
        else if (!part.empty() && part != ".")
            ++depth;
        // Tested after each part, so "../a/b" is refused although its depth would end at 1.
        if (depth < 0)
            return false;
        at = end + 1;
    }
    return true;
}

bool CFileUtils::ReadAsset(const std::string& name, std::vector<unsigned char>& out) const
{
    if (!IsAssetName(name)) {
        // ReadWhole, which empties out at its start, is not reached on this path.
        out.clear();
        CLogger::Inst().Print("asset name refused (absolute or outside the asset folders): %s", name.c_str());
        return false;
    }
    return ReadWhole(name, out);
}
