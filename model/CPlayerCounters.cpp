// The player's counters, level, combat power and attribute notices.
#include "model/CPlayer.h"

#include "app/CGame.h"
#include "battle/CPlayerCharacter.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "data/CInfoFormatter.h"
#include "model/CConsortia.h"
#include "model/SPropChangeEvent.h"

#include <cstdlib>

namespace {

constexpr int64_t COUNTER_MAX = 0x7fffffff;
constexpr uint8_t FAST_BATTLE_DROP = 6;

} // namespace

uint32_t CPlayer::AddClamped(uint32_t total, int delta)
{
    // Totals are signed 32-bit quantities; a sum past the top stays at the top,
    // and an overspend (which the check steps prevent) stops at 0.
    int64_t sum = static_cast<int64_t>(static_cast<int32_t>(total)) + delta;
    if (sum > COUNTER_MAX)
        sum = COUNTER_MAX;
    if (sum < 0)
        sum = 0;
    return static_cast<uint32_t>(sum);
}

void CPlayer::FireInt(int slot, long long value)
{
    Trigger(slot, reinterpret_cast<void*>(static_cast<intptr_t>(value)));
}

void CPlayer::ReportGain(const char* key, int delta)
{
    if (key != nullptr && delta > 0 && !(m_bSceneDrop && m_nSceneDropType == FAST_BATTLE_DROP))
    {
        CGame::Inst()->Log(m_bSceneDrop ? CHANNEL_BATTLE_LOG : CHANNEL_NOTICE)
            << CDictionary::Inst().GetValueByKey(key) << delta << '\n';
    }
}

void CPlayer::ModifyExp(int delta)
{
    m_nExp = AddClamped(m_nExp, delta);
    const SLevelData* row = CFormula::Inst().GetLevelDataByExp(m_nExp);
    if (row != nullptr && row->Level != m_nLevel)
    {
        CInfoFormatter fmt(CDictionary::Inst().GetValueByKey("level_up"));
        fmt << static_cast<unsigned int>(row->Level);
        CGame::Inst()->Log(CHANNEL_NOTICE) << fmt.GetBuf() << '\n';
        SetLevel(row->Level);
    }
    ReportGain("battle_get_exp", delta);
    if (delta > 0 && m_bSceneDrop && (m_nSceneDropType == 0 || m_nSceneDropType == FAST_BATTLE_DROP))
        m_BattleStat.m_nExp += static_cast<unsigned int>(delta);
    FireInt(PLAYER_EVENT_EXP, delta);
}

void CPlayer::ModifyMoney(int delta)
{
    m_nMoney = AddClamped(m_nMoney, delta);
    ReportGain("battle_get_money", delta);
    if (delta > 0 && m_bSceneDrop && (m_nSceneDropType == 0 || m_nSceneDropType == FAST_BATTLE_DROP))
        m_BattleStat.m_nMoney += static_cast<unsigned int>(delta);
    FireInt(PLAYER_EVENT_MONEY, delta);
}

void CPlayer::ModifyDiamond(int delta)
{
    m_nDiamond = AddClamped(m_nDiamond, delta);
    ReportGain("battle_get_diamond", delta);
    FireInt(PLAYER_EVENT_DIAMOND, delta);
}

void CPlayer::ModifyRonglianzhi(int delta)
{
    m_nRonglianzhi = AddClamped(m_nRonglianzhi, delta);
    ReportGain("battle_get_ronglianzhi", delta);
    FireInt(PLAYER_EVENT_RONGLIANZHI, delta);
}

void CPlayer::ModifyAchievement(int delta)
{
    m_nAchievement = AddClamped(m_nAchievement, delta);
    ReportGain("battle_get_achievement", delta);
    FireInt(PLAYER_EVENT_ACHIEVEMENT, delta);
}

void CPlayer::ModifyMilitary(int delta)
{
    m_nMilitary = AddClamped(m_nMilitary, delta);
    ReportGain("battle_get_military", delta);
    FireInt(PLAYER_EVENT_MILITARY, delta);
}

void CPlayer::ModifyReputation(int delta)
{
    m_nReputation = AddClamped(m_nReputation, delta);
    ReportGain("battle_get_reputation", delta);
    FireInt(PLAYER_EVENT_REPUTATION, delta);
}

void CPlayer::ModifyWinNumber(int delta)
{
    m_nWinNumber = AddClamped(m_nWinNumber, delta);
    FireInt(PLAYER_EVENT_WIN_NUMBER, delta);
}

