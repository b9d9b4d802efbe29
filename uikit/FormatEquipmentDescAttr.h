#pragma once
// One attribute of an item description: its name into the formatter's next
// placeholder and its value into the one after. Codes 0 to 30 are the fighter's
// attributes (16 to 30 in hundredths of a percent), 32 the attack range, 33 and 34
// HP and MP in hundredths of a percent, 35 all primary attributes; a value of 0 and
// any other code write nothing.
#include <cstdint>

class CInfoFormatter;

void FormatEquipmentDescAttr(CInfoFormatter& formatter, uint8_t type, uint32_t value);
