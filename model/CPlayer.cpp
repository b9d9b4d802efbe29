/*
 * Covers the main player's life from creation to disconnect, along with simple lookups and the
 * copies of the player's data for other records. The constructor prepares inventories and
 * attribute triggers, Init fills in a new character and builds the fighter, and OnLoginOK then
 * ties the triggers to that fighter. OnDisconnect and the destructor both let the battle go first,
 * while the rest of the player is still whole.
 */
#include "model/CPlayer.h"

#include "CommonFile/CPackageConn.h"
#include "battle/CBattle.h"
#include "battle/CCharacter.h"
#include "battle/CPlayerCharacter.h"
#include "battle/CSkill.h"
#include "battle/CWorldScene.h"
#include "model/CConsortia.h"
#include "model/CHuoDong.h"
#include "model/COfflinePvPShop.h"
#include "model/CRewardData.h"
#include "model/CSocial.h"
#include "model/CStore.h"
#include "model/ConsortiaPlayerData.h"
#include "model/IGameHost.h"
#include "protocol/FixedText.h"
#include "protocol/OptionMessages.h"
#include "protocol/SPlayerCreateContext.h"
#include "protocol/SPlayerInfoData.h"

CPlayer* CPlayer::s_pMainPlayer = nullptr;

CPlayer::CPlayer(CPackageConn* conn)
    : m_pConn(conn)
{
    // Removing goods moves the last item into the gap, so a position in this bag is not lasting.
    // It starts without slots, unlike the two below.
    m_Inventories[PLAYER_INVENTORY_GOODS].SetAutoCompact(true);
    m_Inventories[PLAYER_INVENTORY_EQUIPMENT].Extend(40);
    m_Inventories[PLAYER_INVENTORY_PET].Extend(10);
    for (int i = 0; i < PLAYER_INVENTORY_COUNT; ++i)
        m_Inventories[i].SetID(static_cast<unsigned short>(i));
    // Made once per attribute but not yet registered, as no fighter exists at this point.
    for (auto& trigger : m_AttrTriggers)
        trigger
            = std::make_unique<TClassTrigger1<CPlayer, ECharAttribute>>(this, &CPlayer::OnCharAttrChanged);
}

CPlayer::~CPlayer()
{
    // Covers a main player deleted directly, so GetMainPlayer never returns the dead object.
    if (s_pMainPlayer == this)
        s_pMainPlayer = nullptr;
    DropBattle();
    // The fighter may outlive the player inside a battle; it must not call back.
    for (auto& trigger : m_AttrTriggers)
        trigger->Unregister();
}

CPlayer* CPlayer::CreateMainPlayer(CPackageConn* conn)
{
    DestroyMainPlayer();
    s_pMainPlayer = new CPlayer(conn);
    IGameHost::Get().AddPlayer(s_pMainPlayer);
    return s_pMainPlayer;
}

void CPlayer::DestroyMainPlayer()
{
    CPlayer* player = s_pMainPlayer;
    // Cleared before the delete, so code that runs while the player is torn down, such as the end
    // of a battle, finds no main player.
    s_pMainPlayer = nullptr;
    delete player;
}

void CPlayer::Send(const void* data, int len)
{
    if (m_pConn != nullptr)
        m_pConn->Send(data, len);
}

bool CPlayer::Init(const SPlayerCreateContext& ctx)
{
    m_eBattleType = PLAYER_BATTLE_TYPE_PLAYING;
    m_nPlayerID = static_cast<uint32_t>(ctx.m_nPlayerID);
    m_strName = GetFixedText(ctx.m_szName);
    m_nWorkID = ctx.m_nWorkID;
    m_nLevel = 1;
    m_nVIPLevel = 0;
    // On failure the identity above is already set but the scene is not; the caller must not go on
    // with this player.
    if (!InitCharacter())
        return false;
    m_pWorldScene = CWorldScene::GetWorldSceneByID(1);
    return true;
}

