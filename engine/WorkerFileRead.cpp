/*
 * A single ReadAsset call runs between the two thread switches, and its result is kept across the
 * second.
 */
#include "engine/WorkerFileRead.h"

#include "engine/CFileUtils.h"
#include "engine/ILoadContext.h"

bool ReadFileOnWorker(const std::string& path, std::vector<unsigned char>& out, ILoadContext* ctx)
{
    if (ctx)
        ctx->ToAsync();
    const bool read = CFileUtils::Inst().ReadAsset(path, out);
    if (ctx)
        ctx->ToSync();
    return read;
}
