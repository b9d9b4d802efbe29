#pragma once

// What the Java bridge's exports do, on the main thread.
class ClientNativeHelper
{
public:
    // The SDK's result goes to the login panel; dropped while there is none.
    static void OnLoginSuccess(const char* first, const char* second, unsigned short supplier);
    // Ends the frame driver, which ends the application.
    static void ExitGame();
};
