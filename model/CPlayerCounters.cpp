// The player's counters, level, combat power and attribute notices.
#include "model/CPlayer.h"

#include "CommonFile/TriggerData.h"
#include "battle/CPlayerCharacter.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "data/CInfoFormatter.h"
#include "model/CConsortia.h"
#include "model/IGameHost.h"
#include "model/SPropChangeEvent.h"
#include "engine/EveryFrame.h"

namespace {

// Kept as a 64-bit constant so that AddClamped compares the full sum before narrowing it back to
// 32 bits.
constexpr int64_t COUNTER_MAX = 0x7fffffff;
// Drop type whose gains are still added to the battle statistics but are not printed one by one.
constexpr uint8_t FAST_BATTLE_DROP = 6;

} // namespace

// With the total at 2147483647, adding 1 leaves it there; with 5, adding -8 gives 0 instead of
// wrapping to a huge unsigned number.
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

// The number itself travels in the trigger's data argument, so a receiver must not treat it as an
// address.
void CPlayer::FireInt(int slot, long long value)
{
    Trigger(slot, ToTriggerData(static_cast<intptr_t>(value)));
}

// Losses, zero changes and counters with a null key print nothing. During a scene drop the line
// goes to the battle log, otherwise to the notices.
void CPlayer::ReportGain(const char* key, int delta)
{
    if (key != nullptr && delta > 0 && !(m_bSceneDrop && m_nSceneDropType == FAST_BATTLE_DROP)) {
        IGameHost::Get().Log(m_bSceneDrop ? CHANNEL_BATTLE_LOG : CHANNEL_NOTICE)
            << CDictionary::Inst().GetValueByKey(key) << delta << '\n';
    }
}

// The total is stored and any new level applied before the experience event fires, so its
// listeners already see both.
void CPlayer::ModifyExp(int delta)
{
    m_nExp = AddClamped(m_nExp, delta);
    const SLevelData* row = CFormula::Inst().GetLevelDataByExp(m_nExp);
    // Without a table row for the new total the level stays as it is.
    if (row != nullptr && row->Level != m_nLevel) {
        CInfoFormatter fmt(CDictionary::Inst().GetValueByKey("level_up"));
        fmt << static_cast<unsigned int>(row->Level);
        IGameHost::Get().Log(CHANNEL_NOTICE) << fmt.GetBuf() << '\n';
        SetLevel(row->Level);
    }
    ReportGain("battle_get_exp", delta);
    CountGain(m_BattleStat.m_nExp, delta);
    FireInt(PLAYER_EVENT_EXP, delta);
}

// Shared path of the plain counters. The total changes before the event, and the event carries the
// requested change, not the clamped one: a total of 3 with delta -5 becomes 0 and sends -5.
void CPlayer::ModifyCounter(uint32_t& total, int delta, const char* gainKey, uint32_t* statistic, int event)
{
    total = AddClamped(total, delta);
    ReportGain(gainKey, delta);
    if (statistic != nullptr)
        CountGain(*statistic, delta);
    FireInt(event, delta);
}

void CPlayer::CountGain(uint32_t& statistic, int delta)
{
    // Gains outside a scene drop, or in a drop type other than 0 and 6, do not belong to the
    // battle totals.
    if (delta > 0 && m_bSceneDrop && (m_nSceneDropType == 0 || m_nSceneDropType == FAST_BATTLE_DROP))
        statistic += static_cast<uint32_t>(delta);
}

void CPlayer::ModifyMoney(int delta)
{
    ModifyCounter(m_nMoney, delta, "battle_get_money", &m_BattleStat.m_nMoney, PLAYER_EVENT_MONEY);
}

void CPlayer::ModifyDiamond(int delta)
{
    ModifyCounter(m_nDiamond, delta, "battle_get_diamond", nullptr, PLAYER_EVENT_DIAMOND);
}

void CPlayer::ModifyRonglianzhi(int delta)
{
    ModifyCounter(m_nRonglianzhi, delta, "battle_get_ronglianzhi", nullptr, PLAYER_EVENT_RONGLIANZHI);
}

void CPlayer::ModifyAchievement(int delta)
{
    ModifyCounter(m_nAchievement, delta, "battle_get_achievement", nullptr, PLAYER_EVENT_ACHIEVEMENT);
}

void CPlayer::ModifyMilitary(int delta)
{
    ModifyCounter(m_nMilitary, delta, "battle_get_military", nullptr, PLAYER_EVENT_MILITARY);
}

void CPlayer::ModifyReputation(int delta)
{
    ModifyCounter(m_nReputation, delta, "battle_get_reputation", nullptr, PLAYER_EVENT_REPUTATION);
}

void CPlayer::ModifyWinNumber(int delta)
{
    ModifyCounter(m_nWinNumber, delta, nullptr, nullptr, PLAYER_EVENT_WIN_NUMBER);
}

void CPlayer::ModifyVipExp(int delta)
{
    ModifyCounter(m_nVipExp, delta, nullptr, nullptr, PLAYER_EVENT_VIP_EXP);
}

void CPlayer::ModifyContribution(unsigned int delta)
{
    // The change arrives unsigned and is added as the signed value it stands for.
    ModifyCounter(m_nContribution, static_cast<int>(delta), nullptr, nullptr, PLAYER_EVENT_CONTRIBUTION);
}

