#pragma once

#include <string>

// How the quorvale program runs: where its assets and its own files are, which server
// it plays on, where its UI actions come from and how fast game time runs.
struct CClientOptions
{
    static constexpr double MIN_SPEED = 0.01;
    static constexpr double MAX_SPEED = 10000.0;

    enum EParse
    {
        PARSE_OK,
        // --help: print the usage and end.
        PARSE_HELP,
        PARSE_ERROR,
    };

    std::string Assets = "assets/";
    // Settings store and writable files; default under the user's XDG data home.
    std::string DataDir;
    // Read from the settings store ("ServerAddress", "ServerPort") unless given here.
    std::string ServerAddress;
    unsigned ServerPort = 0;
    // UI actions, one a line; "-" or empty: standard input.
    std::string Script;
    // Game seconds per real second.
    double Speed = 1.0;
    // Where to log every message sent and received (CWireLog); empty: no log.
    std::string WireLog;

    // PARSE_ERROR, with the reason in error, for an unknown option, a missing value or a
    // value out of range; every error names the option.
    EParse Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};
