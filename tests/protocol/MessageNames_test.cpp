#include "protocol/MessageCatalogue.h"
#include "protocol/MessageNames.h"

#include <gtest/gtest.h>

#include <string>

TEST(MessageNames, EachDirectionNamesItsOwnRecordsByTypeID)
{
    // The two directions number their types apart: one id names a different record in each.
    EXPECT_STREQ(RequestName(CC2S_Login::GetTypeID()), "CC2S_Login");
    EXPECT_STREQ(ServerMessageName(CS2C_ResponseMsg::GetTypeID()), "CS2C_ResponseMsg");
    EXPECT_STREQ(RequestName(CC2S_PlayerTiankongtaRanking::GetTypeID()), "CC2S_PlayerTiankongtaRanking");
    EXPECT_STREQ(ServerMessageName(CS2C_PlayerTiankongtaRanking::GetTypeID()), "CS2C_PlayerTiankongtaRanking");
    // Ids the catalogue leaves out.
    EXPECT_EQ(RequestName(8), nullptr);
    EXPECT_EQ(ServerMessageName(79), nullptr);
    EXPECT_EQ(ServerMessageName(0xFFFF), nullptr);
}
