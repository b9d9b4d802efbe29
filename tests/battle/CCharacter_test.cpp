/*
 * Checks a fighter's attribute changes, state counters, byte record, clone and coloured name. The
 * tests build a fighter held by a CReference, act on it and read back its attribute parts, its
 * skill list or the log of a CEventRecorder. A recorder has to be watching before the change,
 * since it notes events as they fire. The record tests produce bytes with Record, read them
 * through CCharacter::CreateCharacterFromBuf and compare the skills with the help of SkillIds.
 */
#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "battle/CCharacter.h"
#include "battle/CSkill.h"
#include "battle/ECharEvent.h"
#include "data/SWorkData.h"
#include "support/BattleWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The amounts are compared as absolute values, which works because the fighter of a case starts
// with these parts at zero.
struct ModifyCase
{
    int attr;
    int amount;
    EAttributeModifyType type;
    // Expected change of the named part of attributes 4, 5, 6 and 7, and the events fired.
    int hpPercent, mpPercent, minAttack, maxAttack;
    // An entry is the tag given to Watch, a colon and the event number. For these attributes the
    // number is 11 plus the attribute's: HP is 4 and gives "c:15", the attack pair 6 and 7 gives
    // 17 and 18.
    std::vector<std::string> events;
};

TEST(CharacterAttributeTest, ModifyAttrRoutesPseudoAttributesAndFiresTheChangeEvent)
{
    LoadBattleData();
    // The last real attribute is 30. Number 32 spreads over minimum and maximum attack, 33 and 34
    // go to the percent part of HP and MP even when the type says flat or base, and the other rows
    // must change nothing.
    const ModifyCase cases[] = {
        { 32, 10, ATTR_MODIFY_FLAT, 0, 0, 10, 15, { "c:17", "c:18" } }, // even: max by 3/2
        { 32, 7, ATTR_MODIFY_FLAT, 0, 0, 7, 7, { "c:17", "c:18" } }, // odd: the same
        { 32, -7, ATTR_MODIFY_FLAT, 0, 0, -7, -7, { "c:17", "c:18" } }, // -7 is odd too
        { 32, -4, ATTR_MODIFY_FLAT, 0, 0, -4, -6, { "c:17", "c:18" } },
        { 33, 500, ATTR_MODIFY_FLAT, 500, 0, 0, 0, { "c:15" } }, // HP percent, whatever the type
        { 34, -300, ATTR_MODIFY_BASE, 0, -300, 0, 0, { "c:16" } },
        { 31, 99, ATTR_MODIFY_FLAT, 0, 0, 0, 0, {} }, { 35, 99, ATTR_MODIFY_FLAT, 0, 0, 0, 0, {} },
        { -1, 99, ATTR_MODIFY_FLAT, 0, 0, 0, 0, {} },
        { 6, 99, static_cast<EAttributeModifyType>(5), 0, 0, 0, 0, {} }, // no such part
    };
    for (const ModifyCase& c : cases) {
        // A new fighter and recorder for each case keep one row's change out of the next row's
        // numbers.
        CReference<CCharacter> f(MakeFighter("f", {}));
        CEventRecorder rec;
        // The range covers 11 plus attributes 0 to 30, so an unexpected event in it makes the log
        // comparison fail.
        for (int e = 11; e <= 41; ++e)
            rec.Watch(f, e, "c");
        f->ModifyAttr(static_cast<ECharAttribute>(c.attr), c.amount, c.type);
        SAttribute* a = f->GetAllAttrs();
        EXPECT_EQ(a[CHAR_ATTR_HP].Percent, c.hpPercent) << c.attr << " " << c.amount;
        EXPECT_EQ(a[CHAR_ATTR_MP].Percent, c.mpPercent) << c.attr;
        // For the invalid type 5 this picks Base, where 0 is expected as well.
        const int minPart
            = c.type == ATTR_MODIFY_FLAT ? a[CHAR_ATTR_ATTACK_MIN].Flat : a[CHAR_ATTR_ATTACK_MIN].Base;
        const int maxPart
            = c.type == ATTR_MODIFY_FLAT ? a[CHAR_ATTR_ATTACK_MAX].Flat : a[CHAR_ATTR_ATTACK_MAX].Base;
        EXPECT_EQ(minPart, c.minAttack) << c.attr << " " << c.amount;
        EXPECT_EQ(maxPart, c.maxAttack) << c.attr << " " << c.amount;
        EXPECT_EQ(rec.m_Log, c.events) << c.attr << " " << c.amount;
    }
}

