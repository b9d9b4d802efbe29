#pragma once
// Prop records written field by field, as the server lays them out.
#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "CommonFile/CReference.h"
#include "model/CPropEquipment.h"

#include <cstdint>
#include <string>

class CRecordBytes
{
public:
    template <class T> CRecordBytes& Put(T v)
    {
        m_Buf.Write(v);
        return *this;
    }
    CRecordBytes& Append(const std::string& bytes)
    {
        m_Buf.Write(bytes.data(), static_cast<unsigned short>(bytes.size()));
        return *this;
    }
    std::string Str() const
    {
        return std::string(m_Buf.GetBuffer() ? m_Buf.GetBuffer() : "", m_Buf.GetBufLen());
    }

private:
    CBufFile m_Buf;
};

// A 60-byte equipment record.
inline std::string EquipmentRecord(uint16_t id, uint8_t strengthen, uint8_t special, const uint16_t gems[5])
{
    CRecordBytes r;
    r.Put<uint16_t>(id).Put<uint32_t>(1);
    r.Put<uint8_t>(strengthen)
        .Put<uint8_t>(2)
        .Put<uint8_t>(4)
        .Put<uint8_t>(1)
        .Put<uint8_t>(7)
        .Put<uint8_t>(9);
    r.Put<uint8_t>(special);
    for (uint32_t v : { 1u, 2u, 3u, 0xFFFFFFFFu })
        r.Put(v);
    for (uint32_t v : { 5u, 0u, 7u, 8u })
        r.Put(v);
    for (int i = 0; i < 5; ++i)
        r.Put<uint8_t>(gems[i] != 0 || i == 4 ? 1 : 0).Put<uint16_t>(gems[i]);
    return r.Str();
}

// A pet record whose slots hold the given records (empty text: an empty slot).
inline std::string PetRecord(uint16_t id, const std::string slots[10])
{
    CRecordBytes r;
    r.Put<uint16_t>(id).Put<uint32_t>(1).Put<uint32_t>(1234).Put<uint8_t>(3);
    for (int32_t v : { 1, -2, 3, 40 })
        r.Put(v);
    const uint16_t skills[4] = { 7, 8, 0, 9 };
    const uint8_t selected[4] = { 1, 0, 3, 255 };
    for (int i = 0; i < 4; ++i)
        r.Put(skills[i]).Put(selected[i]);
    for (int i = 0; i < 10; ++i) {
        if (slots[i].empty())
            r.Put<uint16_t>(0);
        else
            r.Append(slots[i]);
    }
    for (uint16_t a : { 601, 0, 0, 604 })
        r.Put(a);
    return r.Str();
}

// The fields of an equipment record: template, levels, artifact experience, the
// special flag, added values (rolled, fostered), and each hole's open flag and gem.
struct SPiece
{
    uint16_t ID = 0;
    uint8_t Strengthen = 0;
    uint8_t Append = 0;
    uint8_t LV1 = 0;
    uint8_t LV2 = 0;
    uint8_t Exp1 = 0;
    uint8_t Exp2 = 0;
    uint8_t Special = 0;
    int32_t Rolled[4] = {};
    int32_t Foster[4] = {};
    uint8_t Holes[5] = {};
    uint16_t Gems[5] = {};
};

inline std::string PieceRecord(const SPiece& p)
{
    CRecordBytes r;
    r.Put<uint16_t>(p.ID).Put<uint32_t>(1).Put(p.Strengthen).Put(p.Append).Put(p.LV1).Put(p.LV2);
    r.Put(p.Exp1).Put(p.Exp2).Put(p.Special);
    for (int32_t v : p.Rolled)
        r.Put(v);
    for (int32_t v : p.Foster)
        r.Put(v);
    for (int i = 0; i < 5; ++i)
        r.Put(p.Holes[i]).Put(p.Gems[i]);
    return r.Str();
}

// The piece its record makes, in no bag; null when the record makes no equipment.
inline CReference<CPropEquipment> ReadPiece(const SPiece& p)
{
    const std::string bytes = PieceRecord(p);
    CBufReader in(bytes.data(), static_cast<unsigned int>(bytes.size()));
    CReference<CProp> item(CProp::CreatePropFromBuf(in));
    return CReference<CPropEquipment>(dynamic_cast<CPropEquipment*>(item.GetPtr()));
}