void CPlayer::ModifyVipExp(int delta)
{
    m_nVipExp = AddClamped(m_nVipExp, delta);
    FireInt(PLAYER_EVENT_VIP_EXP, delta);
}

void CPlayer::ModifyContribution(unsigned int delta)
{
    // The change arrives unsigned and is added as the signed value it stands for.
    int signedDelta = static_cast<int>(delta);
    m_nContribution = AddClamped(m_nContribution, signedDelta);
    FireInt(PLAYER_EVENT_CONTRIBUTION, signedDelta);
}

void CPlayer::ModifyVIPScore(int delta)
{
    m_nVIPScore = AddClamped(m_nVIPScore, delta);
}

void CPlayer::ModifyChargeAmount(unsigned int delta)
{
    m_nChargeAmount += delta;
    FireInt(PLAYER_EVENT_CHARGE_AMOUNT, delta);
}

void CPlayer::ModifyConsortiaID(unsigned int id)
{
    m_nConsortiaID = id;
    if (id == 0)
        m_pConsortia = nullptr;
    FireInt(PLAYER_EVENT_CONSORTIA_ID, id);
}

void CPlayer::SetLevel(unsigned short level)
{
    m_nLevel = level;
    LockAttr(true);
    if (m_pCharacter)
        m_pCharacter->SetLevel(level);
    Trigger(PLAYER_EVENT_LEVEL, this);
    LockAttr(false);
    CInventory& pets = m_Inventories[PLAYER_INVENTORY_PET];
    for (unsigned short i = 0; i < pets.GetSize(); ++i)
    {
        auto* pet = static_cast<CPropPet*>(pets.GetProp(i));
        if (pet == nullptr)
            continue;
        FireProp(pet, PROP_CHANGE_CHANGED, PROP_SOURCE_OTHER);
    }
}

void CPlayer::SetCloakLevel(unsigned char level)
{
    m_nCloakLevel = level;
    FireInt(PLAYER_EVENT_CLOAK_LEVEL, level);
}

unsigned int CPlayer::GetZhanli()
{
    if (m_bZhanliDirty && m_pCharacter)
    {
        m_nZhanli = CFormula::Inst().CalcCharZhanli(m_pCharacter->GetAllAttrs());
        m_bZhanliDirty = false;
    }
    return m_nZhanli;
}

void CPlayer::OnCharAttrChanged(ECharAttribute n)
{
    m_bZhanliDirty = true;
    if (m_bAttrLocked || n < 0 || n >= CHAR_ATTR_COUNT || !m_pCharacter)
        return;
    int32_t value = m_pCharacter->GetAttr(n);
    int64_t diff = static_cast<int64_t>(value) - m_nAttrs[n];
    if (diff == 0)
        return;
    if (n <= CHAR_ATTR_MP_REGEN)
    {
        const SDictionaryItem* base = CDictionary::Inst().GetItemByKey("attr_str");
        const char* name = base != nullptr ? CDictionary::Inst().GetValueByID(base->ID + n) : "";
        CGame::Inst()->Log(CHANNEL_NOTICE) << (diff > 0 ? "#cff00ff00" : "#cffff0000") << name
                                           << (diff > 0 ? "+" : "-") << (diff > 0 ? diff : -diff) << '\n';
    }
    m_nAttrs[n] = value;
    FireInt(PLAYER_EVENT_ATTR_0 + n, n);
    if (!m_bAttrBatch)
        Trigger(PLAYER_EVENT_ATTRS, nullptr);
}

void CPlayer::LockAttr(bool lock)
{
    if (lock == m_bAttrLocked)
        return;
    m_bAttrLocked = lock;
    if (!lock)
    {
        // m_bAttrBatch still holds the lock here, so no attribute fires event 21.
        for (int n = 0; n < CHAR_ATTR_COUNT; ++n)
            OnCharAttrChanged(static_cast<ECharAttribute>(n));
    }
    m_bAttrBatch = lock;
    if (!lock)
        Trigger(PLAYER_EVENT_ATTRS, nullptr);
}

void CPlayer::BeginSceneDrop(unsigned char type)
{
    m_bSceneDrop = true;
    m_nSceneDropType = type;
    CGame::Inst()->Log(CHANNEL_BATTLE_LOG) << CDictionary::Inst().GetValueByKey("battle_result") << '\n';
}

void CPlayer::FireProp(CProp* prop, uint32_t kind, uint32_t source, uint16_t position)
{
    SPropChangeEvent e;
    e.m_pProp = prop;
    e.m_nKind = kind;
    e.m_nSource = source;
    e.m_nPosition = position;
    Trigger(PLAYER_EVENT_PROP_CHANGED, &e);
}
