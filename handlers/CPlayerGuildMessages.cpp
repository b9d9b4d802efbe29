// The guild's messages: creation, sign-in, changes, the minimum fighting force, the
// guild boss battle and the guild shop.
#include "model/CPlayer.h"
#include "handlers/CPlayerMessageHandlers.h"

#include "CommonFile/CBufReader.h"
#include "model/CConsortia.h"
#include "model/CConsortialBattle.h"
#include "model/Notice.h"
#include "protocol/GuildMessages.h"
#include "protocol/MessageTail.h"
#include "ui/social/CConsortiaList.h"
#include "ui/social/CConsortiaManage.h"
#include "ui/social/CConsortiaPage.h"
#include "ui/social/CConsortiaStore.h"
#include "ui/social/CEstablishConsortia.h"

// Applies guild answers to m_pConsortia and the player's contribution first, then brings the guild
// screens that exist up to date from that state. A null m_pConsortia means the player has no
// guild. InitConsortiaInfo refreshes an existing guild object in place and otherwise builds one
// from the reader, so m_pConsortia is set once it returns. Variable-length data, such as the guild
// itself or its shop, is read from the message's tail, while single values come from the fixed
// fields.
void CPlayer::InitConsortiaInfo(IBufReader& reader)
{
    if (m_pConsortia)
        m_pConsortia->Refresh(reader);
    else
        m_pConsortia = new CConsortia(reader);
}

template <> void CPlayer::OnPackage(const CS2C_CreateConsortia* record)
{
    const CS2C_CreateConsortia& msg = *record;
    if (msg.m_nOk == 0) {
        WriteNotice(msg.m_nReason == 1 ? "CreateConsortia_yiyou" : "CreateConsortia_failure");
        return;
    }
    CBufReader tail = GetMessageTail(msg);
    InitConsortiaInfo(tail);
    // The guild object is filled before the id changes, so whatever reacts to the new id finds
    // m_pConsortia already set.
    ModifyConsortiaID(msg.m_nConsortiaID);
    if (CEstablishConsortia* page = CEstablishConsortia::Inst())
        page->OnCloseShow();
    if (CConsortiaList* list = CConsortiaList::Inst())
        list->OnCloseShow();
    if (CConsortiaPage* home = CConsortiaPage::Inst())
        home->ShowConsortia();
}

template <> void CPlayer::OnPackage(const CS2C_ConsortiaSign* record)
{
    const CS2C_ConsortiaSign& msg = *record;
    if (msg.m_nOk == 0) {
        WriteNotice("Consortia_Sign_failure");
        return;
    }
    // State 2 arrives with m_nOk set but brings no gain, so neither contribution nor experience is
    // touched.
    if (msg.m_nState == 2) {
        WriteNotice("You_have_signed_in");
        return;
    }
    // Contribution belongs to the player and is applied before the guild test, so it counts even
    // when no guild object is loaded.
    ModifyContribution(msg.m_nContribution);
    if (!m_pConsortia)
        return;
    m_pConsortia->ModifyExt(msg.m_nExp);
    // Signing in can only raise the level: an answer carrying 3 leaves a guild at level 4
    // unchanged. The change message below sets the level without this test.
    if (msg.m_nLevel > m_pConsortia->GetConsortLv())
        m_pConsortia->SetLevel(msg.m_nLevel);
}

template <> void CPlayer::OnPackage(const CS2C_ConsortiaChange* record)
{
    const CS2C_ConsortiaChange& msg = *record;
    if (!m_pConsortia)
        return;
    CConsortiaPage* home = CConsortiaPage::Inst();
    switch (msg.m_nKind) {
    case 1:
    case 2:
        m_pConsortia->ModifyPopulation(msg.m_nPopulation);
        if (home)
            home->RefreshPopulation();
        break;
    case 3:
        m_pConsortia->ModifyExt(msg.m_nExp);
        m_pConsortia->SetLevel(msg.m_nLevel);
        m_pConsortia->ModifyPalyerContribution(msg.m_nPlayerID, msg.m_nContribution);
        if (home) {
            home->RefreshExt();
            home->RefreshConsortiaLV();
        }
        break;
    case 4:
    case 5:
        // Left or dismissed: the id is cleared without the guild id event.
        m_pConsortia = nullptr;
        m_nConsortiaID = 0;
        break;
    default:
        break;
    }
}

template <> void CPlayer::OnPackage(const CS2C_SetMinFightingForce* record)
{
    const CS2C_SetMinFightingForce& msg = *record;
    // A guild lost since the request was sent has nothing to set.
    if (msg.m_nOk != 1 || !m_pConsortia) {
        WriteNotice("Requset_failure");
        return;
    }
    m_pConsortia->ModifyMinFightingForce(static_cast<int>(msg.m_nMinFightingForce));
    if (CConsortiaManage* manage = CConsortiaManage::Inst()) {
        manage->CloseZhanliPage();
        manage->OnShowPage();
    }
    WriteNotice("Set_up_the_success");
}

template <> void CPlayer::OnPackage(const CS2C_SyncConsortiaBattleData* record)
{
    const CS2C_SyncConsortiaBattleData& msg = *record;
    CBufReader tail = GetMessageTail(msg);
    // The battle object is shared and is updated even when the page is hidden; only the redraw
    // depends on visibility.
    CConsortialBattle::GetBattle().Unpack(tail);
    CConsortiaPage* home = CConsortiaPage::Inst();
    if (home && home->IsVisible())
        home->RefreshBattle();
}

namespace {
// Re-reads the guild shop from the tail and shows it; without a guild the tail is ignored.
void ReadGuildShop(CConsortia* guild, CBufReader tail)
{
    if (!guild)
        return;
    // The offers must be read before ShowStore, which is handed the list just filled.
    guild->InitConsortiaShop(tail);
    if (CConsortiaStore* store = CConsortiaStore::Inst())
        store->ShowStore(guild->GetShopOffers());
}
} // namespace

template <> void CPlayer::OnPackage(const CS2C_RefreshConsortiaShop* record)
{
    const CS2C_RefreshConsortiaShop& msg = *record;
    if (msg.m_nOk != 1) {
        WriteNotice("Requset_failure");
        return;
    }
    // The cost is passed as a negative change through unsigned wraparound: for 30, 0u - 30 is
    // 4294967266, which in 32-bit arithmetic acts as minus 30.
    ModifyContribution(0u - msg.m_nContribution);
    if (!m_pConsortia)
        return;
    ReadGuildShop(m_pConsortia, GetMessageTail(msg));
    CConsortiaStore* store = CConsortiaStore::Inst();
    if (store && store->GetShopNode())
        store->CloseShopNode();
}

template <> void CPlayer::OnPackage(const CS2C_ConsortiaBuySingle* record)
{
    const CS2C_ConsortiaBuySingle& msg = *record;
    // The cost is taken off whether or not a guild is loaded; ReadGuildShop makes its own null
    // test.
    ModifyContribution(0u - msg.m_nContribution);
    ReadGuildShop(m_pConsortia, GetMessageTail(msg));
}
