#pragma once
// For the time of a test: the settings store is empty and flushes into a fresh writable
// folder; afterwards it is emptied again and the earlier writable folder comes back.
#include "engine/CFileUtils.h"
#include "engine/CSettingsStore.h"
#include "support/TempDir.h"

#include <string>

class CScopedSettingsStore
{
public:
    CScopedSettingsStore()
        : m_Saved(CFileUtils::Inst().GetWritablePath())
    {
        CFileUtils::Inst().SetWritablePath(m_Dir.Path());
        CSettingsStore::Inst().Reset();
    }
    ~CScopedSettingsStore()
    {
        CSettingsStore::Inst().Reset();
        CFileUtils::Inst().SetWritablePath(m_Saved);
    }
    CScopedSettingsStore(const CScopedSettingsStore&) = delete;
    CScopedSettingsStore& operator=(const CScopedSettingsStore&) = delete;

    // The writable folder, with a trailing '/'.
    std::string Path() const { return m_Dir.Path(); }

private:
    CTempDir m_Dir;
    std::string m_Saved;
};
