#include "engine/CSettingsStore.h"

#include "engine/CFileUtils.h"
#include "engine/CLogger.h"
#include "engine/EveryFrame.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <unistd.h>
#include <utility>

namespace {

// One "key=value" line per entry. Backslash, '=', line breaks, tab and NUL are
// escaped, so no stored text can split a line or start a second key. Each pair is
// a character and the letter that stands for it after a backslash.
constexpr std::pair<char, char> ESCAPES[] = {
    { '\\', '\\' },
    { '=', '=' },
    { '\n', 'n' },
    { '\r', 'r' },
    { '\t', 't' },
    { '\0', '0' },
};

std::string Escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto it = std::find_if(
            std::begin(ESCAPES), std::end(ESCAPES), [c](const auto& e) { return e.first == c; });
        if (it == std::end(ESCAPES)) {
            out += c;
        } else {
            out += '\\';
            out += it->second;
        }
    }
    return out;
}

// Unescapes text[pos..] up to the first unescaped stop character (or the end);
// false on a dangling or unknown escape.
bool Unescape(const std::string& text, size_t& pos, char stop, std::string& out)
{
    out.clear();
    while (pos < text.size() && text[pos] != stop) {
        char c = text[pos++];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (pos >= text.size())
            return false;
        char letter = text[pos++];
        auto it = std::find_if(
            std::begin(ESCAPES), std::end(ESCAPES), [letter](const auto& e) { return e.second == letter; });
        if (it == std::end(ESCAPES))
            return false;
        out += it->first;
    }
    return true;
}

// The stored text as a number when the whole text is one, else def.
template <typename T> T NumberOr(const std::string* text, T def)
{
    if (!text || text->empty())
        return def;
    T value {};
    const char* end = text->data() + text->size();
    auto res = std::from_chars(text->data(), end, value);
    return res.ec == std::errc() && res.ptr == end ? value : def;
}

template <typename T> std::string ToText(T value)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), value);
    return std::string(buf, res.ptr);
}

std::string FilePath()
{
    return CFileUtils::Inst().GetWritablePath() + CSettingsStore::FILE_NAME;
}

} // namespace

QV_EVERY_FRAME CSettingsStore& CSettingsStore::Inst()
{
    static CSettingsStore s_Inst;
    return s_Inst;
}

void CSettingsStore::EnsureLoaded() const
{
    if (m_Loaded)
        return;
    m_Loaded = true;
    m_Values.clear();
    m_strFileProblem.clear();
    std::string path = FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return; // first run: nothing stored yet
    std::string text;
    if (!std::filesystem::is_regular_file(path, ec) || !CFileUtils::Inst().ReadText(path, text)) {
        m_strFileProblem = "cannot be read as a file";
        CLogger::Inst().Print("settings file %s %s", path.c_str(), m_strFileProblem.c_str());
        return;
    }
    size_t lineNo = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string::npos)
            eol = text.size();
        // A line ending in CR LF (edited on another system) is its line: a stored CR is
        // always written escaped, never raw.
        const size_t end = eol > pos && text[eol - 1] == '\r' ? eol - 1 : eol;
        std::string line = text.substr(pos, end - pos);
        pos = eol + 1;
        ++lineNo;
        if (line.empty())
            continue;
        size_t at = 0;
        std::string key;
        std::string value;
        if (!Unescape(line, at, '=', key) || at >= line.size() || !Unescape(line, ++at, '\n', value)) {
            CLogger::Inst().Print("settings file %s: line %zu is malformed, skipped", path.c_str(), lineNo);
            if (m_strFileProblem.empty())
                m_strFileProblem = "line " + std::to_string(lineNo) + " is not key=value";
            continue;
        }
        m_Values[key] = value;
    }
}

std::string CSettingsStore::GetFileProblem() const
{
    EnsureLoaded();
    return m_strFileProblem;
}

const std::string* CSettingsStore::Find(const std::string& key) const
{
    EnsureLoaded();
    auto it = m_Values.find(key);
    return it == m_Values.end() ? nullptr : &it->second;
}

bool CSettingsStore::GetBool(const std::string& key, bool def) const
{
    const std::string* text = Find(key);
    if (text && *text == "true")
        return true;
    if (text && *text == "false")
        return false;
    return def;
}

