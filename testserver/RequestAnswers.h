#pragma once
// The loopback server's answer to each request: one entry per request of the message
// catalogue, made from its list, each reading the record and calling the session's
// Answer to it.
#include "CommonFile/CPackageConnListener.h"

#include <vector>

struct SRequestAnswer
{
    unsigned short Type;
    CPackageConnListener::PackageFunc Answer;
};

// In request type-id order; every type at most once.
const std::vector<SRequestAnswer>& RequestAnswers();
