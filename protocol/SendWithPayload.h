#pragma once

#include "CommonFile/CBufFile.h"
#include "protocol/SPackage.h"

// A request with a variable payload goes out as one package: the record, whose length
// field also counts the payload, immediately followed by the payload bytes. The two
// Send calls are made back to back so nothing can be queued between them.
// TSender is anything with Send(const void*, int): the player or the connection.
// A record and payload that would not fit one package are not sent at all (false): a
// wrapped length field would make the server cut the stream in the wrong places.
template <class TSender, class T> bool SendWithPayload(TSender& sender, T& record, const CBufFile& payload)
{
    unsigned int payloadLen = payload.GetBufLen();
    unsigned int length = static_cast<unsigned int>(sizeof(T)) - 2 + payloadLen;
    if (length > SPackage::MAX_LENGTH)
        return false;
    record.m_Header.m_nLength = static_cast<unsigned short>(length);
    sender.Send(&record, static_cast<int>(sizeof(T)));
    if (payloadLen > 0)
        sender.Send(payload.GetBuffer(), static_cast<int>(payloadLen));
    return true;
}
