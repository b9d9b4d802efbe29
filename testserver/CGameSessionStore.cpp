// The session's answers to the store: the shop refresh and the purchases of one offer,
// of a quantity of a material and of everything on a tab. The server keeps the character's store on its own
// copy and decides every price from its own offers and the character's state; what a
// request claims to pay must match that, or the request is refused. Every answer
// carries the store block as the copy now holds it.
#include "testserver/CGameSession.h"

#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "data/CFormula.h"
#include "data/SVip.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/CPropTemplate.h"
#include "model/CSeededDraws.h"
#include "model/CStore.h"
#include "model/EPlayerInventory.h"
#include "model/ShopBlock.h"
#include "model/ShopRules.h"
#include "model/StorePrices.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/FullServiceChargeBuff.h"
#include "protocol/ShopMessages.h"

#include <string>
#include <vector>

// Decides store requests on the character's own store and answers with its packed state. Each
// handler first calls Store(), which returns null without a character and otherwise makes sure a
// store exists, so Character() can be dereferenced afterwards. The purchases then run a chain of
// checks in which the first failure fills a refusal text and stops the later ones. Only when that
// text stays empty does Charge() take the price and GiveItems() hand over the goods. StoreBlock()
// is packed last, so the answer shows the store after the change.
CStore* CGameSession::Store()
{
    CPlayer* player = Character();
    if (!player)
        return nullptr;
    if (!player->GetStoreData()) {
        // An empty store, as a character that never saw one has.
        CBufFile block;
        // With no store yet, the packed block describes an empty one, and reading it back through
        // UnpackShopData() makes the character build its store from that block. The reader works
        // on the block's buffer, so the block has to outlive it.
        player->PackShopData(block);
        CBufReader in(block.GetBuffer(), block.GetBufLen());
        player->UnpackShopData(in);
    }
    return player->GetStoreData();
}

// Dereferences Character() unchecked, so call it only after Store() has returned a store.
std::string CGameSession::StoreBlock() const
{
    CBufFile block;
    Character()->PackShopData(block);
    return Bytes(block);
}

// Does not look at the balance: callers compare the purse with the price first. A zero amount
// sends no record, so a price of 250 money and 0 diamonds produces a single money change of -250.
void CGameSession::Charge(uint32_t money, uint32_t diamonds)
{
    if (money > 0) {
        auto change = Zeroed<CS2C_ModifyMoney>();
        change.m_nDelta = -static_cast<int>(money);
        SendAndApply(change);
    }
    if (diamonds > 0) {
        auto change = Zeroed<CS2C_ModifyDiamond>();
        change.m_nDelta = -static_cast<int>(diamonds);
        SendAndApply(change);
    }
}

// The store's requests: the shop refresh (free for an empty shop, else at the page's
// price; a request without a price only asks for the offers) and the purchases of
// one offer, of a quantity of a material and of everything on a tab, priced from
// this server's copy of the store; a claimed amount that differs is refused.
void CGameSession::Answer(const CC2S_RefreshShop& request)
{
    CStore* store = Store();
    if (!store)
        return;
    CPlayer& player = *Character();
    const std::string who = " for " + player.GetPlayerName();
    auto answer = Zeroed<CS2C_RefreshShop>();
    // One empty list is enough: a shop with goods but no equipment counts as empty and is stocked
    // for free. The material offers are not looked at.
    const bool empty = store->GetGoodsOffers().empty() || store->GetEquipmentOffers().empty();
    // A request without a price only asks for the offers: a shop already stocked is sent
    // as it is. An empty shop is stocked for free; a paid refresh costs the page's price,
    // whatever the request says.
    if (request.m_nPrice == 0 && !empty) {
        answer.m_nOk = 1;
        SendRecord(answer, StoreBlock());
        m_pServer->Say("shop offers sent" + who);
        return;
    }
    const uint32_t cost = empty ? 0 : ShopRules::STORE_PAID_REFRESH_COST;
    // For an empty shop the cost is 0, and an unsigned balance is never below 0, so this refuses
    // only a paid refresh. The refusal carries no store block and leaves m_nOk at 0.
    if (player.GetDiamond() < cost) {
        SendRecord(answer);
        m_pServer->Say(
            "shop refresh" + who + " refused: " + std::to_string(player.GetDiamond()) + " diamonds");
        return;
    }
    // The offers come from the shared generator, from a fresh seed of this server's.
    const uint32_t seed = m_pServer->NextSeed();
    {
        // Both refreshes run in this order while the seeded draws are in scope. Moving one out of
        // the block, or swapping them, could give other offers for the seed that is logged below.
        CSeededDraws seeded(seed);
        store->Refresh(player.GetLevel());
        store->RefreshCailiao();
    }
    Charge(0, cost);
    answer.m_nOk = 1;
    SendRecord(answer, StoreBlock());
    DropModelLines();
    m_pServer->Say("shop refresh" + who + ", seed " + std::to_string(seed) + ", " + std::to_string(cost)
        + " diamonds: " + OfferNames(store->GetGoodsOffers()) + "; "
        + std::to_string(store->GetEquipmentOffers().size()) + " equipment, "
        + std::to_string(store->GetMaterialOffers().size()) + " materials");
}

