/*
 * Parses one grant at a time into totals, a cloak level and a list of items. Add splits the text,
 * checks the count, then tries the fixed names before it reads the rest as an item id. Members
 * change only just before it returns true, so a refused grant leaves the earlier ones as they
 * were.
 */
#include "testserver/CStartGrants.h"

#include "program/CArgumentValue.h"
#include "data/CFormula.h"
#include "model/CPropTemplate.h"

#include <cctype>
#include <cstdint>

bool CStartGrants::Add(const std::string& text, std::string& error)
{
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        error = "--grant takes ITEM_ID:COUNT or NAME:COUNT, not \"" + text + "\"";
        return false;
    }
    const std::string what = text.substr(0, colon);
    long count = 0;
    if (!CArgumentValue::ReadWhole("--grant " + what + "'s count", text.substr(colon + 1), 1, MAX_COUNT, count, error))
        return false;
    if (what == "reputation") {
        // Repeated grants add up, while a later cloak replaces the earlier one.
        m_nReputation += static_cast<uint32_t>(count);
        return true;
    }
    if (what == "military") {
        m_nMilitary += static_cast<uint32_t>(count);
        return true;
    }
    if (what == "cloak") {
        // The range test comes first, since the cast would turn 257 into level 1.
        if (count > UINT8_MAX || !CFormula::Inst().GetCloakStrengthenData(static_cast<uint8_t>(count))) {
            error = "--grant " + text + ": the cloak table has no level " + std::to_string(count);
            return false;
        }
        m_nCloakLevel = static_cast<uint8_t>(count);
        return true;
    }
    // what[0] exists because an empty name was refused above.
    if (!std::isdigit(static_cast<unsigned char>(what[0]))) {
        error = "--grant " + text + ": no \"" + what + "\" to grant (expected an item id or one of: " + Names() + ")";
        return false;
    }
    long id = 0;
    if (!CArgumentValue::ReadWhole("--grant's item id", what, 1, UINT16_MAX, id, error))
        return false;
    if (!CPropTemplate::GetTemplateByID(static_cast<uint16_t>(id))) {
        error = "--grant " + text + ": the item table has no item " + what;
        return false;
    }
    m_Items.push_back({ static_cast<uint16_t>(id), static_cast<uint16_t>(count) });
    return true;
}
