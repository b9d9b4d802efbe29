// SIGINT and SIGTERM end the client's run as its quit does: the client itself is run as a
// child process, sent the signal while its script waits, and must end in order, past
// the connection's stop and before the settings' last write (the last line says so, no
// error line), with the status a shell gives a run a signal ended, 130 or 143, never
// die by the signal.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child's output up to its end, or up to the first line holding until (then the
// child is still running); empty when neither came within seconds.
std::string ReadUntil(int fd, const std::string& until, int seconds, std::string& out)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!until.empty() && out.find(until) != std::string::npos)
            return out;
        pollfd ready { fd, POLLIN, 0 };
        if (::poll(&ready, 1, 100) <= 0)
            continue;
        char buf[4096];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            return until.empty() ? out : std::string();
        out.append(buf, static_cast<size_t>(n));
    }
    return std::string();
}

TEST(StopSignals, ASignalEndsTheRunAsAQuitDoesWithTheStatusThatNamesIt)
{
    const struct
    {
        int Signal;
        int Status;
        const char* Line;
    } cases[] = {
        { SIGINT, 130, "end, interrupted by SIGINT\n" },
        { SIGTERM, 143, "end, interrupted by SIGTERM\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        CTempDir dir;
        const std::string script = dir.Write("actions", "waitfor login 120\nwait 86400\nquit\n");
        const std::string data = dir.Path() + "data";
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::dup2(pipeFds[1], STDOUT_FILENO);
            ::dup2(pipeFds[1], STDERR_FILENO);
            ::close(pipeFds[0]);
            ::execl(QV_CLIENT, QV_CLIENT, "--assets", QV_SOURCE_DIR "/assets", "--data", data.c_str(),
                "--script", script.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        std::string out;
        const bool waiting = !ReadUntil(pipeFds[0], "screen: login\n", 120, out).empty();
        EXPECT_TRUE(waiting) << out;
        ASSERT_EQ(::kill(child, c.Signal), 0);
        ReadUntil(pipeFds[0], "", 60, out);
        ::close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status))
            << "died of signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n"
            << out;
        EXPECT_EQ(WEXITSTATUS(status), c.Status) << out;
        ASSERT_GE(out.size(), std::string(c.Line).size());
        EXPECT_EQ(out.substr(out.size() - std::string(c.Line).size()), c.Line) << out;
        EXPECT_EQ(out.find("error:"), std::string::npos) << out;
    }
}

} // namespace
