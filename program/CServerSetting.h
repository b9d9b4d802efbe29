#pragma once

#include <string>
#include <vector>

class CClientOptions;

// The server the client connects to: the command line's option, else the stored
// setting ("ServerAddress", "ServerPort" in settings.txt), else the default. A stored
// value that is not an address or a port is not used, and says so: one warning naming
// the key, the value and the default taken instead. The stored login answer timeout,
// which the client reads at every connect, is told the same way.
class CServerSetting
{
public:
    std::string Address;
    unsigned Port = 0;

    static CServerSetting Choose(const CClientOptions& options, std::vector<std::string>& warnings);
};