void CPlayer::OnLoginOK()
{
    if (m_pWorldScene != nullptr && m_eBattleType == PLAYER_BATTLE_TYPE_PLAYING)
        CheckStartBattle();
    if (m_pCharacter) {
        for (int n = 0; n < CHAR_ATTR_COUNT; ++n) {
            // Attribute n is event 11 + n of the fighter: attribute 0 listens on 11, attribute 3
            // on 14. The value at login is stored next to it.
            m_pCharacter->Register(11 + n, m_AttrTriggers[n].get());
            m_nAttrs[n] = m_pCharacter->GetAttr(static_cast<ECharAttribute>(n));
        }
    }
    // The settings must be read before the option is filled from them. With automatic selling on
    // for quality 2 alone, the server is sent 0, 0, 1, 0, 0.
    IGameHost::Get().ReadPlayerSetting(m_PlayerSetting);
    CC2S_GuajiOption option;
    for (int q = 0; q < 5; ++q)
        option.m_nQuality[q] = m_PlayerSetting.m_bAutoSell[q] ? 1 : 0;
    Send(option);
}

void CPlayer::OnDisconnect()
{
    DropBattle();
    SetNextBattleType(0);
    // Last, so that anything sent while the battle ends still has its connection.
    m_pConn = nullptr;
}

void CPlayer::SetNextBattleType(unsigned char type)
{
    m_nNextBattleType = type;
    // A new type forgets the opponent and the target of the one before, so SetOfflinePvPTarget has
    // to come after this call.
    m_pPvPOpponent = nullptr;
    m_pPvPTarget = nullptr;
}

CCharacter* CPlayer::GetOfflinePvPTarget() const
{
    return m_pPvPTarget;
}

void CPlayer::SetOfflinePvPTarget(CCharacter* target)
{
    m_pPvPTarget = target;
}

CSocial* CPlayer::GetSocial() const
{
    return m_pSocial;
}

CSocial& CPlayer::UseSocial()
{
    if (!m_pSocial)
        m_pSocial = new CSocial();
    return *m_pSocial;
}

CConsortia* CPlayer::GetConsortia() const
{
    return m_pConsortia;
}

CRewardData* CPlayer::GetRewardData() const
{
    return m_pRewardData;
}

CStore* CPlayer::GetStoreData() const
{
    return m_pStore;
}

COfflinePvPShop* CPlayer::GetPvPStoreData() const
{
    return m_pOfflinePvPShop;
}

CHuoDong* CPlayer::GetHuoDong() const
{
    return m_pHuoDong;
}

CPlayerCharacter* CPlayer::GetCharacter() const
{
    return m_pCharacter;
}

CInventory* CPlayer::GetInventory(EPlayerInventory id)
{
    // Both ends are tested because a number cast to the enum can lie outside it.
    return id >= 0 && id < PLAYER_INVENTORY_COUNT ? &m_Inventories[id] : nullptr;
}

CSkill* CPlayer::GetSkill(unsigned char index) const
{
    return index < m_vecSkills.size() ? m_vecSkills[index].GetPtr() : nullptr;
}

CSkill* CPlayer::GetAttackSkill() const
{
    return m_pAttackSkill;
}

void CPlayer::ToPlayerInfoData(SPlayerInfoData& out) const
{
    out.m_nPlayerID = m_nPlayerID;
    out.m_nWorkID = m_nWorkID;
    out.m_strName = m_strName;
    out.m_nLevel = m_nLevel;
    // The stored number as it stands: GetZhanli is not const and cannot be called from here.
    // ToConsortiaPlayerData does call it, and so is not const itself.
    out.m_nZhanli = m_nZhanli;
    out.m_nVIPLevel = m_nVIPLevel;
}

void CPlayer::ToConsortiaPlayerData(ConsortiaPlayerData& out)
{
    out.m_Info.m_nPlayerID = m_nPlayerID;
    out.m_Info.m_nWorkID = m_nWorkID;
    out.m_Info.m_strName = m_strName;
    out.m_Info.m_nLevel = m_nLevel;
    out.m_Info.m_nZhanli = GetZhanli();
    out.m_Info.m_nVIPLevel = m_nVIPLevel;
    out.m_nContribution = m_nContribution;
}
