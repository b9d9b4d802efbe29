#pragma once
// The block the arena shop and the guild shop travel in: u16 marker 0xffff, u64 time
// of the last refresh, u16 refreshes on that day, u8 number of offers and the offers.
#include "model/Commodity.h"

#include <cstdint>
#include <vector>

class CBufFile;
class CProp;
class IBufReader;

struct SShopBlock
{
    static constexpr uint16_t MARKER = 0xFFFF;

    // Without the marker nothing is changed and false returned. With it the offers are
    // replaced, and the count is 0 unless the time is of today. Offers stop where the
    // data ends: the count byte is the peer's.
    static bool Read(IBufReader& in, uint64_t& time, uint16_t& count, std::vector<Commodity>& offers);
    // At most 255 offers fit the count byte; later ones are not written.
    static void Write(CBufFile& out, uint64_t time, uint16_t count, const std::vector<Commodity>& offers);
};

// Reads a u8 count and that many offers, appending them; stops where the data ends.
void ReadCommodityList(IBufReader& in, std::vector<Commodity>& offers);
void WriteCommodityList(CBufFile& out, const std::vector<Commodity>& offers);
// Whether a table row of that offer class is offered: class 100 always, without a
// draw; any other class when it equals the class drawn (10 for 1 to 10 of a draw of 1
// to 100, else 0).
bool DrawOfferClass(uint16_t offerClass);
// An offer of the item's template and type.
Commodity MakeCommodity(const CProp& item, uint32_t price, uint8_t priceUnit, float saleFactor);
// The first offer of that template id; null for none.
const Commodity* FindFirstOffer(const std::vector<Commodity>& offers, unsigned int templateID);
// Removes the first offer of that template id, if any.
void RemoveFirstOffer(std::vector<Commodity>& offers, unsigned int templateID);
