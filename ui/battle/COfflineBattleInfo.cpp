/*
 * Turns a battle record into one marked-up text and shows it in a panel. ShowStat makes the root
 * visible and passes the record to FormatStat, which builds the heading, adds experience, money
 * and equipment when they are not zero, and ends with the chests. The helpers append to the same
 * string, so the order of the calls is the order of the text. Wording comes from the dictionary;
 * the code supplies the values in the order the templates take them.
 */
#include "ui/battle/COfflineBattleInfo.h"

#include "uikit/BindWidget.h"
#include "uikit/CRichTextFormatter.h"
#include "uikit/FindChild.h"
#include "battle/CWorldScene.h"
#include "data/BoundedText.h"
#include "data/CDictionary.h"
#include "data/CInfoFormatter.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/CPropTemplateTreasureChest.h"

#include <cstdint>

namespace {

const char* const LAYOUT = "lixianxinxi/lixianxinxi.csb";
const char* const TEXT = "Image_1:Image_14:Image_9:Image_1:Text_8";
const char* const CLOSE = "Image_1:Image_14:Button_5";
// The quality lines are the six dictionary entries from this key's id on.
const char* const FIRST_QUALITY_KEY = "offline_battle_info_drop_white";
constexpr unsigned int QUALITIES = 6;
// Tag k belongs to m_nChestFound[k] and m_nChestOpened[k], so the order must not change.
const char* const CHEST_TAGS[] = { "treasure_chest_1", "treasure_chest_2", "treasure_chest_3" };

const char* Text(const char* key)
{
    return CDictionary::Inst().GetValueByKey(key);
}

// Without a main player or a current scene, the dictionary's new_player_scene text stands in for
// the name.
std::string SceneName()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    CWorldScene* scene = player ? player->GetWorldScene() : nullptr;
    return scene ? scene->GetName() : Text("new_player_scene");
}

void WriteEquipment(const SBattleStat& stat, std::string& out)
{
    out += Text("offline_battle_info_drop");
    // Without the first key the ids of the others are unknown: no quality lines then.
    if (const SDictionaryItem* white = CDictionary::Inst().GetItemByKey(FIRST_QUALITY_KEY)) {
        // Relies on the six texts having consecutive ids in order of quality: if the first has id
        // 100, quality 3 uses 103. Qualities with no drops get no line.
        for (unsigned int q = 0; q < QUALITIES; ++q) {
            const unsigned int count = stat.m_nEquipmentByQuality[q];
            if (count == 0)
                continue;
            // A dictionary text is a template of places, never a printf format.
            CInfoFormatter line(CDictionary::Inst().GetValueByID(white->ID + q));
            line << count;
            out += CutToBytes(line.GetBuf(), COfflineBattleInfo::QUALITY_LINE_BYTES);
        }
    }
    // Added once after all the quality lines, even when none was written.
    out += "#r";
}

void WriteChests(const SBattleStat& stat, std::string& out)
{
    for (int k = 0; k < 3; ++k) {
        const unsigned int found = stat.m_nChestFound[k];
        const unsigned int opened = stat.m_nChestOpened[k];
        auto* chest
            = dynamic_cast<CPropTemplateTreasureChest*>(CPropTemplate::GetTemplateByTag(CHEST_TAGS[k]));
        // A chest kind with none found is left out altogether, whatever its opened count says.
        if (found == 0 || !chest)
            continue;
        const std::string chestName = chest->GetPropNameWithQualityColor();
        // A chest whose key has no template still gets its lines, with an empty key name.
        CPropTemplate* key = CPropTemplate::GetTemplateByID(chest->GetNeedKeyID());
        const std::string keyName = key ? key->GetPropNameWithQualityColor() : std::string();
        // Opened and unopened chests have separate lines: 5 found and 3 opened give one line with
        // 3 and another with 2. If all were opened, only the first appears.
        if (opened != 0) {
            CInfoFormatter line(Text("offline_battle_info_drop_chest_2"));
            line << keyName << chestName << opened;
            out += line.GetBuf();
        }
        // More opened than found is bad data: no line of a wrapped count.
        if (found > opened) {
            CInfoFormatter line(Text("offline_battle_info_drop_chest_1"));
            line << chestName << found - opened << keyName;
            out += line.GetBuf();
        }
    }
}

} // namespace

COfflineBattleInfo::COfflineBattleInfo(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void COfflineBattleInfo::OnCreated()
{
    GetNode()->SetVisible(false);
    if (CTextLabel* label = FindChild<CTextLabel>(GetNode(), TEXT))
        m_pText = new CRichTextFormatter(label);
    BindButton(
        GetNode(), CLOSE, [this](CWidget* w) { OnHide(w); }, EClickSound::Play);
}

std::string COfflineBattleInfo::FormatStat(const SBattleStat& stat)
{
    const uint64_t time = stat.m_nTime;
    CInfoFormatter head(Text("offline_battle_info"));
    // The time is in milliseconds, split into hours, minutes and seconds: 7384000 gives 2, 3 and
    // 4. Hours are not wrapped into days, so 90000000 starts with 25. The last value is the
    // battles not won.
    head << time / 3600000 << time / 60000 % 60 << time / 1000 % 60 << SceneName() << stat.m_nBattleCount
         << stat.m_nWinCount << stat.m_nBattleCount - stat.m_nWinCount;
    std::string out = head.GetBuf();
    if (stat.m_nExp != 0) {
        CInfoFormatter exp(Text("offline_battle_info_exp"));
        exp << stat.m_nExp;
        out += exp.GetBuf();
    }
    if (stat.m_nMoney != 0) {
        CInfoFormatter money(Text("offline_battle_info_money"));
        money << stat.m_nMoney;
        out += money.GetBuf();
    }
    if (stat.m_nEquipmentCount != 0)
        WriteEquipment(stat, out);
    WriteChests(stat, out);
    return out;
}

void COfflineBattleInfo::ShowStat(const SBattleStat& stat)
{
    // Without a root nothing is shown and the summary is not counted.
    if (!GetNode())
        return;
    GetNode()->SetVisible(true);
    if (m_pText)
        m_pText->SetString(FormatStat(stat).c_str());
    ++m_nShown;
}

void COfflineBattleInfo::OnHide(CWidget*)
{
    if (GetNode())
        GetNode()->SetVisible(false);
}
