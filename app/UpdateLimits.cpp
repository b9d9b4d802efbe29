/*
 * Starts from the default limits and lets each usable stored setting replace its own field,
 * independently of the others.
 */
#include "app/UpdateLimits.h"

#include "CommonFile/Convert.h"
#include "engine/CSettingsStore.h"

#include <string>

namespace {

void ReadLimit(const char* key, uint64_t& limit)
{
    // Parsed into a local, so a failed parse cannot disturb the default in limit.
    uint64_t stored = 0;
    if (Convert::ParseWhole(CSettingsStore::Inst().GetString(key, ""), stored) && stored != 0)
        limit = stored;
}

} // namespace

SUpdateLimits SUpdateLimits::FromSettings()
{
    SUpdateLimits limits;
    ReadLimit(MAX_PACKAGE_KEY, limits.MaxPackageBytes);
    ReadLimit(MAX_ENTRY_KEY, limits.MaxEntryBytes);
    ReadLimit(MAX_UNPACKED_KEY, limits.MaxUnpackedBytes);
    ReadLimit(MAX_RATIO_KEY, limits.MaxCompressionRatio);
    return limits;
}
