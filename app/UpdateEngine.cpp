/*
 * Brings the storage folder up to date in two phases. On the main thread update runs checkUpdate,
 * which fetches the version file into m_Buffer, parses it and fills m_Queue. A detached worker
 * then takes the queue one package at a time: download to a temporary file, unpack, post the new
 * version. The curl handle and the queue pass from one thread to the other without a lock, so
 * m_Busy and m_Installing must cover the whole of the worker's use of them. Reports travel back as
 * posted closures that each hold a shared pointer to the engine.
 */
#include "app/UpdateEngine.h"

#include "app/StringBuffer.h"
#include "app/ZipPackage.h"
#include "engine/CFileUtils.h"
#include "engine/CLogger.h"
#include "engine/CMainThreadQueue.h"
#include "engine/CSettingsStore.h"

#include <curl/curl.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <strings.h>
#include <system_error>
#include <thread>
#include <type_traits>

namespace fs = std::filesystem;

// curl_easy_setopt takes the progress function through variadic arguments, so the compiler would
// not notice a parameter type that differs from libcurl's.
static_assert(std::is_same<curl_off_t, int64_t>::value, "the progress function is declared with int64_t");

namespace {

// Packages run on the worker, so their limit only has to end a transfer that
// trickles forever; a large package on a slow line still fits.
constexpr long PACKAGE_TIMEOUT_SECONDS = 900;

// The last download percent reported, shared by the whole process.
std::atomic<int> s_LastPercent { 0 };

bool IsHttpsUrl(const std::string& url)
{
    // The prefix is 8 characters long, so at least one more must follow; the scheme may be in
    // either case, as in HTTPS.
    return url.size() > 8 && strncasecmp(url.c_str(), "https://", 8) == 0;
}

size_t AppendToBuffer(char* data, size_t size, size_t count, void* userData)
{
    std::string* buffer = static_cast<std::string*>(userData);
    size_t bytes = size * count;
    // The buffer never grows past the limit, so the subtraction cannot wrap. With 65000 of 65536
    // bytes held, a block of 536 still fits and one of 537 ends the transfer.
    if (bytes > UpdateEngine::MAX_VERSION_FILE_SIZE - buffer->size()) {
        CLogger::Inst().Print("version file is larger than %zu bytes", UpdateEngine::MAX_VERSION_FILE_SIZE);
        return 0; // a short count makes libcurl abort the transfer
    }
    buffer->append(data, bytes);
    return bytes;
}

// A package download's file and how much it may still take.
struct SDownloadSink
{
    std::FILE* File;
    uint64_t Left;
    bool Over = false;
};

size_t WriteToFile(char* data, size_t size, size_t count, void* userData)
{
    SDownloadSink* sink = static_cast<SDownloadSink*>(userData);
    const size_t bytes = size * count;
    if (bytes > sink->Left) {
        // Tells a package over its limit from a failed write: both reach libcurl as a short count,
        // but downLoad logs the limit only for this one.
        sink->Over = true;
        return 0; // a short count makes libcurl abort the transfer
    }
    sink->Left -= bytes;
    // A full disk gives a short count here, which ends the transfer as well.
    return std::fwrite(data, 1, bytes, sink->File);
}

} // namespace

std::shared_ptr<UpdateEngine> UpdateEngine::create(const char* versionFileUrl, const char* storagePath)
{
    // libcurl's global set-up is not safe to race with the worker; do it once here.
    static const CURLcode s_GlobalInit = curl_global_init(CURL_GLOBAL_DEFAULT);
    // A failed set-up is only logged; the caller still gets an engine.
    if (s_GlobalInit != CURLE_OK)
        CLogger::Inst().Print("can not init curl globally, error code is %d", s_GlobalInit);
    // The constructor is private, so make_shared cannot reach it. The engine must be owned by a
    // shared_ptr, since the post methods call shared_from_this.
    return std::shared_ptr<UpdateEngine>(new UpdateEngine(versionFileUrl, storagePath));
}

// Null arguments become empty strings, because a std::string must not be built from a null
// pointer. The recovery runs here so that it comes before any check or unpacking by this engine.
UpdateEngine::UpdateEngine(const char* versionFileUrl, const char* storagePath)
    : m_StoragePath(storagePath ? storagePath : "")
    , m_VersionFileUrl(versionFileUrl ? versionFileUrl : "")
    , m_Delegate(std::make_unique<UpdateEngineDelegate>())
{
    // What a run killed while unpacking left behind.
    if (!m_StoragePath.empty())
        RecoverUnfinishedPackage(m_StoragePath);
}

UpdateEngine::~UpdateEngine()
{
    releaseHandle();
}

