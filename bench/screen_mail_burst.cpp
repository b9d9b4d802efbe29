// The frame that takes in a burst of new mails, on the screens' test world: the mails
// applied through the real handler, then one frame, with the mailbox hidden and shown.
// Prints each burst's time and the time a mail, and fails (status 1) when a mail costs
// over three times as much in a burst ten times larger (growth faster than linear), or
// a frame of the largest burst takes over a second. Run from the repository root.
#include "CommonFile/CBufFile.h"
#include "protocol/MailMessages.h"
#include "support/MessageBody.h"
#include "support/PlayerBlock.h"
#include "support/ScreenFixture.h"
#include "ui/social/CEmailHomePage.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

class CMailWorld : public ScreenFixture
{
public:
    void TestBody() override { }
    // A fresh player with an empty mailbox, and the mailbox page built.
    CEmailHomePage* Start()
    {
        if (m_bStarted)
            TearDown();
        m_bStarted = true;
        SetUp();
        SignIn(PlayerBlock().Id(7).Name("Hero").ExtendedTail(std::string(10, '\0')));
        return new CEmailHomePage(nullptr, m_Scene.Get());
    }
    static void Mail(const std::string& body) { Receive<CS2C_SendEmail>(body); }

private:
    bool m_bStarted = false;
};

std::string MailBody(unsigned long long id)
{
    CBufFile mail;
    mail.Write<unsigned long long>(0);
    mail.Write(std::string("mail ") + std::to_string(id));
    mail.Write(std::string("a body"));
    mail.Write(std::string());
    mail.Write<unsigned int>(0);
    mail.Write(std::string("from"));
    mail.Write(static_cast<unsigned char>(1));
    mail.Write(std::string("date"));
    return CMessageBody(24).Put<unsigned long long>(8, id).Put<unsigned char>(16, 1).Tail(mail);
}

// Seconds for the frame that applies count mails.
double BurstFrame(CMailWorld& world, size_t count, bool shown)
{
    CEmailHomePage* page = world.Start();
    if (shown)
        page->Show();
    std::vector<std::string> bodies;
    bodies.reserve(count);
    for (size_t i = 1; i <= count; ++i)
        bodies.push_back(MailBody(i));
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& body : bodies)
        CMailWorld::Mail(body);
    ScreenFixture::Frames(1);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    auto* world = new CMailWorld();
    bool ok = true;
    for (bool shown : { false, true }) {
        double perMail = 0.0;
        for (size_t count : { 1000u, 10000u, 100000u }) {
            const double seconds = BurstFrame(*world, count, shown);
            const double now = seconds / static_cast<double>(count);
            const bool linear = perMail == 0.0 || now <= 3.0 * perMail;
            const bool inBudget = count < 100000u || seconds <= 1.0;
            std::printf("mailbox %s, %6zu mails: frame %8.3f ms, %6.2f us a mail%s%s\n",
                shown ? "shown " : "hidden", count, seconds * 1e3, now * 1e6,
                linear ? "" : ", faster than linear", inBudget ? "" : ", over a second");
            ok = ok && linear && inBudget;
            perMail = now;
        }
    }
    return ok ? 0 : 1;
}
