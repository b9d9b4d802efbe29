/*
 * Checks folders, settings and script before the client starts. Each check returns false with a
 * finished message in error, which the caller can print as it is. The file system calls report
 * through error codes, so a failed one becomes a message and not an exception.
 */
#include "program/CStartupCheck.h"

#include "engine/CFileUtils.h"
#include "engine/CSettingsStore.h"
#include "protocol/RechargeTag.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The game data the preload reads first and the layouts of the splash and the login.
const char* const FIRST_ASSETS[] = {
    "config/dictionary.txt",
    "Loading/Loadingone.csb",
    "dengru/dengru.csb",
};

// The way to another folder, after every asset folder error.
const char* const ASSETS_HINT = " (--assets DIR names the folder of the client's assets)";

// An empty dir would become the root folder "/", but CheckAssets has turned it away before it gets
// here.
std::string WithSlash(const std::string& dir)
{
    return !dir.empty() && dir.back() == '/' ? dir : dir + "/";
}

} // namespace

bool CStartupCheck::CheckAssets(const std::string& dir, std::string& error)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        error = "asset folder \"" + dir
            + "\": " + (std::filesystem::exists(dir, ec) ? "not a folder" : "no such folder") + ASSETS_HINT;
        return false;
    }
    for (const char* name : FIRST_ASSETS) {
        if (!std::filesystem::is_regular_file(WithSlash(dir) + name, ec)) {
            error = "asset folder \"" + dir + "\" holds no " + name + ": not the client's assets" + ASSETS_HINT;
            return false;
        }
    }
    return true;
}

bool CStartupCheck::CheckDataDir(const std::string& dir, std::string& error)
{
    std::error_code ec;
    // Tested before the folder is made, so that a plain file in its place gets a message of its
    // own.
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) {
        error = "data folder \"" + dir + "\": not a folder";
        return false;
    }
    // Makes missing parents too. For a folder that already exists it returns false without an
    // error, so ec decides and not the result.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "data folder \"" + dir + "\" cannot be made: " + ec.message();
        return false;
    }
    // Making a file in a folder takes the search right (X_OK) as well as the write right.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        error = "data folder \"" + dir + "\" cannot be written";
        return false;
    }
    return true;
}

bool CStartupCheck::CheckSettings(std::string& error)
{
    const std::string path = CFileUtils::Inst().GetWritablePath() + CSettingsStore::FILE_NAME;
    const std::string problem = CSettingsStore::Inst().GetFileProblem();
    if (!problem.empty()) {
        error = "settings file \"" + path + "\" " + problem;
        return false;
    }
    std::string tag;
    std::string wrong;
    if (!ReadRechargeTag(tag, wrong)) {
        error = "settings file \"" + path + "\": " + wrong;
        return false;
    }
    return true;
}

bool CStartupCheck::OpenScript(const std::string& path, int& fd, std::string& error)
{
    const std::string what = "cannot read the script \"" + path + "\": ";
    // On success the caller owns fd and has to close it; O_CLOEXEC keeps it from programs started
    // later.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = what + std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
        // status starts zeroed, so after a failed fstat the folder test is false and errno gives
        // the reason. The message is built before close, which may change errno.
        error = what + (S_ISDIR(status.st_mode) ? "it is a folder" : std::strerror(errno));
        ::close(fd);
        // The number is no longer ours after the close, so the caller must not be left holding it.
        fd = -1;
        return false;
    }
    return true;
}
