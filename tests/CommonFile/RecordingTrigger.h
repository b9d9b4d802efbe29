#pragma once

#include <functional>
#include <string>
#include <vector>

#include "CommonFile/CTrigger.h"

// Test trigger: appends its name to a shared log when it runs, keeps the data it
// was given, counts OnRemoved, then runs an optional action (which may unlink,
// move or destroy any trigger, itself included).
class CRecordingTrigger : public CTrigger
{
public:
    CRecordingTrigger(std::vector<std::string>& log, std::string name)
        : m_Log(log)
        , m_Name(std::move(name))
    {
    }

    void Run(void* data) override
    {
        m_pLastData = data;
        ++m_nRuns;
        m_Log.push_back(m_Name);
        if (m_OnRun) {
            // A copy: the action may destroy this trigger and with it m_OnRun.
            std::function<void()> action = m_OnRun;
            action();
        }
    }

    void OnRemoved() override { ++m_nRemoved; }

    std::vector<std::string>& m_Log;
    std::string m_Name;
    std::function<void()> m_OnRun;
    void* m_pLastData = reinterpret_cast<void*>(1);
    int m_nRuns = 0;
    int m_nRemoved = 0;
};
