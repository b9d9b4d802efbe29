// A trigger whose enabled flag is 0 stays in its list but is never run.
#include "CommonFile/CEventTrigger.h"

#include "CommonFile/RecordingTrigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CDisabledTrigger : public CTrigger
{
public:
    CDisabledTrigger()
        : CTrigger(0)
    {
    }
    void Run(void*) override { ++m_nRuns; }
    int m_nRuns = 0;
};

TEST(DisabledTrigger, ADispatchPassesOverItAndRunsTheOthers)
{
    std::vector<std::string> log;
    CEventTrigger<2> bus;
    CRecordingTrigger first(log, "first");
    CDisabledTrigger disabled;
    CRecordingTrigger last(log, "last");
    bus.Register(1, &first);
    bus.Register(1, &disabled);
    bus.Register(1, &last);
    // The last trigger also fires the slot again from inside: the nested walk passes
    // over the disabled one as well.
    bool nested = false;
    last.m_OnRun = [&] {
        if (!nested) {
            nested = true;
            bus.Trigger(1, nullptr);
        }
    };
    bus.Trigger(1, nullptr);
    EXPECT_EQ(log, (std::vector<std::string> { "last", "last", "first", "first" }));
    EXPECT_EQ(disabled.m_nRuns, 0);
    EXPECT_TRUE(disabled.IsRegistered());
    EXPECT_FALSE(disabled.IsEnabled());
}

} // namespace
