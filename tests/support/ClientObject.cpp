// Every test program has the client object from its start, as the program does: the
// rules and the screens reach its timing wheel, channels and settings through it.
#include "app/CGame.h"

#include <gtest/gtest.h>

namespace {

class ClientObject : public testing::Environment
{
public:
    void SetUp() override { CGame::Inst(); }
};

const testing::Environment* const s_pClientObject = testing::AddGlobalTestEnvironment(new ClientObject);

} // namespace
