// The client object's shape: the timing wheel of 4096 one-tick buckets without virtual
// operations of its own, and the client object's own virtual table, whose slots are
// read here through an object's table, as a caller compiled against the table reaches
// them. The rules reach the object through its installed host, which adds nothing to
// that table.
#include "app/CGame.h"
#include "app/CGameClient.h"
#include "model/IGameHost.h"

#include "CommonFile/CTrigger.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

template <int N> constexpr int BucketCount(const CTimedTrigger<N>&)
{
    return N;
}

// Records every operation that reaches it through its virtual table.
class CProbeGame final : public CGame
{
public:
    void InitGlobal() override { Calls.push_back("InitGlobal"); }
    void Start() override { Calls.push_back("Start"); }
    void Update(unsigned ms) override { Calls.push_back("Update " + std::to_string(ms)); }
    void Stop() override { Calls.push_back("Stop"); }
    void RegisterEvent(int id, CTrigger*) override { Calls.push_back("RegisterEvent " + std::to_string(id)); }
    void TriggerEvent(int id, void*) override { Calls.push_back("TriggerEvent " + std::to_string(id)); }
    std::ostream& Log(EChannel channel) override
    {
        Calls.push_back("Log " + std::to_string(channel));
        return Out;
    }
    void AddPlayer(CPlayer*) override { Calls.push_back("AddPlayer"); }
    void RemovePlayer(CPlayer*) override { Calls.push_back("RemovePlayer"); }

    std::vector<std::string> Calls;
    std::ostringstream Out;
};

using Entry = void (*)();

// The object's virtual table, from the pointer at its start.
const Entry* Table(const CGame& game)
{
    const Entry* table = nullptr;
    std::memcpy(&table, static_cast<const void*>(&game), sizeof table);
    return table;
}

// Calls slot i of the object's table as a function of the object and args.
template <class R, class... A> R CallSlot(CGame& game, int slot, A... args)
{
    return reinterpret_cast<R (*)(CGame*, A...)>(Table(game)[slot])(&game, args...);
}

struct SFired : CTrigger
{
    void Run(void*) override { ++Count; }
    int Count = 0;
};

} // namespace

TEST(GameShape, TheWheelHas4096BucketsAndTheObjectCarriesTheTableBeforeIt)
{
    CProbeGame game;
    EXPECT_EQ(BucketCount(game), 4096);
    static_assert(!std::is_polymorphic_v<CTimedTrigger<4096>>, "the wheel has no virtual operations");
    // The table's pointer is the object's own, ahead of the wheel.
    EXPECT_NE(static_cast<const void*>(static_cast<const CTimedTrigger<4096>*>(&game)),
        static_cast<const void*>(&game));
    // Registering is the wheel's own, not an operation of the table.
    static_assert(std::is_same_v<decltype(&CGame::Register), int (CTimedTrigger<4096>::*)(int, CTrigger*)>);
}

TEST(GameShape, TheVirtualOperationsSitInTheirSlots)
{
    CProbeGame game;
    struct SCase
    {
        int Slot;
        const char* Call;
    };
    const SCase cases[] = {
        { 2, "InitGlobal" },
        { 3, "Start" },
        { 4, "Update 7" },
        { 5, "Stop" },
        { 6, "RegisterEvent 11" },
        { 7, "TriggerEvent 12" },
        { 8, "Log 2" },
        { 9, "AddPlayer" },
        { 10, "RemovePlayer" },
    };
    for (const SCase& c : cases) {
        game.Calls.clear();
        switch (c.Slot) {
        case 4:
            CallSlot<void>(game, c.Slot, 7u);
            break;
        case 6:
            CallSlot<void>(game, c.Slot, 11, static_cast<CTrigger*>(nullptr));
            break;
        case 7:
            CallSlot<void>(game, c.Slot, 12, static_cast<void*>(nullptr));
            break;
        case 8:
            EXPECT_EQ(&CallSlot<std::ostream&>(game, c.Slot, CHANNEL_BATTLE_LOG), &game.Out);
            break;
        case 9:
        case 10:
            CallSlot<void>(game, c.Slot, static_cast<CPlayer*>(nullptr));
            break;
        default:
            CallSlot<void>(game, c.Slot);
        }
        EXPECT_EQ(game.Calls, std::vector<std::string> { c.Call }) << "slot " << c.Slot;
    }
}

// The client version overrides Start, Update, Stop and Log and inherits the rest, in the
// same slots.
TEST(GameShape, TheClientKeepsTheSlotsAndOverridesOnlyItsOwnOperations)
{
    CGame base;
    const Entry* inherited = Table(base);
    const Entry* client = Table(*CGameClient::Inst());
    for (int slot = 2; slot <= 10; ++slot) {
        const bool own = slot == 3 || slot == 4 || slot == 5 || slot == 8;
        EXPECT_EQ(client[slot] != inherited[slot], own) << "slot " << slot;
    }
}

// The rules' host reaches the object's wheel and its table's operations while the object
// lives, then gives the place back to the host before it.
TEST(GameShape, TheInstalledHostReachesTheObjectAndGoesWithIt)
{
    IGameHost* before = &IGameHost::Get();
    {
        CProbeGame game;
        IGameHost& host = IGameHost::Get();
        EXPECT_NE(&host, before);
        SFired fired;
        EXPECT_EQ(host.Register(3, &fired), 3);
        game.CGame::Update(2);
        EXPECT_EQ(fired.Count, 0);
        game.CGame::Update(1);
        EXPECT_EQ(fired.Count, 1);
        host.Log(CHANNEL_NOTICE) << "seen\n";
        host.AddPlayer(nullptr);
        EXPECT_EQ(game.Calls, (std::vector<std::string> { "Log 1", "AddPlayer" }));
        EXPECT_EQ(game.Out.str(), "seen\n");
    }
    EXPECT_EQ(&IGameHost::Get(), before);
}
