// Feeds server messages of every type id through the receive copy and every tail reader.
// Input: two bytes choose the type id (taken modulo the handler table's 95 slots), the
// rest is the body. The package lies in a heap block of exactly its own size, so any read
// past its end, by the copy or by a reader, is caught by the address sanitizer.
#include "fuzz/FuzzAccepted.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/InputLog.h"
#include "protocol/CPackageCopy.h"
#include "protocol/ConsortiaRankingData.h"
#include "protocol/MessageCatalogue.h"
#include "protocol/PlayerEmail.h"
#include "protocol/PlayerGroupBattleRanking.h"
#include "protocol/PlayerPvPRankingData.h"
#include "protocol/PlayerRankingData.h"
#include "protocol/ReadCountedList.h"
#include "protocol/SPlayerInfoData.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace {

template <class TEntry> void ReadOneAndList(const CPackageCopy& copy)
{
    CBufReader one = copy.GetTailReader();
    TEntry entry(one);
    FuzzCheck(one.GetBytesLeft() <= copy.GetTailLen(), "reader left its tail");

    CBufReader byteCounted = copy.GetTailReader();
    std::vector<TEntry> shortList;
    ReadCountedList<unsigned char>(byteCounted, shortList);
    CBufReader wordCounted = copy.GetTailReader();
    std::vector<TEntry> list;
    ReadCountedList<unsigned short>(wordCounted, list);
    // Every entry but a last cut-short one consumed at least one byte.
    FuzzCheck(list.size() <= copy.GetTailLen(), "more entries than tail bytes");
}

void ReadEveryTail(const CPackageCopy& copy)
{
    ReadOneAndList<SPlayerInfoData>(copy);
    ReadOneAndList<PlayerRankingData>(copy);
    ReadOneAndList<PlayerPvPRankingData>(copy);
    ReadOneAndList<PlayerGroupBattleRanking>(copy);
    ReadOneAndList<ConsortiaRankingData>(copy);
    ReadOneAndList<PlayerEmail>(copy);
}

template <class T> void Receive(const unsigned char* package, unsigned int packageSize)
{
    TPackageCopy<T> copy(package);
    const unsigned char* data = static_cast<const unsigned char*>(copy.GetData());
    FuzzCheck(reinterpret_cast<std::uintptr_t>(data) % 8 == 0, "copy not aligned");
    FuzzCheck(std::memcmp(data, package, packageSize) == 0, "copy differs from the package");
    for (unsigned int i = packageSize; i < sizeof(T); ++i)
        FuzzCheck(data[i] == 0, "fixed part not zero-filled");
    unsigned int tail = packageSize > sizeof(T) ? packageSize - sizeof(T) : 0;
    FuzzCheck(copy.GetTailLen() == tail, "tail length");
    // The record itself is read in place, as a handler does.
    if (packageSize >= sizeof(T))
        FuzzAccepted();
    T record = copy.Get();
    FuzzCheck(record.m_Header.m_nLength + 2u == packageSize, "header read in place");
    ReadEveryTail(copy);
}

template <std::size_t... I>
void Dispatch(unsigned short type, const unsigned char* package, unsigned int size, std::index_sequence<I...>)
{
    bool handled = false;
    ((std::tuple_element_t<I, ServerMessageTypes>::GetTypeID() == type
             ? (Receive<std::tuple_element_t<I, ServerMessageTypes>>(package, size), handled = true)
             : false),
        ...);
    // Ids without a record (79, 85, 93) reach no handler; the generic copy still holds.
    if (!handled) {
        CPackageCopy copy(package, 4);
        ReadEveryTail(copy);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    if (size < 2 || size - 2 > SPackage::MAX_LENGTH - 2)
        return 0;
    unsigned short type = static_cast<unsigned short>((data[0] | data[1] << 8) % SERVER_MESSAGE_SLOTS);
    unsigned int packageSize = static_cast<unsigned int>(size - 2 + 4);
    std::unique_ptr<unsigned char[]> package(new unsigned char[packageSize]);
    unsigned short length = static_cast<unsigned short>(packageSize - 2);
    std::memcpy(package.get(), &length, 2);
    std::memcpy(package.get() + 2, &type, 2);
    if (size > 2)
        std::memcpy(package.get() + 4, data + 2, size - 2);
    Dispatch(
        type, package.get(), packageSize, std::make_index_sequence<std::tuple_size_v<ServerMessageTypes>>());
    return 0;
}
