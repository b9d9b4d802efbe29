#pragma once

#include <string>

// What the program checks before the client starts, so a wrong folder or a damaged
// settings file ends it at once with a message naming the path and what is wrong,
// instead of a splash that never ends.
class CStartupCheck
{
public:
    // A folder holding the client's assets: the files the first screens read.
    static bool CheckAssets(const std::string& dir, std::string& error);
    // A folder the program can write, created when missing.
    static bool CheckDataDir(const std::string& dir, std::string& error);
    // The settings file of the writable folder, when there is one, can be read whole,
    // and the values read only at the moment of use are sound.
    static bool CheckSettings(std::string& error);
    // The script file opened for reading (fd), or false with why it cannot be read: not
    // there, not allowed, or a folder (which would open, then fail at its first read).
    static bool OpenScript(const std::string& path, int& fd, std::string& error);
};
