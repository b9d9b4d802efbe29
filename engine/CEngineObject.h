#pragma once
// Base of every engine object (nodes, widgets, timelines, textures, frames of the
// game). A new object starts with a count of 0 and nobody owns it: the first
// owner that retains it (a parent node, a user-object slot, a cache, a handle)
// keeps it alive and the last release deletes it. There is no deferred release,
// so an object nobody ever retains is never freed.
//
// Deleting an object touches no engine singleton, so static caches of the game
// may release their objects during process exit.
#include <cstddef>

class CEngineObject
{
public:
    CEngineObject();
    // A copy is a new object nobody holds yet.
    CEngineObject(const CEngineObject&);
    CEngineObject& operator=(const CEngineObject&) { return *this; }
    virtual ~CEngineObject();

    void Retain() { ++m_nRefCount; }
    // Deletes the object when the count drops to 0; a release without a retain
    // is a caller's fault and is refused rather than deleting a held object twice.
    void Release();
    int GetRefCount() const { return m_nRefCount; }

    // Engine objects alive now, of every type; for leak tests.
    static size_t LiveObjects();

private:
    int m_nRefCount = 0;
};