TEST(CharacterAttributeTest, APrimaryChangeMovesTheDerivedAttributesByTheirTruncatedDifference)
{
    LoadBattleData();
    CReference<CCharacter> f(MakeFighter("f", { { CHAR_ATTR_PRIMARY_0, 3 } }));
    SWorkData work;
    // The second index counts from attribute 4, which is HP, so index 3 is attribute 7, maximum
    // attack.
    work.Factors[0][0] = 1.5f; // primary 0 to HP
    work.Factors[0][3] = -0.5f; // primary 0 to maximum attack
    CEventRecorder rec;
    for (int e = 11; e <= 41; ++e)
        rec.Watch(f, e, "c");
    // 3 -> 4: HP trunc(6.0) - trunc(4.5) = 2, attack trunc(-2.0) - trunc(-1.5) = -1.
    work.ModifyAttr(f, CHAR_ATTR_PRIMARY_0, 1, ATTR_MODIFY_BASE);
    EXPECT_EQ(f->GetAttr(CHAR_ATTR_PRIMARY_0), 4);
    // 2 and not 6: the difference is added to a base that started at 0; the whole derived value is
    // not written.
    EXPECT_EQ(f->GetAllAttrs()[CHAR_ATTR_HP].Base, 2);
    EXPECT_EQ(f->GetAllAttrs()[CHAR_ATTR_ATTACK_MAX].Base, -1);
    // The change of the primary itself leaves no entry, although the recorder is watching the
    // whole range.
    EXPECT_EQ(rec.m_Log, (std::vector<std::string> { "c:15", "c:18" }));
    // A battle attribute changes alone.
    work.ModifyAttr(f, CHAR_ATTR_DODGE, 5, ATTR_MODIFY_PERCENT);
    EXPECT_EQ(f->GetAllAttrs()[CHAR_ATTR_DODGE].Percent, 5);
    // Still two entries: the percent change of dodge fires nothing in the watched range.
    EXPECT_EQ(rec.m_Log.size(), 2u);
}

TEST(CharacterAttributeTest, CurrentOffsetIsARawAddOutsideTheCappedChange)
{
    LoadBattleData();
    CReference<CCharacter> f(MakeFighter("f", { { CHAR_ATTR_ATTACK_MAX, 100 } }));
    // Skills rely on a positive offset staying: 100 + 5000 reads 5100.
    f->ModifyAttr(CHAR_ATTR_ATTACK_MAX, 5000, ATTR_MODIFY_CUR_OFFSET);
    EXPECT_EQ(f->GetAttr(CHAR_ATTR_ATTACK_MAX), 5100);

    // Base 100 with offset -30 reads 70. Adding 100 would give 170, but the value is held at 100,
    // which puts the offset back to 0; taking 45 off then leaves 55.
    SAttribute hp(100);
    hp.CurOffset = -30;
    hp.ModifyCurValue(100);
    EXPECT_EQ(hp.CurOffset, 0); // capped, not +70
    hp.ModifyCurValue(-45);
    EXPECT_EQ(hp.GetValue(), 55);
}

TEST(CharacterAttributeTest, OrigAttrChangesTheStoredAndTheLiveBase)
{
    LoadBattleData();
    CReference<CCharacter> f(MakeFighter("f", { { CHAR_ATTR_DODGE, 40 } }));
    f->ModifyOrigAttr(CHAR_ATTR_DODGE, 2);
    // The stored and the live value can differ, as the unpack test shows with 0 beside 121, so
    // both are checked.
    EXPECT_EQ(f->GetOrigAttrs()[CHAR_ATTR_DODGE], 42);
    EXPECT_EQ(f->GetAttr(CHAR_ATTR_DODGE), 42);
    f->ModifyOrigAttr(static_cast<ECharAttribute>(40), 2); // ignored, nothing written past the array
}

TEST(CharacterStateTest, SpecialStatesCountAndIgnoreOtherNumbers)
{
    LoadBattleData();
    CReference<CCharacter> f(MakeFighter("f", {}));
    f->AddSpecialState(3);
    f->AddSpecialState(3);
    // Neither 9 nor 0 is a counted state. The reads of 0 and of the neighbour 8 check that no such
    // counter was raised.
    f->AddSpecialState(9);
    f->AddSpecialState(0);
    EXPECT_EQ(f->GetSpecialState(3), 2);
    EXPECT_EQ(f->GetSpecialState(0), 0);
    EXPECT_EQ(f->GetSpecialState(8), 0);
    f->RemoveSpecialState(3);
    f->RemoveSpecialState(3);
    f->RemoveSpecialState(3); // one removal too many must not wrap the counter on
    EXPECT_EQ(f->GetSpecialState(3), 0);
}

