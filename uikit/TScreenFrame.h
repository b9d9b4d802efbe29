#pragma once
// A screen of which the program has at most one: Inst() is the screen once its root
// is built and null again when it goes. Null during the build, so nothing the screen
// builds finds it half made. Base is the frame class the screen extends (CUIFrame or
// one of its subclasses, such as a shared item view).
#include "uikit/CUIFrame.h"

template <class T, class Base = CUIFrame> class TScreenFrame : public Base
{
public:
    // The downcast waits for the call: the screen is whole by then, not while built.
    static T* Inst() { return static_cast<T*>(s_pInst); }

protected:
    TScreenFrame() = default;
    ~TScreenFrame() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    void OnBuilt() override { s_pInst = this; }

private:
    static inline TScreenFrame* s_pInst = nullptr;
};
