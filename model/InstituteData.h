#pragma once
// The player's research-institute job and its serial form in the player data
// block: a present flag, then the fields in declaration order.
#include <cstdint>
#include <string>

class CBufFile;
class IBufReader;

struct InstituteData
{
    InstituteData() = default;
    // Reads the serial form; a missing or zero flag leaves the record cleared.
    explicit InstituteData(IBufReader& reader);

    // A research is of equipment of this quality, with up to this many gems.
    static constexpr uint8_t RESEARCH_QUALITY = 5;
    static constexpr int GEMS = 5;

    void Clear();
    // The single byte 0 when there is no research, else 1 and the fields.
    void ToBuf(CBufFile& out) const;

    uint64_t m_nResearchID = 0; // 0 = no research
    uint32_t m_nEquipTemplateID = 0;
    std::string m_strGems; // five gem ids joined by ","
    uint64_t m_nEndTime = 0; // ms since the epoch
    uint32_t m_nValue1 = 0;
    uint64_t m_nValue2 = 0;
    uint8_t m_nState = 0;
    uint64_t m_nValue3 = 0;
};
