#pragma once
// The program's transcript and script runner over a fixture's scene, for the tests of
// what the transcript prints.
#include "program/CScriptInput.h"
#include "program/CScriptRunner.h"
#include "program/CTranscript.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <sstream>
#include <string>

class CScripted
{
public:
    // Every line printed since the last call that starts with prefix.
    std::string Lines(const std::string& prefix = "")
    {
        m_Transcript.Observe();
        std::istringstream printed(m_Out.str());
        m_Out.str("");
        std::string lines;
        for (std::string line; std::getline(printed, line);)
            if (line.compare(0, prefix.size(), prefix) == 0)
                lines += line + "\n";
        return lines;
    }
    bool Run(const std::string& actions)
    {
        const int fd = ::open(m_Dir.Write("actions", actions).c_str(), O_RDONLY);
        CScriptInput input(fd, true, "actions");
        return m_Runner.Run(input);
    }

    CTempDir m_Dir;
    std::ostringstream m_Out;
    CTranscript m_Transcript { m_Out };
    CScriptRunner m_Runner { m_Transcript, [] { return true; } };
};
