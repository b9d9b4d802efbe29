/*
 * Fills the run options from the command line. Parse walks the arguments as pairs of option and
 * value, stores each value as it goes and leaves numbers and addresses to CArgumentValue. An
 * option not given keeps its default, so an empty address or port 0 tells the caller to look
 * elsewhere. After an error the earlier options are already stored.
 */
#include "program/CClientOptions.h"

#include "program/CArgumentValue.h"

#include <cstdlib>

namespace {

std::string DefaultDataDir()
{
    // Only an absolute path counts: an unset, empty or relative value falls through to HOME, and
    // that in turn to /tmp. These results end in a slash, while a --data value is stored just as
    // given.
    const char* xdg = std::getenv("XDG_DATA_HOME");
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
           "[--speed F] [--wire-log FILE]\n"
           "  --assets DIR       the client's assets (default assets/)\n"
           "  --data DIR         its settings and writable files (default $XDG_DATA_HOME/quorvale, else\n"
           "                     $HOME/.local/share/quorvale, else /tmp/quorvale)\n"
           "  --server A.B.C.D   the game server's IPv4 address (default: the stored setting, else "
           "127.0.0.1)\n"
           "  --port N           its port, 1 to 65535 (default: the stored setting, else 3333)\n"
           "  --script FILE      the UI actions, one a line (default, or -: standard input)\n"
           "  --speed F          game seconds per real second, 0.01 to 10000 (default 1)\n"
           "  --wire-log FILE    log the name of every message sent and received (default: none)\n"
           "  --help             this text";
}

CClientOptions::EParse CClientOptions::Parse(int argc, char** argv, std::string& error)
{
    DataDir = DefaultDataDir();
    // The steps of two mean that a value is never looked at as an option: in "--speed --help" the
    // second word is refused as a number. A repeated option overwrites the earlier value.
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h")
            return PARSE_HELP;
        // Names are checked before values, so a lone unknown option is reported as unknown, not as
        // lacking its value. A new option must be added both here and to the chain below, whose
        // last branch takes whatever is left as --speed.
        if (option != "--assets" && option != "--data" && option != "--server" && option != "--port"
            && option != "--script" && option != "--speed" && option != "--wire-log") {
            error = "unknown option " + option;
            return PARSE_ERROR;
        }
        if (i + 1 >= argc) {
            error = "missing value for " + option;
            return PARSE_ERROR;
        }
        const std::string value = argv[i + 1];
        if (option == "--assets") {
            Assets = value;
        } else if (option == "--data") {
            DataDir = value;
        } else if (option == "--server") {
            if (!CArgumentValue::ReadAddress(option, value, ServerAddress, error))
                return PARSE_ERROR;
        } else if (option == "--port") {
            long port = 0;
            if (!CArgumentValue::ReadWhole(option, value, 1, 65535, port, error))
                return PARSE_ERROR;
            // The range check makes the cast lossless and keeps 0 free to mean that no port was
            // given.
            ServerPort = static_cast<unsigned>(port);
        } else if (option == "--script") {
            Script = value;
        } else if (option == "--wire-log") {
            WireLog = value;
        } else if (!CArgumentValue::ReadNumber(option, value, MIN_SPEED, MAX_SPEED, Speed, error)) {
            return PARSE_ERROR;
        }
    }
    return PARSE_OK;
}
