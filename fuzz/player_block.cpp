// Reads arbitrary bytes as a player data block. Input: one byte chooses how far the
// player is loaded (bit 0: a stored player), the rest is the block, placed in a heap
// block of exactly its size so that a read past its end is caught. What was read is
// written back, read again and written again: the two writes must agree.
#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "engine/CFileUtils.h"
#include "engine/CLogger.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/InputLog.h"
#include "model/CPlayer.h"
#include "model/CPropTemplate.h"
#include "model/CPropTemplateEquipment.h"
#include "model/CPropTemplatePet.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

void LoadOnce()
{
    static const bool s_Loaded = [] {
        CLogger::Inst().SetEcho(false);
        CFileUtils::Inst().SetSearchRoots({ "assets/" });
        CDictionary::Inst().Init();
        CFormula::Inst().Init();
        auto* ore = new CPropTemplate();
        ore->SetBase(1, 0, "Ore", "", "", 0, 99, 2);
        CPropTemplate::AddTemplate(ore);
        auto* weapon = new CPropTemplateEquipment();
        weapon->SetBase(10, 4, "Sword", "", "", 2, 1, 100);
        CPropTemplate::AddTemplate(weapon);
        auto* pet = new CPropTemplatePet();
        pet->SetBase(20, 14, "Wolf", "", "", 1, 1, 5);
        CPropTemplate::AddTemplate(pet);
        return true;
    }();
    (void)s_Loaded;
}

std::unique_ptr<CPlayer> ReadBlock(const char* data, size_t size, EPlayerBattleType type)
{
    auto player = std::make_unique<CPlayer>(nullptr);
    CBufReader reader(data, static_cast<unsigned int>(size));
    if (!player->InitFromData(reader, type))
        return nullptr;
    if (reader.GetBytesLeft() > size) {
        std::fprintf(stderr, "player_block: reader ran past its block\n");
        std::abort();
    }
    return player;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    LoadOnce();
    if (size < 1 || size > 0x100000)
        return 0;
    EPlayerBattleType type = (data[0] & 1) != 0 ? PLAYER_BATTLE_TYPE_STORED : PLAYER_BATTLE_TYPE_PLAYING;
    size_t len = size - 1;
    std::unique_ptr<char[]> block(new char[len > 0 ? len : 1]);
    std::memcpy(block.get(), data + 1, len);
    std::unique_ptr<CPlayer> first = ReadBlock(block.get(), len, type);
    if (!first)
        return 0;
    FuzzAccepted();
    CBufFile once;
    first->PackData(once, true);
    std::unique_ptr<CPlayer> second = ReadBlock(once.GetBuffer(), once.GetBufLen(), type);
    CBufFile twice;
    if (second)
        second->PackData(twice, true);
    if (!second || once.GetBufLen() != twice.GetBufLen()
        || std::memcmp(once.GetBuffer(), twice.GetBuffer(), once.GetBufLen()) != 0) {
        std::fprintf(stderr, "player_block: a written block does not read back the same\n");
        std::abort();
    }
    return 0;
}
