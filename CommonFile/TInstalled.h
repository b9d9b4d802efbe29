#pragma once
// The one process-wide implementation of an interface T, installed by whoever provides
// it (a screen, the shell) and taken back when it goes, so a lower layer reaches a
// higher one without naming it. Main thread only.
template <class T> class TInstalled
{
public:
    // Null while nothing is installed.
    static T* Get() { return s_pInstalled; }

protected:
    static void Install(T* provider) { s_pInstalled = provider; }
    // Only the provider installed takes itself back; a newer one stays.
    static void Uninstall(T* provider)
    {
        if (s_pInstalled == provider)
            s_pInstalled = nullptr;
    }

private:
    static inline T* s_pInstalled = nullptr;
};