void CSettingsStore::SetBool(const std::string& key, bool value)
{
    SetString(key, value ? "true" : "false");
}

int CSettingsStore::GetInt(const std::string& key, int def) const
{
    return NumberOr(Find(key), def);
}

void CSettingsStore::SetInt(const std::string& key, int value)
{
    SetString(key, ToText(value));
}

float CSettingsStore::GetFloat(const std::string& key, float def) const
{
    return NumberOr(Find(key), def);
}

void CSettingsStore::SetFloat(const std::string& key, float value)
{
    SetString(key, ToText(value));
}

double CSettingsStore::GetDouble(const std::string& key, double def) const
{
    return NumberOr(Find(key), def);
}

void CSettingsStore::SetDouble(const std::string& key, double value)
{
    SetString(key, ToText(value));
}

std::string CSettingsStore::GetString(const std::string& key, const std::string& def) const
{
    const std::string* text = Find(key);
    return text ? *text : def;
}

void CSettingsStore::SetString(const std::string& key, const std::string& value)
{
    EnsureLoaded();
    m_Values[key] = value;
}

bool CSettingsStore::HasKey(const std::string& key) const
{
    return Find(key) != nullptr;
}

void CSettingsStore::Flush()
{
    EnsureLoaded();
    m_bUnwritten = true;
    m_bWriteFailed = false;
}

QV_EVERY_FRAME void CSettingsStore::WritePending()
{
    if (m_bUnwritten && !m_bWriteFailed)
        Write();
}

void CSettingsStore::WriteNow()
{
    if (m_bUnwritten)
        Write();
}

void CSettingsStore::ReportWriteFailure(const std::string& path, int error)
{
    m_bWriteFailed = true;
    // Once until a write succeeds again: a full disk stays full for many frames.
    if (std::exchange(m_bFailureReported, true))
        return;
    const std::string problem = path + " cannot be written (" + std::strerror(error)
        + "); settings are not saved while this lasts";
    CLogger::Inst().Print("settings: %s", problem.c_str());
    if (m_fnWriteFailure)
        m_fnWriteFailure(problem);
}

void CSettingsStore::Write()
{
    std::string text;
    for (const auto& kv : m_Values)
        text += Escape(kv.first) + "=" + Escape(kv.second) + "\n";
    std::string path = FilePath();
    std::string aside = path + ".tmp";
    // Made fresh each time, never opened through what stands in its place: a link
    // planted there would have the settings written over its target.
    if (::unlink(aside.c_str()) != 0 && errno != ENOENT) {
        ReportWriteFailure(aside, errno);
        return;
    }
    const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (!file) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        ReportWriteFailure(aside, error);
        return;
    }
    // The first step that fails says why: a later one may fail for a reason of its own
    // (after a full disk's write, a sync of what is not a disk file says only EINVAL).
    int error = 0;
    const auto step = [&error](bool done) {
        if (!done && error == 0)
            error = errno != 0 ? errno : EIO;
        return done;
    };
    errno = 0;
    bool ok = step(std::fwrite(text.data(), 1, text.size(), file) == text.size());
    // On disk before the rename: otherwise a power cut could leave the new name on
    // an empty or partly written file.
    ok = step(std::fflush(file) == 0) && ok;
    ok = step(::fsync(::fileno(file)) == 0) && ok;
    ok = step(std::fclose(file) == 0) && ok;
    ok = ok && step(std::rename(aside.c_str(), path.c_str()) == 0);
    if (!ok) {
        std::remove(aside.c_str());
        ReportWriteFailure(path, error);
        return;
    }
    m_bUnwritten = false;
    m_bWriteFailed = false;
    m_bFailureReported = false;
    // The rename itself lasts only once the folder is on disk too.
    const std::string folder = CFileUtils::Inst().GetWritablePath();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0)
        CLogger::Inst().Print("settings file %s written, but its folder could not be synced", path.c_str());
    if (dir >= 0)
        ::close(dir);
}

void CSettingsStore::Reset()
{
    m_Values.clear();
    m_Loaded = false;
    m_bUnwritten = false;
    m_bWriteFailed = false;
    m_bFailureReported = false;
    std::remove(FilePath().c_str());
}
