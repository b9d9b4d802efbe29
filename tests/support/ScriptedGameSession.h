#pragma once
// A scripted game server with the loopback transport that serves it: the far end of one
// client connection.
#include "support/AcceptedConnection.h"
#include "support/ScriptedGameServer.h"

#include <string>

struct SScriptedGameSession
{
    // Queues the answer to the next login request.
    void AnswerLogin(const std::string& bytes)
    {
        Server.Locked([&](CScriptedGameServer& s) {
            s.LoginAnswers.push_back(bytes);
            return 0;
        });
    }

    CScriptedGameServer Server;
    // Declared after the server, so it ends before the server goes.
    CAcceptedConnection Transport { &Server };
};
