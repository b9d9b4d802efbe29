/*
 * Opens a box by rolling its drop group once and giving the player the results: three special ids
 * become money, military or achievement, and other items go through the normal pick-up. The box is
 * used up last, and only if something was received, so an opening that yields nothing leaves the
 * box in the bag.
 */
#include "model/CPropTemplateGiftBox.h"

#include "CommonFile/XmlFile.h"
#include "model/CPlayer.h"
#include "model/CPropOperationScope.h"
#include "model/EPropType.h"

#include <vector>

namespace {
// Items that stand for a fixed amount of a counter, whatever their count.
constexpr unsigned short GIFT_MONEY = 991;
constexpr unsigned short GIFT_MILITARY = 993;
constexpr unsigned short GIFT_ACHIEVEMENT = 994;
constexpr int GIFT_MONEY_AMOUNT = 1000000;
constexpr int GIFT_MERIT_AMOUNT = 2000;
} // namespace

void CPropTemplateGiftBox::ReadXml(const TiXmlElement* e)
{
    SetBase(XmlGetAttr<unsigned short>(e, "id", 0), PROP_TYPE_GIFT_BOX,
        XmlGetAttr<const char*>(e, "name", ""), XmlGetAttr<const char*>(e, "icon", ""),
        XmlGetAttr<const char*>(e, "desc", ""),
        static_cast<uint8_t>(XmlGetAttr<unsigned int>(e, "quality", 0)),
        XmlGetAttr<unsigned int>(e, "stackcount", 0), 0);
    m_strFx = XmlGetAttr<const char*>(e, "fx", "");
    m_strIconPath = XmlGetAttr<const char*>(e, "iconpath", "");
    m_DropGroup.FromXML(e);
}

CReference<CProp> CPropTemplateGiftBox::Open(CPlayer* player, CProp* box)
{
    if (!player)
        return {};
    // Keeps the box alive to the end of the call, even if ConsumeProp drops the bag's last
    // reference to it.
    CReference<CProp> holdBox(box);
    std::vector<CReference<CProp>> drops;
    m_DropGroup.Drop(drops, player, 0);
    CPropOperationScope mode(*player);
    CReference<CProp> shown;
    for (CReference<CProp>& item : drops) {
        // A counter item replaces whatever was to be shown before; an ordinary one is taken only
        // while there is nothing to show. A gem followed by 991 shows 991.
        switch (item->GetID()) {
        case GIFT_MONEY:
            player->ModifyMoney(GIFT_MONEY_AMOUNT);
            shown = item;
            break;
        case GIFT_MILITARY:
            player->ModifyMilitary(GIFT_MERIT_AMOUNT);
            shown = item;
            break;
        case GIFT_ACHIEVEMENT:
            player->ModifyAchievement(GIFT_MERIT_AMOUNT);
            shown = item;
            break;
        default:
            if (player->PickUpProp(item, false) && !shown)
                shown = item;
            break;
        }
    }
    if (shown)
        player->ConsumeProp(PLAYER_INVENTORY_GOODS, m_nID, 1, false);
    return shown;
}
