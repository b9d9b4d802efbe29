#include "engine/CFileUtils.h"

#include "engine/CLogger.h"

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace {

std::string WithSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

bool IsRegularFile(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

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
    for (auto& r : roots)
        r = WithSlash(r);
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Roots = std::move(roots);
}

void CFileUtils::AddSearchRoot(const std::string& dir, bool front)
{
    std::string root = WithSlash(dir);
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (front)
        m_Roots.insert(m_Roots.begin(), root);
    else
        m_Roots.push_back(root);
}

std::vector<std::string> CFileUtils::GetSearchRoots() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Roots;
}

void CFileUtils::SetWritablePath(const std::string& dir)
{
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
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec)
        CLogger::Inst().Print("cannot create writable folder %s: %s", path.c_str(), ec.message().c_str());
    return path;
}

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
    return !path.empty() && IsRegularFile(path);
}

template <typename TBuffer> bool CFileUtils::ReadWhole(const std::string& name, TBuffer& out) const
{
    out.clear();
    std::string path = FullPathForFile(name);
    if (path.empty() || !IsRegularFile(path)) {
        CLogger::Inst().Print("file not found: %s", name.c_str());
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        CLogger::Inst().Print("cannot open file: %s", path.c_str());
        return false;
    }
    // Read in pieces up to the limit instead of trusting a size taken beforehand:
    // the file may change between the check and the read.
    bool ok = true;
    char piece[16384];
    for (;;) {
        size_t got = std::fread(piece, 1, sizeof(piece), file);
        if (got > MAX_FILE_SIZE - out.size()) {
            CLogger::Inst().Print("file too large (over %zu bytes): %s", MAX_FILE_SIZE, path.c_str());
            ok = false;
            break;
        }
        out.insert(out.end(), piece, piece + got);
        if (got < sizeof(piece)) {
            if (std::ferror(file)) {
                CLogger::Inst().Print("cannot read file: %s", path.c_str());
                ok = false;
            }
            break;
        }
    }
    std::fclose(file);
    if (!ok)
        out.clear();
    return ok;
}

bool CFileUtils::ReadBytes(const std::string& name, std::vector<unsigned char>& out) const
{
    return ReadWhole(name, out);
}

bool CFileUtils::ReadText(const std::string& name, std::string& out) const
{
    return ReadWhole(name, out);
}
