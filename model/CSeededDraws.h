#pragma once
// The window in which a server answer's outcome is replayed: the shared generator's
// state is saved and set to the answer's seed on entry, and put back on exit, so the
// generator goes on afterwards as if the replay had not happened.
#include "CommonFile/SRand.h"

#include <cstdint>

class CSeededDraws
{
public:
    explicit CSeededDraws(uint32_t seed)
        : m_nSaved(SRand::Inst()->m_State)
    {
        SRand::Inst()->m_State = seed;
    }
    ~CSeededDraws() { Restore(); }
    CSeededDraws(const CSeededDraws&) = delete;
    CSeededDraws& operator=(const CSeededDraws&) = delete;

    // Ends the window early; later calls and the destructor do nothing more.
    void Restore()
    {
        if (m_bOpen)
            SRand::Inst()->m_State = m_nSaved;
        m_bOpen = false;
    }

private:
    uint32_t m_nSaved;
    bool m_bOpen = true;
};
