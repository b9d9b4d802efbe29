#pragma once

// Where a load function continues next. A load runs as a coroutine that moves
// itself between the main thread and the load worker: file reads and decoding
// go on the worker, every node, texture and screen is made on the main thread.
// Loaders that receive a null context do everything on the calling thread.
//
// Only a load function (or a loader it calls) uses these, with the context it
// was given. No virtual destructor: nothing deletes a context through this.
class ILoadContext
{
public:
    // Continue on the load worker, after every job queued there before.
    virtual void ToAsync() = 0;
    // Continue on the main thread at the next CLoadManager::Update, also when
    // already on the main thread.
    virtual void ToSync() = 0;

protected:
    ILoadContext() = default;
    ~ILoadContext() = default;
};
