/*
 * Fills battle-log templates and writes each finished line to the battle's log.
 */
#include "battle/SkillLog.h"

#include "battle/CBattle.h"
#include "battle/CCharacter.h"
#include "data/CDictionary.h"

namespace SkillLog {

void Put(CInfoFormatter& fmt, const CCharacter* fighter)
{
    fmt << (fighter ? fighter->GetNameWithCampColor() : std::string());
}

const char* Template(const char* key)
{
    return CDictionary::Inst().GetValueByKey(key);
}

void End(CBattle* battle, CInfoFormatter& fmt, const std::string& suffix)
{
    // The battle must not be null; the line writers in the header return early without one.
    battle->BattleLog() << fmt.GetBuf() << suffix << '\n';
}

} // namespace SkillLog
