/*
 * Gives the session's character the extras listed in the server's start grants (items, reputation,
 * military merit, cloak level), skipping any that is empty or zero and announcing the counters and
 * the cloak through Say.
 */
#include "testserver/CGameSession.h"

#include "model/CPlayer.h"
#include "model/CPropTemplate.h"
#include "protocol/CurrencyMessages.h"

void CGameSession::GiveGrants()
{
    CPlayer* player = Character();
    const CStartGrants& grants = m_pServer->GetGrants();
    if (!player)
        return;
    // Props of every grant are gathered first, so GiveItems runs once for the lot; an ID without a
    // template adds nothing.
    std::vector<CReference<CProp>> items;
    for (const CStartGrants::SItem& grant : grants.GetItems())
        if (CPropTemplate* t = CPropTemplate::GetTemplateByID(grant.TemplateID))
            t->CreateProps(grant.Count, items);
    if (!items.empty())
        GiveItems(items, "granted");
    if (grants.GetReputation() > 0) {
        player->ModifyReputation(static_cast<int>(grants.GetReputation()));
        DropModelLines();
        m_pServer->Say("granted " + std::to_string(grants.GetReputation()) + " reputation, now "
            + std::to_string(player->GetReputation()));
    }
    // Merit has a counter message of its own, which the client applies as it comes.
    if (grants.GetMilitary() > 0) {
        // The grant travels as a delta, and the total is read only after SendAndApply.
        auto merit = Zeroed<CS2C_ModifyMilitary>();
        merit.m_nDelta = static_cast<int>(grants.GetMilitary());
        SendAndApply(merit);
        m_pServer->Say("granted " + std::to_string(grants.GetMilitary()) + " military merit, now "
            + std::to_string(player->GetMilitary()));
    }
    // Unlike the two counters above, the level is set outright, not added.
    if (grants.GetCloakLevel() > 0) {
        player->SetCloakLevel(grants.GetCloakLevel());
        DropModelLines();
        m_pServer->Say("granted the cloak at level " + std::to_string(player->GetCloakLevel()));
    }
}
