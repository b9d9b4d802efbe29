#pragma once
// One player in the chat target chooser: a copy of the player's profession head with
// the name and level. Tapping it picks the player as the private chat partner.
#include "uikit/CUIFrame.h"

#include <cstdint>
#include <string>

class CTextLabel;
class CWidget;
class ILoadContext;
struct SPlayerInfoData;

class ChatObject : public CUIFrame
{
public:
    // The row's new-message effect.
    static constexpr int FX_TAG = 3;

    ChatObject(ILoadContext* ctx, CWidget* row);

    void OnCreated() override;
    void Refresh(const SPlayerInfoData& player);
    void OnSelect(CWidget* sender);

    const std::string& GetPartnerName() const { return m_strName; }

private:
    // The low 8 bits of the player's id: all the chat target carries.
    uint8_t m_nID = 0;
    std::string m_strName;
    CTextLabel* m_pName = nullptr;
    CTextLabel* m_pLevel = nullptr;
};
