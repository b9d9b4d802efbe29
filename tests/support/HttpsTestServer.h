/*
 * Lets a test fetch bodies by path over TLS and see how its client copes with complete, cut-off
 * and slow answers. The constructor finds the OpenSSL functions, loads the certificate and key,
 * opens the socket and only then starts the thread, which accepts a client, answers one request
 * and closes. The test's thread and the server's thread share the routes and the request log under
 * one mutex, and a stop flag that the destructor sets before it joins.
 */
#pragma once
// An HTTPS server on 127.0.0.1 (ephemeral port) for the tests, on a thread of its
// own, answering GET requests one connection at a time from a table of routes.
//
// The test programs are linked only with the project's libraries. libcurl already
// brings OpenSSL into the process, so the server finds the few OpenSSL functions
// it needs at run time instead of linking them.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class CHttpsTestServer
{
public:
    // Set per route. It changes only how the body is sent; status line and headers are built alike
    // in every mode.
    enum class EMode
    {
        Whole, // 200 with the whole body
        Truncated, // announces the whole body, sends half of it and hangs up
        Trickle, // announces the body and sends it a byte every 50 ms
    };

    CHttpsTestServer(const std::string& certFile, const std::string& keyFile)
    {
        // Has to come first: the pointers in m_Ssl are null until it has filled them.
        LoadSsl();
        // A client that gives up mid-answer must not end the test program.
        std::signal(SIGPIPE, SIG_IGN);
        m_Ctx = m_Ssl.CtxNew(m_Ssl.ServerMethod());
        if (!m_Ctx || m_Ssl.UseCertChain(m_Ctx, certFile.c_str()) != 1
            || m_Ssl.UseKey(m_Ctx, keyFile.c_str(), SSL_FILETYPE_PEM) != 1)
            throw std::runtime_error("test server: bad certificate or key");
        m_Listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr {};
        // sin_port stays 0, so bind picks a free port and getsockname below reads back which one.
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(addr);
        if (m_Listen < 0 || ::bind(m_Listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0
            || ::listen(m_Listen, 8) != 0
            || ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("test server: can not listen on 127.0.0.1");
        m_Port = ntohs(addr.sin_port);
        // Started last, because Loop uses m_Ssl, m_Ctx and m_Listen without a lock.
        m_Thread = std::thread([this] { Loop(); });
    }

    ~CHttpsTestServer()
    {
        // An idle Loop sees the flag within its 50 ms poll, and a trickled answer sees it before
        // its next byte. The socket and the context are released only after the join, as the
        // thread uses both.
        m_Stop = true;
        m_Thread.join();
        ::close(m_Listen);
        m_Ssl.CtxFree(m_Ctx);
    }

    CHttpsTestServer(const CHttpsTestServer&) = delete;
    CHttpsTestServer& operator=(const CHttpsTestServer&) = delete;

    // The path goes in without a leading slash, in the same form as the key given to Serve.
    std::string Url(const std::string& path) const
    {
        return "https://127.0.0.1:" + std::to_string(m_Port) + "/" + path;
    }
    // The same port with the http scheme. The server speaks only TLS, so such a request fails in
    // the handshake: it gets no HTTP answer and does not appear in Requests.
    std::string PlainUrl(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_Port) + "/" + path;
    }

    // Any other path is answered with 404.
    void Serve(const std::string& path, const std::string& body, EMode mode = EMode::Whole)
    {
        // May be called while the server runs. A second call for a path replaces its route, but an
        // answer already under way keeps the copy it took.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Routes[path] = SRoute { body, mode };
    }

    // The paths asked for so far, in order.
    std::vector<std::string> Requests() const
    {
        // Returns a copy, since the server thread may append at any moment. Paths answered with
        // 404 are in it too.
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Requests;
    }

private:
    struct SRoute
    {
        std::string Body;
        EMode Mode;
    };

    // decltype takes each signature from the OpenSSL header without using the function itself, so
    // no link-time reference arises.
    struct SSslApi
    {
        decltype(&::TLS_server_method) ServerMethod;
        decltype(&::SSL_CTX_new) CtxNew;
        decltype(&::SSL_CTX_free) CtxFree;
        decltype(&::SSL_CTX_use_certificate_chain_file) UseCertChain;
        decltype(&::SSL_CTX_use_PrivateKey_file) UseKey;
        decltype(&::SSL_new) New;
        decltype(&::SSL_free) Free;
        decltype(&::SSL_set_fd) SetFd;
        decltype(&::SSL_accept) Accept;
        decltype(&::SSL_read) Read;
        decltype(&::SSL_write) Write;
        decltype(&::SSL_shutdown) Shutdown;
    };

    // Throws on a missing name, so once LoadSsl returns every pointer in m_Ssl is set.
    template <typename TFunc> static void Find(void* lib, const char* name, TFunc& func)
    {
        func = reinterpret_cast<TFunc>(::dlsym(lib, name));
        if (!func)
            throw std::runtime_error(std::string("test server: OpenSSL lacks ") + name);
    }

    void LoadSsl()
    {
        // RTLD_NOLOAD yields a handle only if the library is already in the process, so that copy
        // is preferred; the second dlopen loads it otherwise. The handle is never closed, which
        // keeps the pointers valid.
        void* lib = ::dlopen("libssl.so.3", RTLD_NOW | RTLD_NOLOAD);
        if (!lib)
            lib = ::dlopen("libssl.so.3", RTLD_NOW);
        if (!lib)
            throw std::runtime_error("test server: libssl.so.3 not found");
        Find(lib, "TLS_server_method", m_Ssl.ServerMethod);
        Find(lib, "SSL_CTX_new", m_Ssl.CtxNew);
        Find(lib, "SSL_CTX_free", m_Ssl.CtxFree);
        Find(lib, "SSL_CTX_use_certificate_chain_file", m_Ssl.UseCertChain);
        Find(lib, "SSL_CTX_use_PrivateKey_file", m_Ssl.UseKey);
        Find(lib, "SSL_new", m_Ssl.New);
        Find(lib, "SSL_free", m_Ssl.Free);
        Find(lib, "SSL_set_fd", m_Ssl.SetFd);
        Find(lib, "SSL_accept", m_Ssl.Accept);
        Find(lib, "SSL_read", m_Ssl.Read);
        Find(lib, "SSL_write", m_Ssl.Write);
        Find(lib, "SSL_shutdown", m_Ssl.Shutdown);
    }

    void Loop()
    {
        while (!m_Stop) {
            pollfd pfd { m_Listen, POLLIN, 0 };
            // The short time-out is what brings the loop back to m_Stop when no client comes.
            if (::poll(&pfd, 1, 50) <= 0)
                continue;
            int fd = ::accept(m_Listen, nullptr, nullptr);
            if (fd < 0)
                continue;
            // A client that stalls cannot hold the server for long.
            timeval limit { 5, 0 };
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
            SSL* ssl = m_Ssl.New(m_Ctx);
            m_Ssl.SetFd(ssl, fd);
            // A failed handshake only drops this client; the loop goes on to the next.
            if (m_Ssl.Accept(ssl) == 1)
                Answer(ssl);
            // SSL_free leaves a descriptor given through SSL_set_fd open, hence the separate
            // close.
            m_Ssl.Free(ssl);
            ::close(fd);
        }
    }

    void Answer(SSL* ssl)
    {
        std::string request;
        char piece[1024];
        // Stops at the blank line that ends the headers, or once 8192 bytes are in. A request body
        // is not waited for.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 8192) {
            int got = m_Ssl.Read(ssl, piece, sizeof(piece));
            if (got <= 0)
                return;
            request.append(piece, static_cast<size_t>(got));
        }
        // "GET /path HTTP/1.1"
        size_t start = request.find(" /");
        // For "GET /a.txt HTTP/1.1" start is 3 and end is 10, so the path is the 5 characters from
        // index 5, "a.txt". The method is not looked at, and a query string stays part of the
        // path.
        size_t end = start == std::string::npos ? start : request.find(' ', start + 2);
        if (end == std::string::npos)
            return;
        std::string path = request.substr(start + 2, end - start - 2);
        SRoute route { "not found", EMode::Whole };
        bool found = false;
        {
            // The route is copied out under the lock, so a slow answer does not block Serve or
            // Requests.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Requests.push_back(path);
            auto it = m_Routes.find(path);
            if (it != m_Routes.end()) {
                route = it->second;
                found = true;
            }
        }
        // Content-Length gives the full size even for a truncated route; that mismatch is how the
        // client can tell the body is incomplete.
        std::string head = std::string(found ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found")
            + "\r\nContent-Length: " + std::to_string(route.Body.size()) + "\r\nConnection: close\r\n\r\n";
        if (!Send(ssl, head))
            return;
        switch (route.Mode) {
        case EMode::Whole:
            if (Send(ssl, route.Body))
                m_Ssl.Shutdown(ssl);
            break;
        // A 5-byte body is announced as 5 and sent as 2. No Shutdown follows, so the TLS stream
        // ends without a close notice as well.
        case EMode::Truncated:
            Send(ssl, route.Body.substr(0, route.Body.size() / 2));
            break;
        case EMode::Trickle:
            // Checks m_Stop for each byte, so a long body does not hold up the destructor.
            for (size_t i = 0; i < route.Body.size() && !m_Stop; ++i) {
                if (!Send(ssl, route.Body.substr(i, 1)))
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            break;
        }
    }

    // Empty input counts as sent, because SSL_write has no defined result for zero bytes. Without
    // partial-write mode, a positive result means all bytes were written.
    bool Send(SSL* ssl, const std::string& bytes)
    {
        return bytes.empty() || m_Ssl.Write(ssl, bytes.data(), static_cast<int>(bytes.size())) > 0;
    }

    SSslApi m_Ssl {};
    SSL_CTX* m_Ctx = nullptr;
    int m_Listen = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop { false };
    // Guards m_Routes and m_Requests; mutable so that the const Requests can lock it.
    mutable std::mutex m_Mutex;
    std::map<std::string, SRoute> m_Routes;
    std::vector<std::string> m_Requests;
    std::thread m_Thread;
};
