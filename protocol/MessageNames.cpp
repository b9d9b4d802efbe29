/*
 * Finds a record's name by scanning one of two constant tables, built from the catalogue lists so
 * that a record added there is named here too.
 */
#include "protocol/MessageNames.h"

#include "protocol/MessageCatalogue.h"

namespace {

struct SMessageName
{
    unsigned short Type;
    const char* Name;
};

#define QV_MESSAGE_NAME(T) SMessageName { T::GetTypeID(), #T },

constexpr SMessageName REQUEST_NAMES[] = { QV_REQUESTS(QV_MESSAGE_NAME) };
constexpr SMessageName SERVER_MESSAGE_NAMES[] = { QV_SERVER_MESSAGES(QV_MESSAGE_NAME, QV_MESSAGE_NAME) };

#undef QV_MESSAGE_NAME

template <size_t N> const char* NameOf(const SMessageName (&names)[N], unsigned short type)
{
    for (const SMessageName& entry : names)
        if (entry.Type == type)
            return entry.Name;
    return nullptr;
}

} // namespace

const char* RequestName(unsigned short type)
{
    return NameOf(REQUEST_NAMES, type);
}

// Keeps its own table because the directions reuse ids: 23 is CC2S_SummonPet as a request but
// CS2C_Equip as a server message.
const char* ServerMessageName(unsigned short type)
{
    return NameOf(SERVER_MESSAGE_NAMES, type);
}
