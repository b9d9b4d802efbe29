/*
 * Registers skill templates by id and looks them up again, covering gaps, ids past the end,
 * replacement and the refused inputs, id 0 and null.
 */
#include "battle/CSkill.h"

#include <gtest/gtest.h>

namespace {

TEST(SkillTemplateRegistryTest, StoresTemplatesByIdAndLaterOnesReplace)
{
    // Static because the registry hands back the very pointers it was given and may still hold
    // them after this test ends.
    static SSkillTemplate first, second, replacement, noId;
    first.SkillID = 900;
    second.SkillID = 902;
    replacement.SkillID = 900;
    CSkill::AddTemplate(&first);
    CSkill::AddTemplate(&second);
    EXPECT_EQ(CSkill::GetTemplateByID(900), &first);
    EXPECT_EQ(CSkill::GetTemplateByID(902), &second);
    EXPECT_EQ(CSkill::GetTemplateByID(901), nullptr); // a gap
    EXPECT_EQ(CSkill::GetTemplateByID(903), nullptr); // past the end
    EXPECT_EQ(CSkill::GetTemplateByID(0), nullptr);

    CSkill::AddTemplate(&replacement);
    EXPECT_EQ(CSkill::GetTemplateByID(900), &replacement);

    // An empty id cell has no place in the registry.
    CSkill::AddTemplate(&noId);
    CSkill::AddTemplate(nullptr);
    EXPECT_EQ(CSkill::GetTemplateByID(0), nullptr);
}

} // namespace
