/*
 * Packs and unpacks a shop's refresh state and offers, and draws, finds and removes single offers.
 * Read and Write handle the block's header and leave the offers to the two list functions, which
 * can also be used alone. Both directions must keep the same field order, since the fields after
 * the marker carry no tags.
 */
#include "model/ShopBlock.h"

#include "CommonFile/CBufFile.h"
#include "CommonFile/IBufReader.h"
#include "CommonFile/SRand.h"
#include "data/LocalTime.h"
#include "model/CProp.h"
#include "model/DayNumber.h"

bool SShopBlock::Read(IBufReader& in, uint64_t& time, uint16_t& count, std::vector<Commodity>& offers)
{
    if (in.Read<uint16_t>() != MARKER)
        return false;
    // ReadCommodityList appends, so the old offers have to go first.
    offers.clear();
    time = in.Read<uint64_t>();
    count = in.Read<uint16_t>();
    if (DayNumber(time) != DayNumber(GetLocalTime()))
        count = 0;
    ReadCommodityList(in, offers);
    return true;
}

void SShopBlock::Write(CBufFile& out, uint64_t time, uint16_t count, const std::vector<Commodity>& offers)
{
    out.Write<uint16_t>(MARKER);
    out.Write<uint64_t>(time);
    out.Write<uint16_t>(count);
    WriteCommodityList(out, offers);
}

void ReadCommodityList(IBufReader& in, std::vector<Commodity>& offers)
{
    uint8_t n = in.Read<uint8_t>();
    // The space left is checked before each offer: a count byte of 10 with data for 3 offers
    // appends 3 and stops.
    for (uint8_t i = 0; i < n && in.GetBytesLeft() >= sizeof(Commodity); ++i) {
        Commodity c;
        in.Read(c);
        // WriteCommodityList writes the whole struct, so padding bytes from the peer are zeroed
        // here rather than passed on.
        c.m_Pad5[0] = c.m_Pad5[1] = c.m_Pad5[2] = 0;
        c.m_Pad13[0] = c.m_Pad13[1] = c.m_Pad13[2] = 0;
        offers.push_back(c);
    }
}

void WriteCommodityList(CBufFile& out, const std::vector<Commodity>& offers)
{
    // Clamped before the cast, as 300 offers would otherwise be announced as 44.
    size_t n = offers.size() > 255 ? 255 : offers.size();
    out.Write<uint8_t>(static_cast<uint8_t>(n));
    for (size_t i = 0; i < n; ++i)
        out.Write(offers[i]);
}

const Commodity* FindFirstOffer(const std::vector<Commodity>& offers, unsigned int templateID)
{
    for (const Commodity& offer : offers)
        if (offer.m_nTemplateID == templateID)
            return &offer;
    return nullptr;
}

void RemoveFirstOffer(std::vector<Commodity>& offers, unsigned int templateID)
{
    for (auto it = offers.begin(); it != offers.end(); ++it)
        if (it->m_nTemplateID == templateID) {
            // Erasing invalidates the iterator, so the loop has to end here.
            offers.erase(it);
            return;
        }
}

Commodity MakeCommodity(const CProp& item, uint32_t price, uint8_t priceUnit, float saleFactor)
{
    Commodity c;
    c.m_nTemplateID = item.GetID();
    c.m_nType = static_cast<uint8_t>(item.GetType());
    c.m_nPrice = price;
    c.m_nPriceUnit = priceUnit;
    c.m_fSaleFactor = saleFactor;
    return c;
}

bool DrawOfferClass(uint16_t offerClass)
{
    if (offerClass == 100)
        return true;
    // Class 10 matches for 10 of the 100 values and class 0 for the other 90; a class other than
    // 0, 10 and 100 is never offered.
    unsigned int n = SRand::Inst()->Rand() % 100 + 1;
    unsigned int drawn = n <= 10 ? 10 : 0;
    return offerClass == drawn;
}
