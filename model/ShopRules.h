#pragma once
// The shops' prices and limits that the screens show and the server charges: the paid
// refreshes of the store, the guild shop and the arena shop, the store's gold-coin
// exchange offer and how many of a material one purchase takes.
#include <cstdint>
#include <functional>

namespace ShopRules {

// The kinds of the store's offers, as its requests name the tab bought from.
enum EStoreKind : uint32_t
{
    STORE_KIND_ITEM = 0,
    STORE_KIND_EQUIPMENT = 1,
    STORE_KIND_MATERIAL = 2,
};

// The store's paid refresh, in diamonds.
constexpr uint32_t STORE_PAID_REFRESH_COST = 50;
// The guild shop's refresh, in contribution: the first of the day, one step more for each
// refresh made that day.
constexpr unsigned int CONSORTIA_REFRESH_COST = 10;
constexpr unsigned int CONSORTIA_REFRESH_COST_STEP = 10;
// The arena shop's refresh, in reputation, likewise.
constexpr unsigned int ARENA_REFRESH_PRICE = 30;
constexpr unsigned int ARENA_REFRESH_PRICE_STEP = 10;
// The goods offer that exchanges gold coins, limited per day by the VIP row.
constexpr uint16_t GOLD_COIN_EXCHANGE_ID = 45;

// A quantity of a material one purchase may take: 1 to 100.
inline bool IsMaterialQuantity(int n)
{
    return n >= 1 && n <= 100;
}

// The paid refreshes made today, from a shop's count and its last refresh time; a count
// left from an earlier day is set back to 0 in the model through modify(-count) and no
// longer raises the price.
unsigned int RefreshesToday(
    unsigned short count, unsigned long long lastRefresh, const std::function<void(unsigned short)>& modify);

} // namespace ShopRules
