/*
 * Writes one attribute of an item description, choosing the name and the form of the number from
 * the type code. Low codes index the name table directly; the special codes above it borrow a name
 * from that table or use one of the two separate names. The names are read from the dictionary at
 * the first non-zero value and kept from then on.
 */
#include "uikit/FormatEquipmentDescAttr.h"

#include "data/CDictionary.h"
#include "data/CInfoFormatter.h"
#include "data/ECharAttribute.h"

#include <string>

namespace {

constexpr uint8_t ATTR_ATTACK_RANGE = 32;
constexpr uint8_t ATTR_HP_PERCENT = 33;
constexpr uint8_t ATTR_MP_PERCENT = 34;
constexpr uint8_t ATTR_ALL_PRIMARY = 35;
constexpr uint8_t FIRST_PERCENT_ATTR = 16;

// The attribute names, looked up once: the 31 names from "attr_str" on (consecutive
// ids), and the two names of their own. A missing key leaves its name empty.
struct SAttrNames
{
    SAttrNames()
    {
        const CDictionary& dict = CDictionary::Inst();
        if (const SDictionaryItem* first = dict.GetItemByKey("attr_str"))
            for (int i = 0; i < CHAR_ATTR_COUNT; ++i)
                Attr[i] = dict.GetValueByID(first->ID + static_cast<unsigned int>(i));
        Attack = dict.GetValueByKey("attr_atk");
        AllPrimary = dict.GetValueByKey("attr_all_base");
    }

    std::string Attr[CHAR_ATTR_COUNT];
    std::string Attack;
    std::string AllPrimary;
};

const SAttrNames& Names()
{
    // Built at first use, so the dictionary must be filled before then; names added later are not
    // picked up.
    static const SAttrNames s_Names;
    return s_Names;
}

void WritePercent(CInfoFormatter& formatter, const std::string& name, uint32_t value)
{
    formatter << name << "+";
    // The value is in hundredths of a percent: 250 is passed on as 2.5.
    formatter, static_cast<float>(value) / 100.0f, "%";
}

} // namespace

void FormatEquipmentDescAttr(CInfoFormatter& formatter, uint8_t type, uint32_t value)
{
    if (value == 0)
        return;
    const SAttrNames& names = Names();
    if (type < FIRST_PERCENT_ATTR) {
        formatter << names.Attr[type] << "+";
        formatter, value;
    } else if (type < CHAR_ATTR_COUNT) {
        WritePercent(formatter, names.Attr[type], value);
    } else if (type == ATTR_ATTACK_RANGE) {
        formatter << names.Attack << value;
        // The upper bound is one and a half times the value, rounded down: 101 gives 303 >> 1 =
        // 151. The product is 32 bits wide and wraps for values above 1431655765.
        formatter, " - ", (value * 3u) >> 1;
    } else if (type == ATTR_HP_PERCENT) {
        WritePercent(formatter, names.Attr[CHAR_ATTR_HP], value);
    } else if (type == ATTR_MP_PERCENT) {
        WritePercent(formatter, names.Attr[CHAR_ATTR_MP], value);
    } else if (type == ATTR_ALL_PRIMARY) {
        formatter << names.AllPrimary << "+";
        formatter, value;
    }
}
