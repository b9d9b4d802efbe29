#pragma once
// A shop's refresh asked of the server, for every shop screen: the shop's refresh request
// (TRequest, any other field set by the caller) with its price, 0 for the free fetch of
// an empty shop, and the refresh flag every refresh carries. A paid refresh goes only
// when the currency held covers the price; otherwise the shop's lack notice, and nothing
// is sent.
#include "model/CPlayer.h"
#include "model/Notice.h"

#include <cstdint>

template <class TRequest> void SendShopRefresh(CPlayer& player, uint32_t price, TRequest request = TRequest())
{
    request.m_nPrice = price;
    request.m_nFlag = 1;
    player.Send(request);
}

template <class TRequest>
void SendPaidShopRefresh(
    CPlayer& player, uint32_t held, uint32_t price, const char* lackNotice, TRequest request = TRequest())
{
    if (held < price) {
        WriteNotice(lackNotice);
        return;
    }
    SendShopRefresh(player, price, request);
}
