#include "data/SAttribute.h"

namespace {

// Attribute parts arrive from the server and the tables; a product that leaves
// the 64-bit range wraps as the server's multiply does instead of being
// undefined here.
int64_t WrappingMul(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

int64_t WrappingAdd(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

} // namespace

int32_t SAttribute::GetMaxValue() const
{
    int64_t v = WrappingMul(Base, 10000 + static_cast<int64_t>(Percent)) / 10000;
    v = WrappingAdd(v, Flat);
    v = WrappingMul(v, 10000 + static_cast<int64_t>(Percent2)) / 10000;
    return static_cast<int32_t>(v);
}

int32_t SAttribute::GetValue() const
{
    return static_cast<int32_t>(WrappingAdd(GetMaxValue(), CurOffset));
}

void SAttribute::ModifyCurValue(int32_t d)
{
    const int32_t v = static_cast<int32_t>(WrappingAdd(CurOffset, d));
    CurOffset = v > 0 ? 0 : v;
}

void SAttribute::AddToPart(int part, int32_t amount)
{
    int32_t* parts[] = { &Base, &Percent, &Flat, &Percent2, &CurOffset };
    if (part >= 0 && part < static_cast<int>(sizeof(parts) / sizeof(parts[0])))
        *parts[part] = static_cast<int32_t>(WrappingAdd(*parts[part], amount));
}
