#pragma once
// A decoded image, headless: the file it came from and its bytes' count.
#include "engine/CEngineObject.h"
#include "engine/TLiveCount.h"

#include <string>

class CTexture : public CEngineObject, public TLiveCount<CTexture>
{
public:
    CTexture(std::string path, size_t byteCount)
        : m_Path(std::move(path))
        , m_nBytes(byteCount)
    {
    }

    const std::string& GetPath() const { return m_Path; }

private:
    std::string m_Path;
    size_t m_nBytes;
};
