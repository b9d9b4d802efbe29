/*
 * Turns a treasure chest element into a template and opens chests when they are picked up. A
 * pickup runs in a fixed order: count the chests as found, check for one key per chest, then count
 * them as opened, take the keys and roll the drop group. Statistics are touched only for scene
 * drops of the two battle types, and the log line goes to a channel that depends on where the
 * chest came from.
 */
#include "model/CPropTemplateTreasureChest.h"

#include "CommonFile/XmlFile.h"
#include "data/BoundedText.h"
#include "data/CDictionary.h"
#include "data/CInfoFormatter.h"
#include "model/CPlayer.h"
#include "model/EPropType.h"
#include "model/IGameHost.h"

#include <algorithm>
#include <string>

namespace {
constexpr uint8_t IDLE_DROP = 0;
constexpr uint8_t FAST_BATTLE_DROP = 6;
// The chest line is a text of 128 bytes with its terminator.
constexpr size_t LINE_BYTES = 127;

void ChestLine(CPlayer& player, const char* key, const std::string& first, const std::string& second)
{
    // Fast battles still count and open chests, but write no line for them.
    if (player.IsSceneDrop() && player.GetSceneDropType() == FAST_BATTLE_DROP)
        return;
    CInfoFormatter fmt(CDictionary::Inst().GetValueByKey(key));
    // Fills the text in argument order: the missing-key line gets the chest first and the key
    // second, the opened line the reverse.
    fmt << first << second;
    IGameHost::Get().Log(player.IsSceneDrop() ? CHANNEL_BATTLE_LOG : CHANNEL_NOTICE)
        << CutToBytes(fmt.GetBuf(), LINE_BYTES) << '\n';
}
} // namespace

void CPropTemplateTreasureChest::ReadXml(const TiXmlElement* e)
{
    SetBase(XmlGetAttr<unsigned short>(e, "id", 0), PROP_TYPE_TREASURE_CHEST,
        XmlGetAttr<const char*>(e, "name", ""), XmlGetAttr<const char*>(e, "icon", ""),
        XmlGetAttr<const char*>(e, "desc", ""),
        static_cast<uint8_t>(XmlGetAttr<unsigned short>(e, "quality", 0)), 0, 0);
    m_nNeedKeyID = XmlGetAttr<unsigned short>(e, "needkey", 0);
    m_DropGroup.FromXML(e);
}

int CPropTemplateTreasureChest::GetStatKind() const
{
    // Quality 2 gives 0 and quality 4 gives 2; quality 1 gives -1 and quality 5 gives 3, both
    // outside the counters.
    int kind = static_cast<int>(m_nQuality) - 2;
    return kind >= 0 && kind <= 2 ? kind : -1;
}

void CPropTemplateTreasureChest::OnPickUp(CPlayer* player, CProp* prop)
{
    CPropTemplate* key = GetTemplateByID(m_nNeedKeyID);
    if (!player || !prop || !key)
        return;
    const unsigned int n = std::min(prop->GetStackCount(), MAX_UNITS);
    const bool counted = player->IsSceneDrop()
        && (player->GetSceneDropType() == IDLE_DROP || player->GetSceneDropType() == FAST_BATTLE_DROP);
    // Only qualities 2 to 4 have a counter.
    const int kind = GetStatKind();
    // Found is counted before the key check, so chests that stay shut are included.
    if (counted && kind >= 0)
        player->GetBattleStat().m_nChestFound[kind] += n;
    // All or nothing: with a stack of 3 and only 2 keys, found rises by 3 but no chest is opened
    // and no key is taken. The keys go in the later call that passes false.
    if (player->ConsumeProp(PLAYER_INVENTORY_GOODS, m_nNeedKeyID, n, true) != n) {
        ChestLine(*player, "battle_find_chest_1", GetPropNameWithQualityColor(),
            key->GetPropNameWithQualityColor());
        return;
    }
    if (counted && kind >= 0)
        player->GetBattleStat().m_nChestOpened[kind] += n;
    ChestLine(
        *player, "battle_find_chest_2", key->GetPropNameWithQualityColor(), GetPropNameWithQualityColor());
    player->ConsumeProp(PLAYER_INVENTORY_GOODS, m_nNeedKeyID, n, false);
    DropAndPickUp(player, n);
}
