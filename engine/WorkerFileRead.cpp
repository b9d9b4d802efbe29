#include "engine/WorkerFileRead.h"

#include "app/ILoadContext.h"
#include "engine/CFileUtils.h"

bool ReadFileOnWorker(const std::string& path, std::vector<unsigned char>& out, ILoadContext* ctx)
{
    if (ctx)
        ctx->ToAsync();
    const bool read = CFileUtils::Inst().ReadBytes(path, out);
    if (ctx)
        ctx->ToSync();
    return read;
}
