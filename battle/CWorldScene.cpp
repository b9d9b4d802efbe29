/*
 * Loads the idle battle's scenes, fills battles with their enemies and pays out instant rewards in
 * place of fights. Scenes are looked up through a table indexed by id, while a separate list owns
 * them. Real idle battles and the fast battle share the same two draw helpers, taking the count
 * first and then one id per enemy. That order matters, because the draws come from one shared
 * generator. The instant rewards collect loot in an SEnemyReward first and hand it to the player
 * at the end.
 */
#include "battle/CWorldScene.h"

#include "CommonFile/CTabFile.h"
#include "CommonFile/SRand.h"
#include "battle/CEnemyCharacter.h"
#include "battle/SEnemyData.h"
#include "battle/SEnemyReward.h"
#include "model/CPlayer.h"
#include "protocol/SBattleCreateContext.h"
#include "protocol/SBattleStat.h"

#include <cstring>
#include <memory>

std::vector<CWorldScene*> CWorldScene::m_pWorldScenes;

namespace {

// Owns the scenes; the id table holds plain pointers. A scene replaced under the same id stays
// here, so older pointers to it remain valid until ReleaseWorldScenes.
std::vector<std::unique_ptr<CWorldScene>> s_Owned;

// The statistics are copied without their last four bytes, which are padding.
constexpr size_t STAT_COPY_SIZE = offsetof(SBattleStat, m_Pad92);

SDropPlayer DropPlayerOf(const CPlayer* player)
{
    SDropPlayer who;
    who.WorkID = player->GetWorkID();
    who.Level = player->GetLevel();
    return who;
}

} // namespace

void CWorldScene::InitWorldScene()
{
    CTabFile tab;
    tab.Load("config/scenelist.txt");
    for (unsigned int row = 0; row < tab.GetRowCount(); ++row) {
        auto scene = std::make_unique<CWorldScene>();
        scene->m_nID = tab.Get<unsigned short>(0u, row, 0);
        if (scene->m_nID == 0)
            continue;
        scene->m_strName = tab.Get<const char*>(1u, row, "");
        scene->m_strUIName = tab.Get<const char*>(2u, row, "");
        scene->m_nEnemyCountMin = static_cast<uint8_t>(tab.Get<unsigned short>(3u, row, 0));
        scene->m_nEnemyCountMax = static_cast<uint8_t>(tab.Get<unsigned short>(4u, row, 0));
        scene->m_nEnemyIDMin = tab.Get<unsigned short>(5u, row, 0);
        scene->m_nEnemyIDMax = tab.Get<unsigned short>(6u, row, 0);
        scene->m_nBossID = tab.Get<unsigned short>(7u, row, 0);
        // Ownership passes on here; a skipped row's scene is freed by its unique_ptr instead.
        AddWorldScene(scene.release());
    }
}

void CWorldScene::AddWorldScene(CWorldScene* scene)
{
    if (!scene)
        return;
    s_Owned.emplace_back(scene);
    if (scene->m_nID == 0)
        return;
    // Adding id 5 to an empty table grows it to 5 entries: the scene goes to index 4, and indexes
    // 0 to 3 stay null until their ids arrive.
    if (m_pWorldScenes.size() < scene->m_nID)
        m_pWorldScenes.resize(scene->m_nID, nullptr);
    m_pWorldScenes[scene->m_nID - 1] = scene;
}

void CWorldScene::ReleaseWorldScenes()
{
    m_pWorldScenes.clear();
    s_Owned.clear();
}

CWorldScene* CWorldScene::GetWorldSceneByID(unsigned short id)
{
    if (id == 0 || id > m_pWorldScenes.size())
        return nullptr;
    return m_pWorldScenes[id - 1];
}

unsigned char CWorldScene::DrawEnemyCount() const
{
    // The bounds wrap in 8 and 16 bits as the server's do.
    return SRand::Inst()->Rand<unsigned char>(
        m_nEnemyCountMin, static_cast<unsigned char>(m_nEnemyCountMax + 1));
}

// The added 1 makes the table's maximum inclusive: a range of 10 to 12 can give 10, 11 or 12.
unsigned short CWorldScene::DrawEnemyID() const
{
    return SRand::Inst()->Rand<unsigned short>(m_nEnemyIDMin, static_cast<unsigned short>(m_nEnemyIDMax + 1));
}

