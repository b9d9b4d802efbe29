// Composing: products made from goods-bag materials and money, and artifact
// fragments merged into an artifact piece.
#include "model/CProp.h"

#include "engine/CLogger.h"
#include "model/CPlayer.h"
#include "model/CPropOperationScope.h"
#include "model/CPropTemplate.h"
#include "model/CPropTemplateEquipment.h"
#include "model/ForgeCosts.h"

#include <algorithm>
#include <vector>

namespace {
constexpr unsigned char ARTIFACT_QUALITY = 5;
constexpr unsigned short ARTIFACT_LEVEL_STEP = 5;
} // namespace

// Starts from the wanted count and lowers it by each limit in turn. Wanting 5 at 300 money each
// with 1000 in hand leaves 3; a material needing 4 each with 7 owned lowers that to 1. Nothing is
// paid until the final number is known.
unsigned short CProp::Compose(CPlayer* player, unsigned short productID, unsigned short count)
{
    const SPropComposeData* recipe = CPropTemplate::GetComposeData(productID);
    CPropTemplate* product = CPropTemplate::GetTemplateByID(productID);
    if (!player || !recipe || !product)
        return 0;
    unsigned int n = count;
    // A free recipe sets no money limit, and the test also avoids dividing by zero. The material
    // loop does the same.
    if (recipe->Money != 0)
        n = std::min<unsigned int>(n, player->GetMoney() / recipe->Money);
    // Ids and counts are paired by index, so only the length both lists share is used.
    const size_t materials = std::min(recipe->MaterialIDs.size(), recipe->MaterialCounts.size());
    for (size_t i = 0; i < materials; ++i) {
        const uint16_t owned = player->GetPropCount(PLAYER_INVENTORY_GOODS, recipe->MaterialIDs[i]);
        if (recipe->MaterialCounts[i] != 0)
            n = std::min<unsigned int>(n, owned / recipe->MaterialCounts[i]);
    }
    if (n == 0)
        return 0;
    CPropOperationScope mode(*player);
    // Widened before multiplying so that a large batch cannot overflow 32 bits.
    PayMoney(*player, static_cast<uint64_t>(n) * recipe->Money);
    for (size_t i = 0; i < materials; ++i)
        player->ConsumeProp(
            PLAYER_INVENTORY_GOODS, recipe->MaterialIDs[i], n * recipe->MaterialCounts[i], false);
    // The references keep the products alive until pickup has dealt with each one; those no bag
    // has taken are freed with the vector.
    std::vector<CReference<CProp>> made;
    product->CreateProps(static_cast<unsigned short>(n), made);
    for (CReference<CProp>& prop : made)
        player->PickUpProp(prop, false);
    return static_cast<unsigned short>(n);
}

bool CProp::ComposeArtifact(CPlayer* player)
{
    if (!player || m_nStackCount < ARTIFACT_FRAGMENTS)
        return false;
    CReference<CProp> self(this); // the consumption may empty this very stack
    CPropOperationScope mode(*player);
    // Taken by id in slot order, so the units may come from another stack of the same fragment
    // than this one.
    player->ConsumeProp(PLAYER_INVENTORY_GOODS, GetID(), ARTIFACT_FRAGMENTS, false);
    const unsigned short level = player->GetLevel();
    // Rounds the player's level down to a multiple of five, with 1 for levels below five: 23 gives
    // 20, 4 gives 1.
    const unsigned short pieceLevel
        = level < ARTIFACT_LEVEL_STEP ? 1 : static_cast<unsigned short>(level - level % ARTIFACT_LEVEL_STEP);
    CPropTemplateEquipment* t
        = CPropTemplateEquipment::GetTemplateByLevelQuality(pieceLevel, ARTIFACT_QUALITY);
    if (!t) {
        CLogger::Inst().Print("no artifact piece of level %u to compose", pieceLevel);
        return false;
    }
    CReference<CProp> piece(t->CreateProp());
    player->PickUpProp(piece, false);
    return true;
}