void UpdateEngine::setDelegate(std::unique_ptr<UpdateEngineDelegate> delegate)
{
    // m_Delegate is never left null: the posted closures call it without a test.
    m_Delegate = delegate ? std::move(delegate) : std::make_unique<UpdateEngineDelegate>();
}

void UpdateEngine::setCaFile(const std::string& path)
{
    m_CaFile = path;
}

void UpdateEngine::setVersionFileTimeout(int seconds)
{
    m_VersionFileTimeout = seconds;
}

// Reads leading digits, so "12abc" gives 12. Values outside int are clamped instead of cut:
// 3000000000 reads as INT_MAX, where a plain cast would turn negative.
int UpdateEngine::getVersion() const
{
    std::string text = CSettingsStore::Inst().GetString(VERSION_KEY, "");
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

std::string UpdateEngine::parseVersionFile(
    const std::string& text, int localVersion, std::deque<UpdateItem>& queue)
{
    StringBuffer buffer(text);
    std::string baseUrl;
    int16_t count = 0;
    // The text is a base, a count and that many pairs. For "BASE 2 101 a.zip 102 b.zip" and a
    // localVersion of 101, only 102 with b.zip is queued.
    buffer >> baseUrl >> count;
    // A missing or unreadable count means no entries; 40000 counts as unreadable too, as it does
    // not fit int16_t. A negative count skips the loop by itself.
    if (!buffer)
        count = 0;
    for (int16_t i = 0; i < count; ++i) {
        int32_t version = 0;
        std::string path;
        buffer >> version >> path;
        // Tested after both reads, so a pair cut off in the middle is dropped while the whole
        // pairs before it stay queued.
        if (!buffer) {
            CLogger::Inst().Print("version file ends after %d of %d entries", i, count);
            break;
        }
        if (version > localVersion)
            queue.push_back(UpdateItem { version, baseUrl, path });
    }
    return baseUrl;
}

void UpdateEngine::setTransferOptions(const std::string& url, long timeoutSeconds)
{
    // libcurl copies string options, so url need not outlive this call.
    curl_easy_setopt(m_Curl, CURLOPT_URL, url.c_str());
    // HTTPS only, redirects included (none are followed anyway), verified.
    curl_easy_setopt(m_Curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(m_Curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(m_Curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(m_Curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 makes libcurl require that the certificate names the host being contacted.
    curl_easy_setopt(m_Curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_CaFile.empty())
        curl_easy_setopt(m_Curl, CURLOPT_CAINFO, m_CaFile.c_str());
    if (m_ConnectionTimeout != 0)
        curl_easy_setopt(m_Curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_ConnectionTimeout));
    // Covers the whole transfer, connecting included, whereas the connection timeout above ends
    // only the connecting phase.
    curl_easy_setopt(m_Curl, CURLOPT_TIMEOUT, timeoutSeconds);
    // Keeps libcurl from using signals for its timeouts, which would be unsound in a process with
    // several threads.
    curl_easy_setopt(m_Curl, CURLOPT_NOSIGNAL, 1L);
    // Together with the next option this ends a stalled transfer: less than 1 byte per second for
    // 5 seconds.
    curl_easy_setopt(m_Curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(m_Curl, CURLOPT_LOW_SPEED_TIME, 5L);
}

int UpdateEngine::performTransfer()
{
    CURLcode res = curl_easy_perform(m_Curl);
    if (res != CURLE_OK)
        return res;
    // An error page is not the file asked for.
    long status = 0;
    curl_easy_getinfo(m_Curl, CURLINFO_RESPONSE_CODE, &status);
    // Accepts 200 to 299. As redirects are not followed, a 302 ends up here and fails. The body
    // has already gone to the write function by now, so callers must drop it on an error.
    if (status / 100 != 2) {
        CLogger::Inst().Print("server answered with status %ld", status);
        return CURLE_HTTP_RETURNED_ERROR;
    }
    return CURLE_OK;
}

void UpdateEngine::releaseHandle()
{
    if (m_Curl) {
        curl_easy_cleanup(m_Curl);
        m_Curl = nullptr;
    }
}

void UpdateEngine::postError(UpdateEngineDelegate::ErrorCode code)
{
    // The closure's reference keeps the engine alive until the report has run. The delegate is
    // looked up only then, so one set in the meantime gets the report.
    std::shared_ptr<UpdateEngine> self = shared_from_this();
    CMainThreadQueue::Inst().Post([self, code] { self->m_Delegate->onError(code); });
}

void UpdateEngine::postProgress(int percent, int stage)
{
    std::shared_ptr<UpdateEngine> self = shared_from_this();
    CMainThreadQueue::Inst().Post([self, percent, stage] { self->m_Delegate->onProgress(percent, stage); });
}

bool UpdateEngine::checkUpdate()
{
    if (m_Installing) {
        CLogger::Inst().Print("an update is being installed, check refused");
        return false;
    }
    if (m_VersionFileUrl.empty())
        return false;
    if (!IsHttpsUrl(m_VersionFileUrl)) {
        CLogger::Inst().Print("version file url %s is not https, refused", m_VersionFileUrl.c_str());
        postError(UpdateEngineDelegate::ErrorCode::TransferFailed);
        return false;
    }
    // A new handle carries no options over from an earlier transfer. When packages are found it
    // stays open, and the worker uses it for all of them.
    releaseHandle();
    m_Curl = curl_easy_init();
    if (!m_Curl) {
        CLogger::Inst().Print("can not init curl");
        return false;
    }

    m_Buffer.clear();
    setTransferOptions(m_VersionFileUrl, m_VersionFileTimeout);
    curl_easy_setopt(m_Curl, CURLOPT_WRITEFUNCTION, AppendToBuffer);
    curl_easy_setopt(m_Curl, CURLOPT_WRITEDATA, &m_Buffer);
    int res = performTransfer();
    if (res != CURLE_OK) {
        postError(UpdateEngineDelegate::ErrorCode::TransferFailed);
        CLogger::Inst().Print("can not get version file content, error code is %d", res);
        return false;
    }

    // Collected apart from m_Queue, so a refused base URL below leaves the queue untouched.
    std::deque<UpdateItem> found;
    std::string baseUrl = parseVersionFile(m_Buffer, getVersion(), found);
    if (found.empty()) {
        postError(UpdateEngineDelegate::ErrorCode::NoNewVersion);
        CLogger::Inst().Print("there is not new version");
        return false;
    }
    // The base comes from the downloaded file: plain HTTP would let anyone on the
    // path replace the packages.
    if (!IsHttpsUrl(baseUrl)) {
        CLogger::Inst().Print("package base url %s is not https, refused", baseUrl.c_str());
        postError(UpdateEngineDelegate::ErrorCode::TransferFailed);
        return false;
    }
    for (auto& item : found)
        m_Queue.push_back(std::move(item));
    CLogger::Inst().Print("there is %d new version!", static_cast<int>(m_Queue.size()));
    m_TempFolder = CFileUtils::Inst().GetWritablePath() + TEMP_FOLDER;
    return true;
}

void UpdateEngine::update()
{
    // Tests and sets in one step; every early return below has to clear the flag again, or no
    // later update could start.
    if (m_Busy.exchange(true))
        return;
    if (m_VersionFileUrl.empty()) {
        CLogger::Inst().Print("no version file url");
        m_Busy = false;
        return;
    }
    if (!checkUpdate()) {
        m_Busy = false;
        releaseHandle();
        return;
    }
    // The settings are the main thread's: the worker gets a copy.
    m_Limits = SUpdateLimits::FromSettings();
    // Raised after the check, which refuses to run while it is set, and before the thread starts.
    m_Installing = true;
    // The worker holds a reference until it hands it back to the main thread, so
    // the engine is always destroyed there and never under the worker's feet.
    std::shared_ptr<UpdateEngine> self = shared_from_this();
    std::thread([self]() mutable {
        self->downloadAndUncompress();
        // The pointer is moved, not copied: a copy left in the thread's closure could be the last
        // one and destroy the engine on the worker. That is why the lambda is mutable.
        CMainThreadQueue::Inst().Post([last = std::move(self)] {});
    }).detach();
}

void UpdateEngine::downloadAndUncompress()
{
    std::shared_ptr<UpdateEngine> self = shared_from_this();
    const std::string zipPath = m_TempFolder + TEMP_FILE;
    // The package may be hundreds of megabytes: it goes whatever the outcome.
    const auto removeTemp = [&zipPath] {
        // A file that was never created, or whose folder does not exist, counts as removed.
        if (std::remove(zipPath.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR)
            CLogger::Inst().Print("can not remove downloaded zip file %s", zipPath.c_str());
    };
    while (!m_Queue.empty()) {
        // A copy, because the version is still needed after pop_front. The entry leaves the queue
        // only once its package is unpacked.
        UpdateItem item = m_Queue.front();
        // Joined as they stand, with no slash added: "BASE/" and "a.zip" give "BASE/a.zip".
        m_PackageUrl = item.baseUrl + item.path;
        CMainThreadQueue::Inst().Post([self, path = item.path] { self->m_Delegate->onDownload(path); });
        if (!downLoad()) {
            removeTemp();
            // Follows the TransferFailed or TempFileFailed that downLoad has already posted, so
            // one failed download gives two onError calls.
            postError(UpdateEngineDelegate::ErrorCode::DownloadFailed);
            break;
        }
        CMainThreadQueue::Inst().Post([self, path = item.path] { self->m_Delegate->onUncompress(path); });
        const bool unpacked = uncompress(zipPath);
        removeTemp();
        if (!unpacked) {
            postError(UpdateEngineDelegate::ErrorCode::UncompressFailed);
            break;
        }
        m_Queue.pop_front();
        bool last = m_Queue.empty();
        // Recorded package by package: if 101 installs and 102 fails, the stored version is 101.
        // The version is flushed before onSuccess, which comes only with the last package.
        CMainThreadQueue::Inst().Post([self, version = item.version, last] {
            CSettingsStore::Inst().SetString(VERSION_KEY, std::to_string(version));
            CSettingsStore::Inst().Flush();
            if (last)
                self->m_Delegate->onSuccess();
        });
    }
    // The order matters. The handle goes while the worker still owns it, and m_Installing falls
    // before m_Busy; the other way round, an update started in between would have its check
    // refused.
    releaseHandle();
    m_Installing = false;
    m_Busy = false;
}

bool UpdateEngine::downLoad()
{
    std::string zipPath = m_TempFolder + TEMP_FILE;
    std::error_code ec;
    // The error code is not looked at, since a folder that could not be made shows up as a failed
    // fopen.
    fs::create_directories(m_TempFolder, ec);
    std::FILE* file = std::fopen(zipPath.c_str(), "wb");
    if (!file) {
        postError(UpdateEngineDelegate::ErrorCode::TempFileFailed);
        CLogger::Inst().Print("can not create temp zip file %s", zipPath.c_str());
        return false;
    }
    setTransferOptions(m_PackageUrl, PACKAGE_TIMEOUT_SECONDS);
    SDownloadSink sink { file, m_Limits.MaxPackageBytes };
    // The handle still has the version file's write function and buffer set, so both must be
    // replaced before the transfer. The sink is local and serves this one transfer.
    curl_easy_setopt(m_Curl, CURLOPT_WRITEFUNCTION, WriteToFile);
    curl_easy_setopt(m_Curl, CURLOPT_WRITEDATA, &sink);
    // A package the server declares too large is refused before its first byte.
    curl_easy_setopt(m_Curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_Limits.MaxPackageBytes));
    // libcurl calls the progress function only when this is 0.
    curl_easy_setopt(m_Curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_Curl, CURLOPT_XFERINFOFUNCTION, updateProgressFunc);
    curl_easy_setopt(m_Curl, CURLOPT_XFERINFODATA, this);
    int res = performTransfer();
    // A failed close (a full disk) loses the file's tail just like a failed write.
    bool closed = std::fclose(file) == 0;
    // The sink catches a package that outgrows the limit while it arrives, the curl code one whose
    // declared size is already too large.
    if (sink.Over || res == CURLE_FILESIZE_EXCEEDED)
        CLogger::Inst().Print("package %s is larger than %llu bytes, download stopped", m_PackageUrl.c_str(),
            static_cast<unsigned long long>(m_Limits.MaxPackageBytes));
    if (res != CURLE_OK || !closed) {
        postError(UpdateEngineDelegate::ErrorCode::TransferFailed);
        CLogger::Inst().Print("error when download package %s", m_PackageUrl.c_str());
        return false;
    }
    CLogger::Inst().Print("succeed downloading package %s", m_PackageUrl.c_str());
    return true;
}

int UpdateEngine::updateProgressFunc(void* engine, int64_t totalToDownload, int64_t downloaded,
    int64_t /*totalToUpload*/, int64_t /*uploaded*/)
{
    // The total is 0 as long as the size is unknown. Returning 0 lets the transfer go on; another
    // value may abort it.
    if (totalToDownload <= 0)
        return 0;
    int percent
        = static_cast<int>(static_cast<double>(downloaded) / static_cast<double>(totalToDownload) * 100.0);
    // libcurl calls this far more often than the percentage changes, so repeats are dropped before
    // they reach the main thread's queue. 1 of 3 bytes gives 33, and so does every later call
    // below 34.
    if (s_LastPercent.exchange(percent) == percent)
        return 0;
    static_cast<UpdateEngine*>(engine)->postProgress(percent, UpdateEngineDelegate::STAGE_DOWNLOADING);
    CLogger::Inst().Print("downloading... %d%%", percent);
    return 0;
}

bool UpdateEngine::uncompress(const std::string& zipPath)
{
    // Unpacking reports through the same onProgress as the download; the stage tells the two
    // apart.
    return UnpackZipPackage(zipPath, m_StoragePath, m_Limits,
        [this](int percent) { postProgress(percent, UpdateEngineDelegate::STAGE_UNCOMPRESSING); });
}