void CWorldScene::CreateEnemiesForBattle(SBattleCreateContext& ctx)
{
    if (ctx.m_nType != 0) {
        // A boss without a data row leaves the slot as the caller set it.
        if (CEnemyCharacter::GetEnemyDataByID(m_nBossID))
            ctx.m_pCharacters[3] = new CEnemyCharacter(m_nBossID);
    } else {
        const unsigned char count = DrawEnemyCount();
        for (unsigned int i = 0; i < count; ++i) {
            const unsigned short id = DrawEnemyID();
            // A count above the three enemy slots still draws every id, so the
            // shared generator stays in step; the extra enemies have no slot.
            if (i < ENEMY_SLOTS && CEnemyCharacter::GetEnemyDataByID(id))
                ctx.m_pCharacters[3 + i] = new CEnemyCharacter(id);
        }
    }
    ctx.m_pWorldScene = this;
}

bool CWorldScene::OnPlayerFastBattle(CPlayer* player, unsigned int durationMs, SBattleStat& result)
{
    // A copy, not a reference: the player's live record is cleared and reused below, and the idle
    // statistics are restored from this.
    const SBattleStat kept = player->GetBattleStat();
    // Both refusals come before any change to the player. The time check also protects the
    // divisions below from a zero divisor.
    if (player->GetDiamond() < static_cast<uint32_t>(FAST_BATTLE_COST) || kept.m_nTime == 0)
        return false;
    player->SetPropOperationMode(true);
    player->BeginSceneDrop(FAST_BATTLE_DROP);
    player->ModifyDiamond(-FAST_BATTLE_COST);

    // Scales the recorded counts to the requested stretch, rounding down. 1000 battles in
    // 3,600,000 ms become 2000 for 7,200,000 ms; the product of 7,200,000,000 needs the 64 bits.
    const uint32_t fought = static_cast<uint32_t>(uint64_t(kept.m_nBattleCount) * durationMs / kept.m_nTime);
    const uint32_t won = static_cast<uint32_t>(uint64_t(kept.m_nWinCount) * durationMs / kept.m_nTime);
    // The live record serves as scratch space from here on, so whatever the reward calls add to
    // the player's statistics ends up in the result and not in the idle record.
    SBattleStat& stat = player->GetBattleStat();
    stat.Clear();
    stat.m_nBattleCount = fought;
    stat.m_nWinCount = won;
    stat.m_nTime = durationMs;

    const SDropPlayer who = DropPlayerOf(player);
    SEnemyReward reward;
    // Only won battles roll rewards. An id is drawn even if it has no enemy data, so a missing row
    // does not shift the draws that follow.
    for (uint32_t battle = 0; battle < won; ++battle) {
        const unsigned char count = DrawEnemyCount();
        for (unsigned int i = 0; i < count; ++i) {
            if (SEnemyData* enemy = CEnemyCharacter::GetEnemyDataByID(DrawEnemyID()))
                reward.Add(*enemy, &who, 0);
        }
    }
    reward.PickUp(player, true);
    SEnemyReward::Give(player, reward.Money, reward.Experience, reward.Achievement);

    // The result must be taken before the next line puts the idle statistics back. The trailing
    // padding of both records is left alone.
    std::memcpy(static_cast<void*>(&result), &stat, STAT_COPY_SIZE);
    std::memcpy(static_cast<void*>(&stat), &kept, STAT_COPY_SIZE);
    player->EndSceneDrop();
    player->SetPropOperationMode(false);
    return true;
}

void CWorldScene::OnBossChallengeFastBattle(CPlayer* player)
{
    // A scene whose boss has no row gives nothing, and leaves no mode switched on.
    SEnemyData* boss = CEnemyCharacter::GetEnemyDataByID(m_nBossID);
    if (!boss)
        return;
    player->SetPropOperationMode(true);
    SEnemyReward reward;
    // No profession or level is passed to this roll, unlike in the fast battle.
    boss->Drops.Drop(reward.Items, static_cast<const SDropPlayer*>(nullptr), 0);
    // Set before PickUp and read again after it, so any change made to the money while picking up
    // reaches the payout. Experience and achievement come straight from the boss's data.
    reward.Money = boss->Money;
    reward.PickUp(player, true);
    SEnemyReward::Give(player, reward.Money, boss->Experience, boss->Achievement);
    player->SetPropOperationMode(false);
}
