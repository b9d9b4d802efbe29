#pragma once
// The settings store's keys of the idle settings: whether dropped equipment of each
// quality, white to orange, is sold at once. The settings page writes them, the client
// object reads them at every login (PlayerSetting::m_bAutoSell, in this order).
constexpr const char* const AUTO_SELL_KEYS[] = {
    "BaiSeZhuangBei",
    "LvSeZhuangBei",
    "LanSeZhuangBei",
    "ZiSeZhuangBei",
    "ChengSeZhuangBei",
};
