/*
 * Builds the shop's offers, either by reading them from the server or by drawing them locally. A
 * local refresh has two stages: a selection fills a list of table rows, then each row is turned
 * into a commodity with its price. Draws use the shared generator, so the order of rows and steps
 * is part of the result. Goods and equipment are selected by chance, while material rows are fixed
 * by the table. Equipment also depends on the player's level, which sets both the level searched
 * for and the price.
 */
#include "model/CStore.h"

#include "CommonFile/IBufReader.h"
#include "CommonFile/SRand.h"
#include "data/CFormula.h"
#include "data/LocalTime.h"
#include "model/CProp.h"
#include "model/CPropTemplate.h"
#include "model/CPropTemplateEquipment.h"
#include "model/DayNumber.h"
#include "model/PlayerTimesLimit.h"
#include "model/ShopBlock.h"

namespace {

const SStore* StoreRow(int row)
{
    // The lookup takes an unsigned char, so without this check row 256 would wrap round to row 0.
    if (row < 0 || row > 255)
        return nullptr;
    return CFormula::Inst().GetStoreData(static_cast<unsigned char>(row));
}

bool FindOfKind(int row, uint8_t kind)
{
    const SStore* data = StoreRow(row);
    // The kind is tested first, so rows of another kind never reach DrawOfferClass.
    if (!data || data->Kind != kind)
        return false;
    return DrawOfferClass(data->OfferClass);
}

// Walks the rows 0 to 36 into list, stopping at ten.
void TenOfKind(std::vector<int>& list, uint8_t kind)
{
    list.clear();
    for (int row = 0; row <= CStore::LAST_GOODS_ROW && list.size() < CStore::OFFERS_PER_PAGE; ++row)
        if (FindOfKind(row, kind))
            list.push_back(row);
}

float SaleFactor(const SStore& data)
{
    // If either mark is 0 the price stays full and no number is drawn, which leaves the generator
    // where it was.
    if (data.HalfPriceMark == 0 || data.EightyPercentMark == 0)
        return 1.0f;
    // One draw from 1 to 100 becomes 10 for 1 to 10, 20 for 11 to 30, and 0 above that. With marks
    // 10 for half price and 20 for eighty percent, 7 gives 0.5, 25 gives 0.8 and 60 gives full
    // price. The 0 matches neither mark, as both are non-zero here.
    unsigned int n = SRand::Inst()->Rand() % 100 + 1;
    unsigned int drawn = n <= 10 ? 10 : (n <= 30 ? 20 : 0);
    if (data.HalfPriceMark == drawn)
        return 0.5f;
    if (data.EightyPercentMark == drawn)
        return 0.8f;
    return 1.0f;
}

void CreateItemOffer(int row, std::vector<Commodity>& out)
{
    const SStore* data = StoreRow(row);
    if (!data)
        return;
    CPropTemplate* t = CPropTemplate::GetTemplateByID(static_cast<unsigned short>(data->Item));
    if (!t)
        return;
    // Made for its draws and its id and type; never kept.
    CReference<CProp> item(t->CreateProp());
    // The factor's draw comes after the item's.
    float factor = SaleFactor(*data);
    out.push_back(MakeCommodity(*item, data->Price, data->PriceUnit, factor));
}

// The product and the quality-3 reduction factor of one price rule at a step.
unsigned int EquipPrice(
    unsigned char quality, unsigned short L, int s, const unsigned int factors[3], double reduction)
{
    // Only the steps 0, 5 and -5 have a factor; any other step gives a price of 0, as does a
    // quality other than 3 or 4.
    unsigned int factor;
    if (s == 0)
        factor = factors[0];
    else if (s == 5)
        factor = factors[1];
    else if (s == -5)
        factor = factors[2];
    else
        return 0;
    unsigned int product = factor * L;
    if (quality == 4)
        return product;
    // The result is cut down to a whole number: with factor 5, reduction 0.2 and L 37, 185 - 7.4 =
    // 177.6 becomes 177.
    if (quality == 3)
        return static_cast<unsigned int>(static_cast<double>(product) - reduction * L);
    return 0;
}

} // namespace

CStore::CStore(IBufReader& in)
{
    Init(in);
}

CStore::CStore(IBufReader& in, const PlayerTimesLimit& limit)
{
    Init(in, limit);
}

void CStore::Init(IBufReader& in, const PlayerTimesLimit& limit)
{
    m_nGoldCoinExchangeLastTime = limit.m_nTime;
    // The count is valid only for its own day: a record from another day starts again at 0. The
    // bought count is taken over whatever the day.
    m_nGoldCoinExchangeCount = DayNumber(limit.m_nTime) == DayNumber(GetLocalTime()) ? limit.m_nCount : 0;
    m_nBuyGoldCoinExchangeCount = limit.m_nBuyCount;
    Init(in);
}

