#pragma once

#include <string>

// How the quorvale program runs: where its assets and its own files are, which server
// it plays on, where its UI actions come from and how fast game time runs.
struct CClientOptions
{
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

    // False, with the reason in error, for an unknown option or a value out of range.
    bool Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};
