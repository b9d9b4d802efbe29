#pragma once

#include "engine/CLogger.h"

#include <vector>

// The package functions of a connection, indexed by type id. The size is fixed at
// construction: an id at or beyond it has no function, and registering one is refused
// (and logged) instead of writing past the table.
template <class F> class TPackageFuncTable
{
public:
    explicit TPackageFuncTable(unsigned short count)
        : m_Funcs(count, nullptr)
    {
    }

    void Register(unsigned int type, F fn)
    {
        if (type >= m_Funcs.size()) {
            CLogger::Inst().Print(
                "package table: type id %u outside the table of %zu, not registered", type, m_Funcs.size());
            return;
        }
        m_Funcs[type] = fn;
    }

    F Get(unsigned short type) const { return type < m_Funcs.size() ? m_Funcs[type] : nullptr; }

private:
    std::vector<F> m_Funcs;
};
