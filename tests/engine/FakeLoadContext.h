#pragma once
// A load context that stays on the calling thread and records the switches a
// loader makes; hooks run at each switch, to show what a loader does between them.
#include "engine/ILoadContext.h"

#include <functional>
#include <string>
#include <vector>

class CFakeLoadContext : public ILoadContext
{
public:
    void ToAsync() override
    {
        m_Calls.push_back("async");
        if (m_OnAsync)
            m_OnAsync();
    }
    void ToSync() override
    {
        m_Calls.push_back("sync");
        if (m_OnSync)
            m_OnSync();
    }

    std::vector<std::string> m_Calls;
    std::function<void()> m_OnAsync;
    std::function<void()> m_OnSync;
};