// Layout: 23 name bytes, 2 bytes each for profession and level and 31 attributes of 4 bytes make
// 151; then come 2-byte skill ids, ended by id 0. With terminated false that closing 0 is left
// out.
std::string Record(const char* name, unsigned short prof, unsigned short level,
    std::vector<unsigned short> skills, bool terminated = true)
{
    CBufFile out;
    // Zeroed first, so a shorter name is padded with NULs, while a name of 23 characters fills the
    // field and has no NUL at all.
    char field[23] = {};
    std::memcpy(field, name, std::min<size_t>(std::strlen(name), sizeof(field)));
    out.Write(field, sizeof(field));
    out.Write(prof);
    out.Write(level);
    // The values differ from one attribute to the next, so a shifted read shows up: dodge is
    // attribute 12 and must read 121.
    for (int a = 0; a < CHAR_ATTR_COUNT; ++a)
        out.Write(static_cast<int32_t>(a * 10 + 1));
    for (unsigned short s : skills)
        out.Write(s);
    if (terminated)
        out.Write(static_cast<unsigned short>(0));
    // The length is passed because the record contains zero bytes, at which a plain C string would
    // end.
    return std::string(out.GetBuffer(), out.GetBufLen());
}

std::vector<unsigned short> SkillIds(const CCharacter* c)
{
    std::vector<unsigned short> ids;
    for (CSkill* s = c->GetFirstSkill(); s; s = s->NextSkill())
        ids.push_back(s->GetActionID());
    return ids;
}

TEST(FighterRecordTest, UnpackKeepsRecordOrderAndPackWritesTheSameBytes)
{
    LoadBattleData();
    const std::string bytes = Record("Rook", 0, 17, { 2, 20, 21 });
    ASSERT_EQ(bytes.size(), 151u + 3 * 2 + 2);
    CBufReader in(bytes.data(), static_cast<unsigned int>(bytes.size()));
    CReference<CCharacter> c(CCharacter::CreateCharacterFromBuf(0, in));
    ASSERT_TRUE(c);
    EXPECT_EQ(in.GetBytesLeft(), 0u);
    EXPECT_STREQ(c->GetName(), "Rook");
    EXPECT_EQ(c->GetLevel(), 17);
    EXPECT_EQ(c->GetAttr(CHAR_ATTR_DODGE), 121);
    // Pack must therefore write the live attributes: the stored dodge is 0 here, while the bytes
    // compared below hold 121.
    EXPECT_EQ(c->GetOrigAttrs()[CHAR_ATTR_DODGE], 0); // stored values untouched
    EXPECT_EQ(SkillIds(c), (std::vector<unsigned short> { 2, 20, 21 }));
    ASSERT_TRUE(c->GetAttackSkill());
    // Place in the list does not settle the attack skill: here it is the last of three, in the
    // clone test the first.
    EXPECT_EQ(c->GetAttackSkill()->GetActionID(), 21);

    CBufFile out;
    c->Pack(out);
    EXPECT_EQ(std::string(out.GetBuffer(), out.GetBufLen()), bytes);
}

TEST(FighterRecordTest, ReadingStopsAtTheEndOfTheBytes)
{
    LoadBattleData();
    struct Case
    {
        const char* what;
        std::string bytes;
        std::vector<unsigned short> skills;
    };
    const std::string full = Record("Cut", 0, 1, { 2, 3 }, false);
    // The 100-byte cut leaves 73 bytes after name, profession and level: 18 whole attributes and
    // one byte of the next.
    const Case cases[] = {
        { "no terminator", full, { 2, 3 } },
        { "one byte of a skill id", full + std::string(1, '\x07'), { 2, 3 } },
        { "cut inside the attributes", full.substr(0, 100), {} },
        { "nothing at all", std::string(), {} },
    };
    for (const Case& c : cases) {
        // A copy of exactly the case's bytes, so ASan sees any read past them.
        std::vector<char> heap(c.bytes.begin(), c.bytes.end());
        CBufReader in(heap.data(), static_cast<unsigned int>(heap.size()));
        CReference<CCharacter> f(CCharacter::CreateCharacterFromBuf(0, in));
        ASSERT_TRUE(f) << c.what;
        EXPECT_EQ(SkillIds(f), c.skills) << c.what;
        // Wrapping the literal in std::string compares the text; == on two char pointers would
        // compare addresses. Half a skill id stays unread, while cut attributes use up what is
        // left.
        EXPECT_EQ(in.GetBytesLeft(), c.what == std::string("one byte of a skill id") ? 1u : 0u) << c.what;
    }
}

