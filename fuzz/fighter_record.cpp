// Reads a fighter record from arbitrary bytes, as a battle-start message delivers
// it. The reader must stay inside the bytes, the skill list must end, and what was
// read must pack back to a record that reads the same again.
#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "CommonFile/CReference.h"
#include "battle/CAction.h"
#include "battle/CCharacter.h"
#include "battle/CMagicEffect.h"
#include "battle/CSkill.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/InputLog.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::vector<unsigned short> SkillIds(const CCharacter* c)
{
    std::vector<unsigned short> ids;
    for (CSkill* s = c->GetFirstSkill(); s; s = s->NextSkill())
        ids.push_back(s->GetActionID());
    return ids;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    static const bool s_Ready = [] {
        CMagicEffect::Init();
        CAction::InitAllActions();
        return true;
    }();
    (void)s_Ready;

    // A heap copy of exactly the input, so any read past it is caught.
    std::vector<char> bytes(data, data + size);
    CBufReader in(bytes.data(), static_cast<unsigned int>(bytes.size()));
    CReference<CCharacter> c(CCharacter::CreateCharacterFromBuf(0, in));
    FuzzCheck(c, "no fighter for create type 0");
    FuzzCheck(in.GetBytesLeft() <= bytes.size(), "reader passed the end");
    FuzzCheck(std::strlen(c->GetName()) <= 22, "name longer than 22 characters");
    const std::vector<unsigned short> ids = SkillIds(c);
    FuzzCheck(ids.size() <= CCharacter::MAX_RECORD_SKILLS, "skill list past its cap");
    FuzzCheck(ids.empty() == (c->GetAttackSkill() == nullptr), "attack skill without skills");
    if (!ids.empty())
        FuzzAccepted();

    CBufFile out;
    c->Pack(out);
    CBufReader again(out.GetBuffer(), out.GetBufLen());
    CReference<CCharacter> copy(CCharacter::CreateCharacterFromBuf(0, again));
    FuzzCheck(again.GetBytesLeft() == 0, "a packed record did not read whole");
    FuzzCheck(SkillIds(copy) == ids, "skills changed on the way back");
    FuzzCheck(std::strcmp(copy->GetName(), c->GetName()) == 0, "name changed on the way back");
    for (int a = 0; a < CHAR_ATTR_COUNT; ++a)
        FuzzCheck(copy->GetAttr(static_cast<ECharAttribute>(a)) == c->GetAttr(static_cast<ECharAttribute>(a)),
            "attribute changed on the way back");
    return 0;
}
