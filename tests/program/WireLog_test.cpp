/*
 * Writes message type ids through a client's and a server's log and compares the resulting files
 * as text. A log has to be opened before its notes reach a file, and the files are read only after
 * the logs are gone. A path that can't be opened is tried as well.
 */
#include "program/CWireLog.h"
#include "protocol/MessageCatalogue.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Returns the whole file as one string; a file that can't be opened reads as empty.
std::string Read(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// One type id names a request going one way and a server message the other: each side
// names what it sends and receives from its own direction's list.
TEST(WireLog, EachSideNamesItsMessagesFromItsOwnDirection)
{
    CTempDir dir;
    std::string error;
    {
        // The inner block ends the life of both logs before their files are read, so nothing is
        // still held back in a stream.
        CWireLog client("client");
        ASSERT_TRUE(client.Open(dir.Path() + "client.log", error)) << error;
        client.Note(true, CC2S_CreateCharacter::GetTypeID());
        client.Note(false, CS2C_AnswerCreateCharacter::GetTypeID());
        // An id without a name in the list of received messages is written as its number.
        client.Note(false, 79);
        CWireLog server("server");
        ASSERT_TRUE(server.Open(dir.Path() + "server.log", error)) << error;
        server.Note(false, CC2S_CreateCharacter::GetTypeID());
        server.Note(true, CS2C_AnswerCreateCharacter::GetTypeID());
    }
    EXPECT_EQ(Read(dir.Path() + "client.log"),
        "client sent CC2S_CreateCharacter\nclient received CS2C_AnswerCreateCharacter\nclient received type 79\n");
    EXPECT_EQ(Read(dir.Path() + "server.log"),
        "server received CC2S_CreateCharacter\nserver sent CS2C_AnswerCreateCharacter\n");
}

TEST(WireLog, AFileThatCannotBeWrittenIsNamed)
{
    CTempDir dir;
    CWireLog log("client");
    std::string error;
    // The folder in this path was never made, so the open fails.
    EXPECT_FALSE(log.Open(dir.Path() + "no folder/wire.log", error));
    EXPECT_NE(error.find("no folder/wire.log"), std::string::npos) << error;
    // A note to a log that failed to open has to return quietly.
    log.Note(true, CC2S_Login::GetTypeID());
}
