/*
 * Keeps the arena shop's offers, refresh count and refresh time. SShopBlock reads and writes all
 * three in one layout; a refresh rebuilds the offers from equipment templates, and a purchase
 * makes the item anew from its template and then removes an offer.
 */
#include "model/COfflinePvPShop.h"

#include "data/LocalTime.h"
#include "model/CProp.h"
#include "model/CPropTemplateEquipment.h"
#include "model/ShopBlock.h"

COfflinePvPShop::COfflinePvPShop(IBufReader& in)
{
    InitOfflinePvShop(in);
}

void COfflinePvPShop::InitOfflinePvShop(IBufReader& in)
{
    SShopBlock::Read(in, m_nLastRefreshTime, m_nRefreshTimes, m_vecOffers);
}

void COfflinePvPShop::PackOfflinePvShopData(CBufFile& out) const
{
    SShopBlock::Write(out, m_nLastRefreshTime, m_nRefreshTimes, m_vecOffers);
}

void COfflinePvPShop::TenZhuangBeiID()
{
    m_vecOffers.clear();
    // A try whose level and quality yield no template adds nothing, so the list can hold fewer
    // than ten.
    for (int i = 0; i < 10; ++i)
        CreateZhuangbei(OFFER_LEVEL);
    m_nLastRefreshTime = GetLocalTime();
    m_nRefreshTimes = static_cast<uint16_t>(m_nRefreshTimes + 1);
}

void COfflinePvPShop::CreateZhuangbei(unsigned short level)
{
    CPropTemplateEquipment* t = CPropTemplateEquipment::GetTemplateByLevelQuality(level, OFFER_QUALITY);
    if (!t)
        return;
    // The mark stays on the template: every later item of it is special too.
    t->SetSpecial(true);
    CReference<CProp> item(t->CreateProp());
    m_vecOffers.push_back(MakeCommodity(*item, OFFER_PRICE, 0, 1.0f));
}

CReference<CProp> COfflinePvPShop::BuySingle(unsigned short id)
{
    CPropTemplate* t = CPropTemplate::GetTemplateByID(id);
    if (!t)
        return {};
    // The mark is for equipment templates and must be set before CreateProp for the new item to be
    // special.
    if (auto* equipment = dynamic_cast<CPropTemplateEquipment*>(t))
        equipment->SetSpecial(true);
    CReference<CProp> item(t->CreateProp());
    RemoveFirstOffer(m_vecOffers, id);
    return item;
}
