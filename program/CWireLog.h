#pragma once
// A log of the messages that crossed the wire, one line each: which side, sent or
// received, and the record's name from the catalogue ("client sent CC2S_Login"), an id
// the catalogue lacks by its number. Off unless a file is named; safe from any thread.
#include <fstream>
#include <mutex>
#include <string>

class CWireLog
{
public:
    // side: "client" or "server"; its requests are the ones the client sends.
    explicit CWireLog(const char* side);
    // False, with the reason in error, when the file cannot be written.
    bool Open(const std::string& path, std::string& error);
    void Note(bool sent, unsigned short type);

private:
    const char* m_szSide;
    bool m_bClient;
    std::mutex m_Mutex;
    std::ofstream m_File;
};
