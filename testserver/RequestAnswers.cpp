#include "testserver/RequestAnswers.h"

#include "protocol/MessageCatalogue.h"
#include "testserver/CGameSession.h"

template <class T> void CGameSession::AnswerPackage(const void* package)
{
    TPackageCopy<T> copy(package);
    // Exactly T's answer: no conversion picks another request's.
    void (CGameSession::*answer)(const T&) = &CGameSession::Answer;
    (this->*answer)(copy.Get());
}

namespace {

// The session's answer to requests of type T.
template <class T> SRequestAnswer Answer()
{
    return { T::GetTypeID(), static_cast<CPackageConnListener::PackageFunc>(&CGameSession::AnswerPackage<T>) };
}

} // namespace

const std::vector<SRequestAnswer>& RequestAnswers()
{
#define QV_REQUEST_ANSWER(T) Answer<T>(),
    static const std::vector<SRequestAnswer> answers { QV_REQUESTS(QV_REQUEST_ANSWER) };
#undef QV_REQUEST_ANSWER
    return answers;
}