void CStore::Init(IBufReader& in)
{
    m_vecGoods.clear();
    m_vecEquipment.clear();
    m_vecMaterial.clear();
    // The lists are read in this fixed order: goods, equipment, material.
    ReadCommodityList(in, m_vecGoods);
    ReadCommodityList(in, m_vecEquipment);
    ReadCommodityList(in, m_vecMaterial);
}

bool CStore::FindWuping(int row)
{
    return FindOfKind(row, 1);
}

bool CStore::FindZhuangbei(int row)
{
    return FindOfKind(row, 2);
}

// The class must be exactly 100 and DrawOfferClass is not called, so selecting materials involves
// no chance.
bool CStore::FindCailiao(int row)
{
    const SStore* data = StoreRow(row);
    return data && data->Kind == 3 && data->OfferClass == 100;
}

void CStore::TenID()
{
    TenOfKind(m_vecGoodsRows, 1);
}

void CStore::TenID2()
{
    TenOfKind(m_vecEquipmentRows, 2);
}

void CStore::CailiaoID()
{
    m_vecMaterialRows.clear();
    for (int row = FIRST_MATERIAL_ROW; row <= LAST_MATERIAL_ROW; ++row)
        if (FindCailiao(row))
            m_vecMaterialRows.push_back(row);
}

// Each pass starts from an empty list, so passes do not add up. It ends at ten rows or when the
// passes run out, in which case the last pass's shorter list stands.
void CStore::SelectGoods()
{
    TenID();
    for (int pass = 1; pass < MAX_SELECTION_PASSES && m_vecGoodsRows.size() != OFFERS_PER_PAGE; ++pass)
        TenID();
}

// Extends the list from the row after its last one, so the list must not be empty. On reaching row
// 32 it first sweeps rows 6 to 36 again, then goes on with 32 itself. A list ending at row 20 thus
// tests 21 to 31, 6 to 36, then 32 to 36, stopping as soon as there are ten. The return value says
// whether any row was tested, not whether one was added.
bool CStore::RefillEquipment()
{
    bool tested = false;
    for (int k = m_vecEquipmentRows.back() + 1; k <= LAST_GOODS_ROW; ++k) {
        tested = true;
        if (k == 32) {
            for (int row = 6; row <= LAST_GOODS_ROW; ++row) {
                if (FindZhuangbei(row))
                    m_vecEquipmentRows.push_back(row);
                if (m_vecEquipmentRows.size() == OFFERS_PER_PAGE)
                    return true;
            }
        }
        if (FindZhuangbei(k))
            m_vecEquipmentRows.push_back(k);
        if (m_vecEquipmentRows.size() == OFFERS_PER_PAGE)
            return true;
    }
    return tested;
}

// Unlike SelectGoods, this keeps the first non-empty list and lets RefillEquipment extend it.
// Whole redraws and refills share one pass limit, so the loop ends even if the draws keep failing.
void CStore::SelectEquipment()
{
    TenID2();
    int passes = 1;
    while (m_vecEquipmentRows.size() != OFFERS_PER_PAGE && passes < MAX_SELECTION_PASSES) {
        while (m_vecEquipmentRows.empty() && passes < MAX_SELECTION_PASSES) {
            TenID2();
            ++passes;
        }
        if (m_vecEquipmentRows.empty())
            return;
        // A list ending at row 36 leaves nothing to test: no later pass could add a row.
        if (!RefillEquipment())
            return;
        ++passes;
    }
}

void CStore::CreateWuping(int row)
{
    CreateItemOffer(row, m_vecGoods);
}

void CStore::CreateCailiao(int row)
{
    CreateItemOffer(row, m_vecMaterial);
}

