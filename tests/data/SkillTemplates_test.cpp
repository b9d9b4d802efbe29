/*
 * Checks that the registry finds a template by its SkillID, that a later Add for the same id
 * replaces the earlier one, and that ids without a template give null.
 */
#include "data/SkillTemplates.h"

#include <gtest/gtest.h>

namespace {

TEST(SkillTemplateRegistryTest, StoresTemplatesByIdAndLaterOnesReplace)
{
    // The registry keeps these addresses, so the objects are static and outlive the test.
    static SSkillTemplate first, second, replacement, noId;
    first.SkillID = 900;
    second.SkillID = 902;
    replacement.SkillID = 900;
    SkillTemplates::Add(&first);
    SkillTemplates::Add(&second);
    EXPECT_EQ(SkillTemplates::Find(900), &first);
    EXPECT_EQ(SkillTemplates::Find(902), &second);
    EXPECT_EQ(SkillTemplates::Find(901), nullptr); // a gap
    EXPECT_EQ(SkillTemplates::Find(903), nullptr); // past the end
    EXPECT_EQ(SkillTemplates::Find(0), nullptr);

    SkillTemplates::Add(&replacement);
    EXPECT_EQ(SkillTemplates::Find(900), &replacement);

    // An empty id cell has no place in the registry.
    SkillTemplates::Add(&noId);
    SkillTemplates::Add(nullptr);
    EXPECT_EQ(SkillTemplates::Find(0), nullptr);
}

} // namespace
