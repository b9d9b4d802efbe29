#pragma once
// One profession (ids 1 to 6) or pet variant (10 x k + profession): its texts,
// attribute base and growth per level, the factors that turn the four primary
// attributes into the twelve battle attributes, and its skill templates.
#include "data/EAttributeModifyType.h"
#include "data/ECharAttribute.h"
#include "data/SAttribute.h"
#include "data/SSkillTemplate.h"

#include <memory>
#include <string>
#include <vector>

class CCharacter;

struct SWorkData
{
    static constexpr int TEXT_COUNT = 12;

    // Texts[n - 1] is text n of the profession table: 1 the display name, 2 and 3
    // the selection page's descriptions, 6 its picture, 7 the fighter's icon,
    // 9 the head picture of chat and ranking rows, 11 a ranking row's picture,
    // 12 the icon of other players' rows.
    std::string Texts[TEXT_COUNT];
    float Base[CHAR_ATTR_COUNT] = {};
    float Growth[CHAR_ATTR_COUNT] = {};
    // Factors[i][j] converts primary attribute i into battle attribute 4 + j.
    float Factors[CHAR_PRIMARY_ATTR_COUNT][CHAR_DERIVED_ATTR_COUNT] = {};
    std::unique_ptr<SSkillTemplate> BasicAttack;
    std::vector<std::unique_ptr<SSkillTemplate>> Skills; // file order
    bool Magic = false; // deals magic damage

    // Adds the level's base values to the base part of all 31 attributes.
    void CalcAttrFromWorkLevel(unsigned short level, SAttribute* attrs) const;
    // Adds the battle attributes derived from the four primary attributes; every
    // step truncates, so the order of the steps is part of the result.
    void CalcBattleAttrFromBaseAttr(SAttribute* attrs) const;
    // Changes one part of one attribute of a fighter; for a primary attribute the
    // derived battle attributes follow through CCharacter::ModifyAttr. Defined with
    // the fighter (battle/SWorkDataModifyAttr.cpp).
    void ModifyAttr(CCharacter* character, ECharAttribute attr, int amount, EAttributeModifyType part) const;
};
