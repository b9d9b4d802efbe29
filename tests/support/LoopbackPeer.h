#pragma once
// The far end of a loopback connection, scripted by a test: a listening socket on
// 127.0.0.1 (ephemeral port) that accepts one connection and sends, receives or closes
// on request. Every wait is bounded.
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

class CLoopbackPeer
{
public:
    // listening false: the port is bound but refuses connections.
    explicit CLoopbackPeer(bool listening = true, int backlog = 8)
    {
        m_Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_Listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t size = sizeof addr;
        ::getsockname(m_Listener, reinterpret_cast<sockaddr*>(&addr), &size);
        m_Port = ntohs(addr.sin_port);
        if (listening)
            ::listen(m_Listener, backlog);
    }
    ~CLoopbackPeer()
    {
        CloseConn();
        ::close(m_Listener);
    }
    CLoopbackPeer(const CLoopbackPeer&) = delete;
    CLoopbackPeer& operator=(const CLoopbackPeer&) = delete;

    unsigned short Port() const { return m_Port; }
    // The accepted connection's socket, -1 before Accept.
    int Socket() const { return m_Conn; }

    bool Accept(int timeoutMs = 5000)
    {
        pollfd fd = { m_Listener, POLLIN, 0 };
        if (::poll(&fd, 1, timeoutMs) != 1)
            return false;
        m_Conn = ::accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
        return m_Conn >= 0;
    }

    bool Send(const std::string& bytes)
    {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(m_Conn, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }

    // Reads until n bytes are in, the stream ends or the time is up.
    std::string Receive(size_t n, int timeoutMs = 5000)
    {
        std::string got;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (got.size() < n) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd fd = { m_Conn, POLLIN, 0 };
            if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) != 1)
                break;
            char buf[4096];
            const ssize_t r = ::recv(m_Conn, buf, std::min(sizeof buf, n - got.size()), 0);
            if (r <= 0) {
                m_Ended = true;
                break;
            }
            got.append(buf, static_cast<size_t>(r));
        }
        return got;
    }

    // Reads and keeps everything until the client closes its side; false on time-out.
    bool ReceiveToEnd(std::string& got, int timeoutMs = 5000)
    {
        got += Receive(static_cast<size_t>(-1), timeoutMs);
        return m_Ended;
    }

    // Abort: the client's next write meets a reset connection.
    void Reset()
    {
        linger hard = { 1, 0 };
        ::setsockopt(m_Conn, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        CloseConn();
    }

    void CloseConn()
    {
        if (m_Conn >= 0)
            ::close(m_Conn);
        m_Conn = -1;
    }

private:
    int m_Listener = -1;
    int m_Conn = -1;
    unsigned short m_Port = 0;
    bool m_Ended = false;
};