TEST(FighterRecordTest, AnEndlessSkillListIsCapped)
{
    LoadBattleData();
    const std::string bytes = Record("Many", 0, 1, std::vector<unsigned short>(500, 2));
    CBufReader in(bytes.data(), static_cast<unsigned int>(bytes.size()));
    CReference<CCharacter> f(CCharacter::CreateCharacterFromBuf(0, in));
    // The 500 ids are the same, so this also shows that repeated ids become separate skills.
    EXPECT_EQ(SkillIds(f).size(), CCharacter::MAX_RECORD_SKILLS);
    EXPECT_EQ(in.GetBytesLeft(), 0u); // the rest of the list and its end are read past
}

TEST(FighterRecordTest, NamesAreCutTo22CharactersAndUnknownCreateTypesGiveNoFighter)
{
    LoadBattleData();
    std::string bytes = Record("ABCDEFGHIJKLMNOPQRSTUVW", 0, 1, {}); // 23 characters, no NUL
    CBufReader in(bytes.data(), static_cast<unsigned int>(bytes.size()));
    CReference<CCharacter> f(CCharacter::CreateCharacterFromBuf(0, in));
    EXPECT_STREQ(f->GetName(), "ABCDEFGHIJKLMNOPQRSTUV");
    EXPECT_EQ(f->GetAttackSkill(), nullptr);

    // The first reader has been used, so type 5 gets a new one over the same bytes and the null
    // result comes from the type alone.
    CBufReader again(bytes.data(), static_cast<unsigned int>(bytes.size()));
    EXPECT_EQ(CCharacter::CreateCharacterFromBuf(5, again), nullptr);

    SCharacterCreateContext ctx;
    // This fills the last byte too, so the constructor receives a name without a NUL and has to
    // end it itself.
    std::memset(ctx.m_szName, 'x', sizeof(ctx.m_szName));
    CReference<CCharacter> g(new CCharacter(ctx));
    EXPECT_EQ(std::string(g->GetName()).size(), 22u);
}

TEST(FighterCopyTest, CloneFoldsBonusesIntoTheBaseAndKeepsTheSkillOrder)
{
    LoadBattleData();
    CReference<CCharacter> src(MakeFighter("Src", { { CHAR_ATTR_HP, 100 }, { CHAR_ATTR_ACCURACY, 50 } }));
    // HP 100 with offset -60 reads 40, and accuracy 50 with 10000, that is 100 %, reads 100. The
    // clone takes these as its base, so its maximum HP is 40 as well.
    src->GetAllAttrs()[CHAR_ATTR_HP].CurOffset = -60;
    src->GetAllAttrs()[CHAR_ATTR_ACCURACY].Percent = 10000;
    src->AddSkill(new CSkill(2));
    src->AddSkill(new CSkill(9));
    src->AddSkill(new CSkill(8));
    CReference<CCharacter> copy(src->Clone());
    EXPECT_EQ(copy->GetAttr(CHAR_ATTR_HP), 40);
    EXPECT_EQ(copy->GetMaxHp(), 40);
    EXPECT_EQ(copy->GetAllAttrs()[CHAR_ATTR_ACCURACY].Base, 100);
    EXPECT_EQ(copy->GetOrigAttrs()[CHAR_ATTR_ACCURACY], 100);
    EXPECT_EQ(SkillIds(copy), SkillIds(src));
    EXPECT_EQ(copy->GetAttackSkill()->GetActionID(), 2);
    // The clone has skill objects of its own and does not share those of the source.
    EXPECT_NE(copy->GetAttackSkill(), src->GetAttackSkill());
}

TEST(FighterNameTest, NamesAreWrappedInTheCampColourWithTheirMarkupEscaped)
{
    CReference<CCharacter> f(MakeFighter("#n12&#]x", {}));
    // The letter follows the slot in the battle: slot 3 gives E, slot 0 gives F. The fighter is
    // therefore seated before its name is asked for.
    CTestBattle battle({ nullptr, nullptr, nullptr, f }, 1);
    // Each # of the name is doubled; otherwise the "#]" inside it would close the colour markup
    // early.
    EXPECT_EQ(f->GetNameWithCampColor(), "#[E:##n12&##]x#]");
    CReference<CCharacter> g(MakeFighter("Ann", {}));
    CTestBattle other({ g }, 1);
    EXPECT_EQ(g->GetNameWithCampColor(), "#[F:Ann#]");
}

} // namespace
