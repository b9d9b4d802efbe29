#include "testserver/ServerMessage.h"

#include "app/CGame.h"
#include "model/CPropTemplate.h"

std::string OfferNames(const std::vector<Commodity>& offers)
{
    std::string names;
    for (const Commodity& offer : offers) {
        CPropTemplate* t = CPropTemplate::GetTemplateByID(static_cast<unsigned short>(offer.m_nTemplateID));
        names += (names.empty() ? "" : ", ") + (t ? t->GetPropName() : std::to_string(offer.m_nTemplateID));
    }
    return names;
}

void DropModelLines()
{
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
    CGame::Inst()->TakeLog(CHANNEL_NOTICE);
}
