#pragma once
// A transport connection that only records what the layer above asks of it.
#include "CommonFile/IConnection.h"

#include <string>
#include <vector>

class CFakeConnection : public IConnection
{
public:
    bool Send(const void* data, int len) override
    {
        Writes.emplace_back(static_cast<const char*>(data), static_cast<size_t>(len));
        return SendResult;
    }
    void Disconnect() override { ++Disconnects; }

    std::vector<std::string> Writes;
    int Disconnects = 0;
    bool SendResult = true;
};
