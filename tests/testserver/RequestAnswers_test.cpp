// The loopback server answers every request of the protocol: a request added without an
// answer, or answered twice, fails here.
#include "protocol/MessageCatalogue.h"
#include "testserver/RequestAnswers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace {

template <class... T> std::set<unsigned short> TypeIDs(std::tuple<T...>*)
{
    return { T::GetTypeID()... };
}

TEST(RequestAnswers, EveryRequestHasExactlyOneAnswer)
{
    const std::set<unsigned short> requests = TypeIDs(static_cast<RequestTypes*>(nullptr));
    std::map<unsigned short, int> answered;
    for (const SRequestAnswer& entry : RequestAnswers()) {
        EXPECT_NE(entry.Answer, nullptr) << "request " << entry.Type;
        ++answered[entry.Type];
    }
    for (unsigned short type : requests) {
        EXPECT_EQ(answered[type], 1) << "request " << type << " is answered " << answered[type] << " times";
    }
    for (const auto& [type, count] : answered)
        EXPECT_EQ(requests.count(type), 1u) << "an answer for request " << type << ", which the protocol lacks";
    EXPECT_EQ(requests.size(), std::tuple_size_v<RequestTypes>);
}

} // namespace