// Changes silently: no gain line and no event.
void CPlayer::ModifyVIPScore(int delta)
{
    m_nVIPScore = AddClamped(m_nVIPScore, delta);
}

void CPlayer::ModifyChargeAmount(unsigned int delta)
{
    m_nChargeAmount += delta;
    // Listeners receive the amount just added, not the new sum.
    FireInt(PLAYER_EVENT_CHARGE_AMOUNT, delta);
}

// The ID is replaced, not added to. Leaving, which is ID 0, clears the object before the event, so
// listeners cannot find the old one.
void CPlayer::ModifyConsortiaID(unsigned int id)
{
    m_nConsortiaID = id;
    if (id == 0)
        m_pConsortia = nullptr;
    FireInt(PLAYER_EVENT_CONSORTIA_ID, id);
}

// Attribute changes that arrive while the character takes the level are held back by the lock and
// reported together when it opens. The level event fires inside the lock, so changes made by its
// listeners join the same batch.
void CPlayer::SetLevel(unsigned short level)
{
    m_nLevel = level;
    LockAttr(true);
    if (m_pCharacter)
        m_pCharacter->SetLevel(level);
    Trigger(PLAYER_EVENT_LEVEL, this);
    LockAttr(false);
    const CInventory& pets = m_Inventories[PLAYER_INVENTORY_PET];
    for (unsigned short i = 0; i < pets.GetSize(); ++i) {
        // Held across the event, whose triggers may release the pet.
        CReference<CPropPet> pet(GetPet(i));
        if (!pet)
            continue;
        pet->SetLevel(level);
        FireProp(pet, PROP_CHANGE_CHANGED, PROP_SOURCE_OTHER);
    }
}

// The old cloak comes off while m_nCloakLevel still holds the old level, and the new one goes on
// only after the field has changed.
void CPlayer::SetCloakLevel(unsigned char level)
{
    CPropEquipment::CloakTakeOff(this);
    m_nCloakLevel = level;
    CPropEquipment::CloakPutOn(this);
    FireInt(PLAYER_EVENT_CLOAK_LEVEL, level);
}

// Recalculates only after an attribute change. Without a character the last value stands, such as
// the one copied from the data block, and the dirty flag stays set for later.
QV_EVERY_FRAME unsigned int CPlayer::GetZhanli()
{
    if (m_bZhanliDirty && m_pCharacter) {
        m_nZhanli = CFormula::Inst().CalcCharZhanli(m_pCharacter->GetAllAttrs());
        m_bZhanliDirty = false;
    }
    return m_nZhanli;
}

void CPlayer::OnCharAttrChanged(ECharAttribute n)
{
    // Set before the lock check, so that combat power is refreshed even when the notice itself is
    // held back.
    m_bZhanliDirty = true;
    if (m_bAttrLocked || n < 0 || n >= CHAR_ATTR_COUNT || !m_pCharacter)
        return;
    int32_t value = m_pCharacter->GetAttr(n);
    // Taken in 64 bits, since a step from -2000000000 to 2000000000 is 4000000000.
    int64_t diff = static_cast<int64_t>(value) - m_nAttrs[n];
    if (diff == 0)
        return;
    // Attribute names have consecutive dictionary IDs starting at that of attr_str, so attribute 3
    // uses base ID + 3. Attributes past this range change without a notice but still fire their
    // event.
    if (n <= CHAR_ATTR_MP_REGEN) {
        const SDictionaryItem* base = CDictionary::Inst().GetItemByKey("attr_str");
        const char* name = base != nullptr ? CDictionary::Inst().GetValueByID(base->ID + n) : "";
        IGameHost::Get().Log(CHANNEL_NOTICE) << (diff > 0 ? "#cff00ff00" : "#cffff0000") << name
                                             << (diff > 0 ? "+" : "-") << (diff > 0 ? diff : -diff) << '\n';
    }
    m_nAttrs[n] = value;
    // Carries the attribute's index, not its value.
    FireInt(PLAYER_EVENT_ATTR_0 + n, n);
    if (!m_bAttrBatch)
        Trigger(PLAYER_EVENT_ATTRS, nullptr);
}

// The lock is not counted: a repeated lock does nothing, and the first unlock ends it for
// everyone.
void CPlayer::LockAttr(bool lock)
{
    if (lock == m_bAttrLocked)
        return;
    // Must be cleared before the loop, or OnCharAttrChanged would return early for each attribute.
    m_bAttrLocked = lock;
    if (!lock) {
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
    // From here on gains go to the battle log, and types 0 and 6 feed the statistics.
    m_bSceneDrop = true;
    m_nSceneDropType = type;
    IGameHost::Get().Log(CHANNEL_BATTLE_LOG) << CDictionary::Inst().GetValueByKey("battle_result") << '\n';
}

void CPlayer::FireProp(CProp* prop, uint32_t kind, uint32_t source, uint16_t position)
{
    // Lives on this stack frame, so the pointer passed to listeners is valid only until the
    // function returns.
    SPropChangeEvent e;
    e.m_pProp = prop;
    e.m_nKind = kind;
    e.m_nSource = source;
    e.m_nPosition = position;
    Trigger(PLAYER_EVENT_PROP_CHANGED, &e);
}