// The row's ID selects the type filter and the price formula together; an ID outside the three
// groups makes no offer. For level 37, step 5 and an odd ID from 6 to 11, the template is searched
// at level 40 and the price is 10 * 37 = 370.
void CStore::CreateZhuangbei(int row, int level)
{
    const SStore* data = StoreRow(row);
    if (!data)
        return;
    unsigned short typeFilter;
    unsigned int (*priceRule)(unsigned char, unsigned short, int);
    switch (data->ID) {
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
        typeFilter = 0;
        priceRule = &CStore::OtherEquipPrice;
        break;
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
        typeFilter = 12;
        priceRule = &CStore::HandEquipPrice;
        break;
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
        typeFilter = 5;
        priceRule = &CStore::SubWeaponEquipPrice;
        break;
    default:
        return;
    }
    // Even ids of each group are purple, odd ones orange.
    unsigned char quality = data->ID % 2 == 0 ? 3 : 4;
    unsigned short playerLevel = static_cast<unsigned short>(level);
    // In these rows Item is the level step, not a template id as in CreateItemOffer.
    int step = data->Item;
    int equipLevel = ProducePropLevel(playerLevel, step);
    CPropTemplateEquipment* t = CPropTemplateEquipment::GetTemplateByCondition(
        static_cast<unsigned short>(equipLevel), quality, typeFilter, 0);
    // Without a matching template the row is passed over, so there can be fewer offers than
    // selected rows.
    if (!t)
        return;
    CReference<CProp> item(t->CreateProp());
    // The price uses the player's level, not the rounded equipment level, and equipment gets no
    // sale factor.
    m_vecEquipment.push_back(
        MakeCommodity(*item, priceRule(quality, playerLevel, step), data->PriceUnit, 1.0f));
}

void CStore::MakeGoodsOffers()
{
    m_vecGoods.clear();
    for (int row : m_vecGoodsRows)
        CreateWuping(row);
}

void CStore::MakeEquipmentOffers(int level)
{
    m_vecEquipment.clear();
    for (int row : m_vecEquipmentRows)
        CreateZhuangbei(row, level);
}

void CStore::Refresh(int level)
{
    // Both selections draw before any offer is made.
    SelectGoods();
    SelectEquipment();
    MakeGoodsOffers();
    MakeEquipmentOffers(level);
}

void CStore::RefreshWuping()
{
    SelectGoods();
    MakeGoodsOffers();
}

void CStore::RefreshZhuangBei(int level)
{
    SelectEquipment();
    MakeEquipmentOffers(level);
}

// Materials are refreshed only here; Refresh leaves them alone.
void CStore::RefreshCailiao()
{
    CailiaoID();
    m_vecMaterial.clear();
    for (int row : m_vecMaterialRows)
        CreateCailiao(row);
}

// Page 0 is goods and page 1 equipment; any other page or an unknown id gives an empty reference
// and leaves the offers alone. The item is made before the removal because the equipment branch
// looks for the offer by the made item's own id.
CReference<CProp> CStore::StoreBuySingle(int page, unsigned short id)
{
    if (page != 0 && page != 1)
        return {};
    CPropTemplate* t = CPropTemplate::GetTemplateByID(id);
    if (!t)
        return {};
    CReference<CProp> item(t->CreateProp());
    if (page == 0)
        RemoveFirstOffer(m_vecGoods, id);
    else
        RemoveFirstOffer(m_vecEquipment, item->GetID());
    return item;
}

void CStore::DeleteWuPingID(unsigned short id)
{
    RemoveFirstOffer(m_vecGoods, id);
}

void CStore::ModifyGoldCoinExchangeCount(unsigned short n)
{
    m_nGoldCoinExchangeCount = static_cast<uint16_t>(m_nGoldCoinExchangeCount + n);
    m_nGoldCoinExchangeLastTime = GetLocalTime();
}

// A positive step moves up to the next multiple and a negative one down past the current multiple:
// level 37 gives 40 for step 5 and 30 for step -5, since 37 % -5 is 2. Step 0 rounds down to a
// multiple of 5: 32 gives 30 and 37 gives 35. The result is held within 1 to 50, so level 3 with
// step -5 gives 1.
int CStore::ProducePropLevel(int L, int s)
{
    // Wide enough that a table step near the int limits cannot overflow.
    long long v;
    if (s != 0) {
        v = static_cast<long long>(L) + s - L % s;
        if (v <= 0)
            v = 1;
    } else {
        int r = L % 10;
        v = r <= 4 ? static_cast<long long>(L) - r : static_cast<long long>(L) - r + 5;
    }
    if (v > 50)
        v = 50;
    if (v <= 0)
        v = 1;
    return static_cast<int>(v);
}

unsigned int CStore::OtherEquipPrice(unsigned char quality, unsigned short L, int s)
{
    // The factors are for steps 0, 5 and -5, in that order.
    static const unsigned int factors[3] = { 5, 10, 3 };
    return EquipPrice(quality, L, s, factors, 0.2);
}

unsigned int CStore::HandEquipPrice(unsigned char quality, unsigned short L, int s)
{
    static const unsigned int factors[3] = { 20, 30, 14 };
    return EquipPrice(quality, L, s, factors, 0.4);
}

unsigned int CStore::SubWeaponEquipPrice(unsigned char quality, unsigned short L, int s)
{
    static const unsigned int factors[3] = { 10, 20, 6 };
    return EquipPrice(quality, L, s, factors, 0.3);
}
