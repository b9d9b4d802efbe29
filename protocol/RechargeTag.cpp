/*
 * Fetches the client tag from the settings store and hands it out only when its length and
 * characters fit the recharge payload.
 */
#include "protocol/RechargeTag.h"

#include "engine/CSettingsStore.h"

#include <algorithm>

bool ReadRechargeTag(std::string& tag, std::string& error)
{
    const std::string stored = CSettingsStore::Inst().GetString(RECHARGE_TAG_SETTING, RECHARGE_TAG_DEFAULT);
    // A space fails too, and so does a byte above 127, whether char is signed (negative, below '
    // ') or unsigned (above '~').
    const bool printable = std::all_of(stored.begin(), stored.end(), [](char c) { return c > ' ' && c <= '~'; });
    if (stored.size() != RECHARGE_TAG_LENGTH || !printable) {
        // The value itself stays out of the message: it may hold control bytes.
        error = std::string("the setting ") + RECHARGE_TAG_SETTING + " holds " + std::to_string(stored.size())
            + " bytes; it must be " + std::to_string(RECHARGE_TAG_LENGTH)
            + " letters, digits or punctuation marks";
        return false;
    }
    // Reached only by a valid value; on failure the caller's tag keeps what it held.
    tag = stored;
    return true;
}
