/*
 * Turns the command line into the settings of a run, reading it as pairs of an option and its
 * value. Parse sets the default data folder first and lets the pairs overwrite fields in order, so
 * a repeated option keeps its last value and pairs before a refused one stay applied.
 */
#include "app/main/CClientOptions.h"

#include <cstdlib>

namespace {

std::string DefaultDataDir()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative path is passed over, as the folder would then depend on where the program was
    // started.
    if (xdg && *xdg == '/')
        return std::string(xdg) + "/quorvale/";
    const char* home = std::getenv("HOME");
    if (home && *home == '/')
        return std::string(home) + "/.local/share/quorvale/";
    return "/tmp/quorvale/";
}

} // namespace

const char* CClientOptions::Usage()
{
    return "usage: quorvale [--assets DIR] [--data DIR] [--server A.B.C.D] [--port N] [--script FILE] "
           "[--speed F]";
}

bool CClientOptions::Parse(int argc, char** argv, std::string& error)
{
    DataDir = DefaultDataDir();
    // With "--port 7000 --speed", argc is 4: at i = 3 no value follows and --speed is reported.
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        if (i + 1 >= argc) {
            error = "missing value for " + option;
            return false;
        }
        const std::string value = argv[i + 1];
        if (option == "--assets") {
            Assets = value;
        } else if (option == "--data") {
            DataDir = value;
        } else if (option == "--server") {
            ServerAddress = value;
        } else if (option == "--port") {
            char* end = nullptr;
            const unsigned long port = std::strtoul(value.c_str(), &end, 10);
            // Text without digits parses as 0 and is refused with it; "80x" stops at the x.
            if (*end != '\0' || port == 0 || port > 65535) {
                error = "bad port " + value;
                return false;
            }
            ServerPort = static_cast<unsigned>(port);
        } else if (option == "--script") {
            Script = value;
        } else if (option == "--speed") {
            char* end = nullptr;
            Speed = std::strtod(value.c_str(), &end);
            // The range is negated so that NaN, which fails every comparison, is refused too.
            if (*end != '\0' || !(Speed > 0.0 && Speed <= 1000.0)) {
                error = "bad speed " + value;
                return false;
            }
        } else {
            error = "unknown option " + option;
            return false;
        }
    }
    return true;
}
