/*
 * Loads small dictionary tables and checks lookups by key and by ID. The two work as separate
 * indexes over the rows, so a later row can take over a key or an ID while the earlier item stays
 * reachable through the other. CAssetRoot is set up and its file written before Init, which reads
 * it.
 */
#include "data/CDictionary.h"

#include "data/TableText.h"
#include "support/AssetRoot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DictionaryTest, LaterRowsReplaceMappingsButEarlierItemsStayReachable)
{
    CAssetRoot root;
    root.Write("config/dictionary.txt",
        TableText({
            "id\tkey\ttext",
            "1\tgreet\tHello",
            "2\tgreet\tHi there", // same key, other id
            "2\tfarewell\tBye", // same id, other key
            "\tnoid\tNo id",
            "7\tformat\t%d%% of %s %",
        }));
    CDictionary dict;
    dict.Init();

    EXPECT_STREQ(dict.GetValueByKey("greet"), "Hi there");
    EXPECT_STREQ(dict.GetValueByID(1), "Hello");
    EXPECT_STREQ(dict.GetValueByID(2), "Bye");
    // Row 2 took the key from row 1, and row 3 then took ID 2. The key still leads to row 2's
    // item, whose own ID is 2, although a lookup of ID 2 gives "Bye".
    ASSERT_NE(dict.GetItemByKey("greet"), nullptr);
    EXPECT_EQ(dict.GetItemByKey("greet")->ID, 2u);
    EXPECT_STREQ(dict.GetValueByKey("farewell"), "Bye");
    EXPECT_STREQ(dict.GetValueByID(0), "No id");
    EXPECT_STREQ(dict.GetValueByKey("format"), "%d%% of %s %"); // stored untouched
}

TEST(DictionaryTest, AbsentKeysAndIdsGiveEmptyTextNeverNull)
{
    CAssetRoot root;
    root.Write("config/dictionary.txt", TableText({ "id\tkey\ttext", "1\tshort\t" }));
    CDictionary dict;
    dict.Init();

    // Asked twice, so a first miss must not change the answer to the second.
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(dict.GetValueByKey("missing"), nullptr);
        EXPECT_STREQ(dict.GetValueByKey("missing"), "");
    }
    EXPECT_STREQ(dict.GetValueByKey(nullptr), "");
    EXPECT_STREQ(dict.GetValueByID(99), "");
    EXPECT_EQ(dict.GetItemByID(99), nullptr);
    EXPECT_EQ(dict.GetItemByKey("missing"), nullptr);
    // An existing entry with empty text reads like a missing one; only the item lookup tells them
    // apart.
    ASSERT_NE(dict.GetItemByKey("short"), nullptr);
    EXPECT_STREQ(dict.GetValueByKey("short"), "");
}

TEST(DictionaryTest, MissingFileGivesAnEmptyDictionaryAndIsLogged)
{
    CAssetRoot root;
    CDictionary dict;
    dict.Init();
    EXPECT_EQ(dict.GetItemByID(0), nullptr);
    EXPECT_STREQ(dict.GetValueByKey("anything"), "");
    EXPECT_TRUE(CAssetRoot::LogMentions("config/dictionary.txt"));
}

} // namespace
