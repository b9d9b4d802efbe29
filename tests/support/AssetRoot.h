#pragma once
// Points the engine's file access at a fresh temp folder for one test and puts
// the previous roots back afterwards.
#include "engine/CFileUtils.h"
#include "engine/CLogger.h"
#include "support/TempDir.h"

#include <string>
#include <vector>

class CAssetRoot
{
public:
    CAssetRoot()
        : m_Saved(CFileUtils::Inst().GetSearchRoots())
    {
        CFileUtils::Inst().SetSearchRoots({ m_Dir.Path() });
        CLogger::Inst().Clear();
    }
    ~CAssetRoot() { CFileUtils::Inst().SetSearchRoots(m_Saved); }
    CAssetRoot(const CAssetRoot&) = delete;
    CAssetRoot& operator=(const CAssetRoot&) = delete;

    std::string Path() const { return m_Dir.Path(); }

    // A file written in a test stands for one an update installs.
    void Write(const std::string& name, const std::string& bytes) const
    {
        m_Dir.Write(name, bytes);
        CFileUtils::Inst().NoteAssetsChanged();
    }

    static bool LogMentions(const std::string& text)
    {
        for (const auto& line : CLogger::Inst().Lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    CTempDir m_Dir;
    std::vector<std::string> m_Saved;
};
