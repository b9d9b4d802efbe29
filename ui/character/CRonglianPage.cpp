/*
 * Gives the forge pages their shared wait for a result code, their item slots and small display
 * helpers. A page sends through SendAndWait, which calls Wait first, so the trigger is already
 * registered when the request leaves. The static s_pWaiting names the page registered last, and
 * Wait uses it to release that page before another one registers.
 */
#include "ui/character/CRonglianPage.h"

#include "uikit/BindWidget.h"
#include "uikit/CFxManager.h"
#include "uikit/CPropIcon.h"
#include "uikit/ClickSound.h"
#include "uikit/SetLabelText.h"
#include "CommonFile/CTrigger.h"
#include "engine/CSoundPlayer.h"
#include "engine/CTextLabel.h"
#include "model/CPropEquipment.h"
#include "model/EPlayerEvent.h"
#include "model/EPlayerInventory.h"

namespace {

const char* const FORGE_SOUND = "music/Ronglian.wav";
const char* const RESULT_FX = "ronglian/fx/fx.csb";

} // namespace

CRonglianPage::CRonglianPage(CTrigger* result)
    : m_pResult(result)
{
}

CRonglianPage::~CRonglianPage()
{
    // GetAwaiting and Wait follow this pointer, so it must not outlive the page it names.
    if (s_pWaiting == this)
        s_pWaiting = nullptr;
}

void CRonglianPage::ReleaseResult()
{
    // s_pWaiting keeps its value here; GetAwaiting also asks whether the trigger is registered, so
    // a released page no longer counts as waiting.
    if (m_pResult && m_pResult->IsRegistered())
        m_pResult->Unregister();
}

void CRonglianPage::Wait(CPlayer* player)
{
    // A page built without a trigger still sends its request, and another page's wait goes on
    // undisturbed.
    if (!m_pResult)
        return;
    // Another page's earlier request would otherwise take this one's code as its own.
    if (s_pWaiting && s_pWaiting != this)
        s_pWaiting->ReleaseResult();
    s_pWaiting = this;
    // Registering again moves the trigger: confirming twice leaves one registration.
    player->Register(PLAYER_EVENT_RESULT, m_pResult);
}

void CRonglianPage::PlayForgeSound()
{
    if (IsSoundOff())
        return;
    CSoundPlayer::Inst().PlayEffect(FORGE_SOUND, false, 1.0f, 0.0f, 1.0f);
}

void CRonglianPage::PlayResultFx(CSceneNode* anchor)
{
    if (!anchor)
        return;
    float seconds = 0.0f;
    CFxManager::Inst()->PlayFx(RESULT_FX, anchor, &seconds, nullptr);
}

void CRonglianPage::ShowMaterial(CPropIcon* icon, uint16_t id, uint16_t required)
{
    if (!icon)
        return;
    CPlayer* player = CPlayer::GetMainPlayer();
    if (id == 0 || !player) {
        icon->InitByProp(nullptr);
        return;
    }
    icon->InitTemplate(id, player->GetPropCount(PLAYER_INVENTORY_GOODS, id), required);
}

void CRonglianPage::ClearIcon(CPropIcon* icon)
{
    if (icon)
        icon->InitByProp(nullptr);
}

std::string CRonglianPage::Percent(unsigned int chance)
{
    // Whole-number division drops the fraction: 2550 gives "25%" and 99 gives "0%".
    return std::to_string(chance / 100) + "%";
}

void CRonglianPage::SetText(CTextLabel* label, const std::string& text)
{
    SetLabelText(label, text);
}

CPropIcon* CRonglianPage::BindSlot(CWidget* button, CWidget* host, const CWidget::ClickListener& handler)
{
    // The item slots are silent: only the tabs and the confirm buttons sound.
    BindButton(button, handler, EClickSound::None);
    BindButton(host, handler, EClickSound::None);
    // The button already has its handler at this point, so a missing host costs only the icon.
    if (!host)
        return nullptr;
    // The handler gets the host as its sender when the icon is tapped, because it expects a widget
    // and not an icon.
    return new CPropIcon(host, [host, handler](CPropIcon*) { handler(host); }, ICON_OPTIONS);
}

CWidget* CRonglianPage::TaggedFirstChild(CSceneNode* node, int tag)
{
    CSceneNode* holder = node ? node->GetChildByTag(tag) : nullptr;
    return dynamic_cast<CWidget*>(holder ? holder->GetFirstChild() : nullptr);
}

CPropEquipment* CRonglianPage::AsEquipment(CProp* item)
{
    return item && item->IsEquip() ? dynamic_cast<CPropEquipment*>(item) : nullptr;
}
