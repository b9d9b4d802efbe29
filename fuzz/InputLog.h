#pragma once
// The log lines of one input go when the input ends, however it ends. libFuzzer runs an
// input again, and then scans the whole heap for leaks, whenever the input ends holding
// more blocks than it began with: lines kept from one input to the next made every input
// that logged cost that, and left the next input a different log to start from.
#include "engine/CLogger.h"

class CInputLog
{
public:
    CInputLog() = default;
    CInputLog(const CInputLog&) = delete;
    CInputLog& operator=(const CInputLog&) = delete;
    ~CInputLog() { CLogger::Inst().Clear(); }
};
