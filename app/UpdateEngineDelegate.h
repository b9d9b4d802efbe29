#pragma once
// What the hot-update downloader reports. Every call arrives on the main thread;
// the engine owns its delegate.
#include <string>

class UpdateEngineDelegate
{
public:
    enum class ErrorCode
    {
        TransferFailed = 0, // the version file or a package could not be fetched
        TempFileFailed = 1, // the temporary download file cannot be created
        NoNewVersion = 2,
        DownloadFailed = 3,
        UncompressFailed = 4,
    };
    static constexpr int STAGE_DOWNLOADING = 1;
    static constexpr int STAGE_UNCOMPRESSING = 2;

    virtual ~UpdateEngineDelegate() = default;

    virtual void onError(ErrorCode /*code*/) { }
    virtual void onProgress(int /*percent*/, int /*stage*/) { }
    virtual void onSuccess() { }
    virtual void onDownload(const std::string& /*path*/) { }
    virtual void onUncompress(const std::string& /*path*/) { }
};