// Works out the price from the offer, then checks the day's exchanges, the claimed amounts, the
// purse and the room, in that order. Nothing is charged or taken from the store until all of them
// have passed.
void CGameSession::Answer(const CC2S_StoreBuySingleproduct& request)
{
    CStore* store = Store();
    if (!store)
        return;
    CPlayer& player = *Character();
    const float ratio = player.GetFullServiceChargeBuff().m_fStoreRatio;
    const unsigned int page = request.m_nKind;
    auto answer = Zeroed<CS2C_StoreBuySingleproduct>();
    answer.m_nPage = page;
    const std::string what = "store purchase of item " + std::to_string(request.m_nTemplateID) + " for "
        + player.GetPlayerName();
    // A page that is neither items nor equipment yields no offer and ends as "not on offer". When
    // the same template is offered twice, the first offer sets the price.
    const Commodity* offer = page == ShopRules::STORE_KIND_ITEM
        ? FindFirstOffer(store->GetGoodsOffers(), request.m_nTemplateID)
        : page == ShopRules::STORE_KIND_EQUIPMENT ? FindFirstOffer(store->GetEquipmentOffers(), request.m_nTemplateID)
                                             : nullptr;
    uint32_t money = 0;
    uint32_t diamonds = 0;
    std::string refusal;
    if (!offer) {
        refusal = "not on offer";
    } else if (page == ShopRules::STORE_KIND_EQUIPMENT) {
        // Equipment is priced without the offer's sale factor: only the character's store ratio
        // scales it, and only a diamond price is accepted.
        if (offer->m_nPriceUnit == StorePrices::UNIT_DIAMOND)
            diamonds = StorePrices::Scaled(offer->m_nPrice, ratio);
        else
            refusal = "no diamond price";
    } else if (offer->m_nPriceUnit == StorePrices::UNIT_MONEY) {
        money = StorePrices::MoneySent(offer->m_nPrice, offer->m_fSaleFactor, ratio);
    } else if (offer->m_nPriceUnit == StorePrices::UNIT_DIAMOND) {
        diamonds = StorePrices::DiamondsSent(offer->m_nPrice, offer->m_fSaleFactor, ratio);
    } else {
        refusal = "no price";
    }
    const bool exchange = request.m_nTemplateID == ShopRules::GOLD_COIN_EXCHANGE_ID;
    const SVip* vip = CFormula::Inst().GetVipkData(player.GetVIPLevel());
    // The limit is reached when the count equals it: with 3 exchanges allowed, a count of 2 passes
    // and a count of 3 is refused. Without a VIP row the limit is 0, so every exchange is refused.
    if (refusal.empty() && exchange && store->GetGoldCoinExchangeCount() >= (vip ? vip->GoldExchanges : 0))
        refusal = "no exchanges left today";
    // Both amounts must match, including the currency the offer does not use: for a money offer
    // diamonds stays 0, so a request that also names diamonds is refused.
    if (refusal.empty() && (request.m_nMoney != money || request.m_nDiamond != diamonds))
        refusal = "offered " + std::to_string(request.m_nMoney) + " money and "
            + std::to_string(request.m_nDiamond) + " diamonds for a price of " + std::to_string(money)
            + " and " + std::to_string(diamonds);
    if (refusal.empty() && (player.GetMoney() < money || player.GetDiamond() < diamonds))
        refusal = "cannot pay";
    CReference<CProp> item;
    if (refusal.empty()) {
        CPropTemplate* t = CPropTemplate::GetTemplateByID(request.m_nTemplateID);
        // The item made here is the same object that GiveItems() receives further down. A template
        // that is not found leaves it null and is reported as "no room".
        item = CReference<CProp>(t ? t->CreateProp() : nullptr);
        if (!item || !player.PickUpProp(item, true))
            refusal = "no room";
    }
    if (!refusal.empty()) {
        DropModelLines();
        SendRecord(answer);
        m_pServer->Say(what + " refused: " + refusal);
        return;
    }
    // Runs before StoreBlock(), so what it changes in the store is in the answer. The offer
    // pointer is not used after this call; the price was already copied into money and diamonds.
    store->StoreBuySingle(static_cast<int>(page), request.m_nTemplateID);
    if (exchange)
        store->ModifyGoldCoinExchangeCount(1);
    Charge(money, diamonds);
    GiveItems({ item }, "store");
    answer.m_nOk = 1;
    SendRecord(answer, StoreBlock());
    m_pServer->Say(what + ": bought for " + std::to_string(money) + " money and " + std::to_string(diamonds)
        + " diamonds");
}

