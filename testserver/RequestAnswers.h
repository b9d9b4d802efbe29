#pragma once
// The loopback server's answer to each request: one entry per request type, so a
// request added to the protocol without an answer shows in one place.
#include "CommonFile/CPackageConnListener.h"

#include <vector>

struct SRequestAnswer
{
    unsigned short Type;
    CPackageConnListener::PackageFunc Answer;
};

// In request type-id order; every type at most once.
const std::vector<SRequestAnswer>& RequestAnswers();
