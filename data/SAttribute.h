#pragma once
// One fighter attribute: base value, two percentage bonuses in 1/10000, a flat
// bonus and the current offset (0 or negative, what HP or MP currently misses).
#include <cstdint>

struct SAttribute
{
    int32_t Base = 0;
    int32_t Percent = 0;
    int32_t Flat = 0;
    int32_t Percent2 = 0;
    int32_t CurOffset = 0;

    SAttribute() = default;
    explicit SAttribute(int32_t base)
        : Base(base)
    {
    }

    // ((base * (10000 + percent) / 10000 + flat) * (10000 + percent2) / 10000),
    // in 64 bits and narrowed to 32 as the server does.
    int32_t GetMaxValue() const;
    int32_t GetValue() const;
    // Adds d to the current offset, which never rises above 0, so the value never
    // passes its maximum this way.
    void ModifyCurValue(int32_t d);
    // Adds amount to one part (0 base, 1 percent, 2 flat, 3 percent2, 4 current
    // offset; EAttributeModifyType) with the server's wrap; any other part is ignored.
    void AddToPart(int part, int32_t amount);
};