// Sells a chosen quantity of one material, for diamonds only. Unlike the single purchase it does
// not call StoreBuySingle() and has no exchange limit to check.
void CGameSession::Answer(const CC2S_StoreBuyCailiao& request)
{
    CStore* store = Store();
    if (!store)
        return;
    CPlayer& player = *Character();
    const Commodity* offer = FindFirstOffer(store->GetMaterialOffers(), request.m_nTemplateID);
    const unsigned int count = request.m_nCount;
    const std::string what = "store materials " + std::to_string(request.m_nTemplateID) + " x"
        + std::to_string(count) + " for " + player.GetPlayerName();
    uint32_t diamonds = 0;
    std::string refusal;
    // The quantity is checked before the price is computed, so QuantityDiamondsSent() sees only
    // quantities the shop rules accept. An offer priced in another unit is refused as if it were
    // absent.
    if (!offer || offer->m_nPriceUnit != StorePrices::UNIT_DIAMOND)
        refusal = "not on offer";
    else if (!ShopRules::IsMaterialQuantity(static_cast<int>(count)))
        refusal = "a quantity out of range";
    else
        diamonds = StorePrices::QuantityDiamondsSent(
            count, offer->m_nPrice, offer->m_fSaleFactor, player.GetFullServiceChargeBuff().m_fStoreRatio);
    if (refusal.empty() && request.m_nDiamond != diamonds)
        refusal = "offered " + std::to_string(request.m_nDiamond) + " diamonds for a price of "
            + std::to_string(diamonds);
    if (refusal.empty() && player.GetDiamond() < diamonds)
        refusal = "cannot pay";
    CReference<CProp> item;
    if (refusal.empty()) {
        CPropTemplate* t = CPropTemplate::GetTemplateByID(request.m_nTemplateID);
        // The whole quantity is one prop with that stack count, not one prop for each unit.
        item = CReference<CProp>(t ? new CProp(t, count) : nullptr);
        if (!item || !player.PickUpProp(item, true))
            refusal = "no room";
    }
    auto answer = Zeroed<CS2C_StoreBuyCailiao>();
    if (!refusal.empty()) {
        DropModelLines();
        SendRecord(answer);
        m_pServer->Say(what + " refused: " + refusal);
        return;
    }
    Charge(0, diamonds);
    GiveItems({ item }, "store");
    answer.m_nOk = 1;
    SendRecord(answer, StoreBlock());
    m_pServer->Say(what + ": bought " + item->GetPropName() + " x" + std::to_string(count) + " for "
        + std::to_string(diamonds) + " diamonds");
}

