#pragma once
// What a signed-in player must still be after any server input, checked by the message
// targets (FuzzCheck ends the run saying which broke): every bag holds as many items as
// it counts, each pointing back at its bag and slot, none also worn (a stack's count is
// the server's, 0 included); no more mails than the input's messages could bring; and
// an ordinary message still applies (a money gain of 1 moves the money by 1) through
// deliver.
#include "fuzz/FuzzCheck.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/CRewardData.h"
#include "model/EPlayerInventory.h"
#include "protocol/CurrencyMessages.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>

inline void CheckBags(CPlayer& player)
{
    for (int id = 0; id < PLAYER_INVENTORY_COUNT; ++id) {
        CInventory* bag = player.GetInventory(static_cast<EPlayerInventory>(id));
        FuzzCheck(bag != nullptr, "a bag is missing");
        size_t held = 0;
        for (unsigned short slot = 0; slot < bag->GetSize(); ++slot) {
            CProp* item = bag->GetProp(slot);
            if (!item)
                continue;
            ++held;
            FuzzCheck(item->GetInventory() == bag && item->GetPosIndex() == slot,
                "an item does not point back at its bag and slot");
            for (unsigned char worn = 0; worn < EQUIP_SLOT_COUNT; ++worn)
                FuzzCheck(player.GetEquipment(worn) != item, "an item is both worn and in a bag");
        }
        FuzzCheck(held == bag->GetUseSize(), "a bag counts another number of items than it holds");
    }
}

// deliver hands the player one message of the record given, as the target delivers any.
inline void CheckPlayer(
    CPlayer& player, size_t mostMails, const std::function<void(const CS2C_ModifyMoney&)>& deliver)
{
    CheckBags(player);
    if (CRewardData* mails = player.GetRewardData())
        FuzzCheck(mails->GetEmailList().size() <= mostMails, "more mails than messages brought");
    const uint32_t before = player.GetMoney();
    CS2C_ModifyMoney gain {};
    gain.m_Header.m_nLength = sizeof gain - 2;
    gain.m_Header.m_nTypeID = CS2C_ModifyMoney::GetTypeID();
    gain.m_nDelta = 1;
    deliver(gain);
    // Counters are signed 32-bit quantities: one at the top stays there.
    if (before < static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
        FuzzCheck(player.GetMoney() == before + 1, "a money gain after the input was not applied");
}
