#pragma once
// Hot-update downloader: fetches the version file, downloads every package newer
// than the stored "localVersion" in file order, unpacks each into the storage
// folder and records its version. Delegate calls and the settings writes happen
// on the main thread, through the engine's main-thread queue.
//
// Transfers are HTTPS only, with the peer and host verified; each transfer is
// bounded in time, the version file also in size. A package is unpacked into a
// staging folder inside the storage folder and moved into place only once every
// entry was written and closed, all or nothing, so a failed package never counts as
// installed and leaves the storage folder as it was. Downloads and unpacking are
// bounded in size (SUpdateLimits, read from the settings when an update starts). The
// downloaded package is removed after its unpacking, and after any failure too.
#include "app/UpdateEngineDelegate.h"
#include "app/UpdateLimits.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class UpdateEngine : public std::enable_shared_from_this<UpdateEngine>
{
public:
    struct UpdateItem
    {
        int version = 0;
        std::string baseUrl;
        std::string path;
    };

    static constexpr const char* VERSION_KEY = "localVersion";
    static constexpr const char* TEMP_FOLDER = "download_temp/";
    static constexpr const char* TEMP_FILE = "quorvale-update-temp.zip";
    // A version file is a few lines; anything larger is refused.
    static constexpr size_t MAX_VERSION_FILE_SIZE = 64 * 1024;

    // The engine retains itself while its worker runs or its posted calls are
    // pending, so the caller may drop its reference at any time.
    static std::shared_ptr<UpdateEngine> create(const char* versionFileUrl, const char* storagePath);
    virtual ~UpdateEngine();

    // Takes ownership; a null delegate stands for one that ignores every report.
    void setDelegate(std::unique_ptr<UpdateEngineDelegate> delegate);
    // The CA bundle that verifies the servers; empty means the system's.
    void setCaFile(const std::string& path);
    // Whole-transfer limit of the version check, which blocks its caller.
    void setVersionFileTimeout(int seconds);

    // The stored "localVersion"; absent or non-numeric reads as 0.
    int getVersion() const;

    // Main thread. Fetches and parses the version file; true when at least one
    // newer package was queued. Refused while an earlier update is installing.
    virtual bool checkUpdate();
    // Main thread. Runs a check and, when it found packages, installs them on a
    // worker thread. Does nothing while an update runs.
    virtual void update();

    // Appends to queue every pair of the version file text newer than
    // localVersion, in file order; returns the file's base URL.
    static std::string parseVersionFile(
        const std::string& text, int localVersion, std::deque<UpdateItem>& queue);

private:
    UpdateEngine(const char* versionFileUrl, const char* storagePath);

    void downloadAndUncompress();
    bool downLoad();
    bool uncompress(const std::string& zipPath);
    static int updateProgressFunc(
        void* engine, int64_t totalToDownload, int64_t downloaded, int64_t totalToUpload, int64_t uploaded);

    void setTransferOptions(const std::string& url, long timeoutSeconds);
    int performTransfer();
    void releaseHandle();
    void postError(UpdateEngineDelegate::ErrorCode code);
    void postProgress(int percent, int stage);

    std::string m_Buffer;
    std::string m_PackageUrl;
    std::string m_StoragePath;
    std::string m_VersionFileUrl;
    std::string m_TempFolder;
    std::deque<UpdateItem> m_Queue;
    void* m_Curl = nullptr;
    std::atomic<bool> m_Busy { false };
    // Set while the worker owns the queue and the transfer handle.
    std::atomic<bool> m_Installing { false };
    int m_ConnectionTimeout = 5;
    int m_VersionFileTimeout = 15;
    std::string m_CaFile;
    SUpdateLimits m_Limits;
    std::unique_ptr<UpdateEngineDelegate> m_Delegate;
};