void CGameSession::Answer(const CC2S_StoreBuyAll& request)
{
    CStore* store = Store();
    if (!store)
        return;
    CPlayer& player = *Character();
    const unsigned char page = request.m_nPage;
    auto answer = Zeroed<CS2C_StoreBuyAll>();
    answer.m_nPage = page;
    const std::string what
        = "store purchase of tab " + std::to_string(page) + " for " + player.GetPlayerName();
    std::string refusal;
    // A copy of the tab's offers, so the purchases below can change the store's own lists without
    // disturbing the loop. For an unknown tab it stays empty and the totals are summed over
    // nothing.
    std::vector<Commodity> offers;
    if (page == ShopRules::STORE_KIND_ITEM)
        offers = store->GetGoodsOffers();
    else if (page == ShopRules::STORE_KIND_EQUIPMENT)
        offers = store->GetEquipmentOffers();
    else
        refusal = "no such tab";
    StorePrices::STotals totals = StorePrices::SumOffers(offers);
    // The day's exchanges spent, the exchange offer is neither charged nor sold.
    const SVip* vip = CFormula::Inst().GetVipkData(player.GetVIPLevel());
    const bool exchanged = store->GetGoldCoinExchangeCount() >= (vip ? vip->GoldExchanges : 0);
    if (page == ShopRules::STORE_KIND_ITEM && exchanged)
        StorePrices::LeaveOut(totals, offers, ShopRules::GOLD_COIN_EXCHANGE_ID);
    const float ratio = player.GetFullServiceChargeBuff().m_fStoreRatio;
    // The ratio is applied once to each sum, not offer by offer; the claimed amounts are compared
    // with these scaled sums.
    const uint32_t money = StorePrices::Scaled(totals.money, ratio);
    const uint32_t diamonds = StorePrices::Scaled(totals.diamonds, ratio);
    CInventory* bag = player.GetInventory(PLAYER_INVENTORY_EQUIPMENT);
    if (refusal.empty() && offers.empty())
        refusal = "nothing on offer";
    // Counts one bag slot for each equipment offer: with 50 slots and 46 used, 4 offers fit and 5
    // are refused. A missing bag is refused as well.
    if (refusal.empty() && page == ShopRules::STORE_KIND_EQUIPMENT
        && (!bag || bag->GetSize() < bag->GetUseSize() + offers.size()))
        refusal = "no room";
    if (refusal.empty() && (request.m_nMoney != money || request.m_nDiamond != diamonds))
        refusal = "offered " + std::to_string(request.m_nMoney) + " money and "
            + std::to_string(request.m_nDiamond) + " diamonds for a price of " + std::to_string(money)
            + " and " + std::to_string(diamonds);
    if (refusal.empty() && (player.GetMoney() < money || player.GetDiamond() < diamonds))
        refusal = "cannot pay";
    // Every check comes before the first StoreBuySingle(), so a refused request leaves the offers
    // as they were.
    if (!refusal.empty()) {
        SendRecord(answer);
        m_pServer->Say(what + " refused: " + refusal);
        return;
    }
    std::vector<CReference<CProp>> items;
    for (const Commodity& offer : offers) {
        const auto id = static_cast<unsigned short>(offer.m_nTemplateID);
        // LeaveOut() was applied to the totals for this offer, so it must be skipped under the
        // same condition here, or it would be handed over without being charged.
        if (page == ShopRules::STORE_KIND_ITEM && exchanged && id == ShopRules::GOLD_COIN_EXCHANGE_ID)
            continue;
        if (CReference<CProp> item = store->StoreBuySingle(page, id))
            items.push_back(item);
    }
    Charge(money, diamonds);
    GiveItems(items, "store");
    answer.m_nOk = 1;
    SendRecord(answer, StoreBlock());
    m_pServer->Say(what + ": " + std::to_string(items.size()) + " offers bought for " + std::to_string(money)
        + " money and " + std::to_string(diamonds) + " diamonds");
}
