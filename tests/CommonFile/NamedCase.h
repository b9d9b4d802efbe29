#pragma once

#include <ostream>
#include <string>

#include <gtest/gtest.h>

// Base of a parameterised test case: its name shows in the test's name and in
// failure output instead of the case's raw bytes.
struct SNamedCase
{
    const char* name;
};

inline std::ostream& operator<<(std::ostream& os, const SNamedCase& c)
{
    return os << c.name;
}

struct SCaseName
{
    template <class P> std::string operator()(const testing::TestParamInfo<P>& info) const
    {
        return info.param.name;
    }
};
