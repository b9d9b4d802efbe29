#include "app/ClientNativeHelper.h"

#include "app/CLoginPanel.h"
#include "engine/CFrameDriver.h"
#include "engine/CLogger.h"

void ClientNativeHelper::OnLoginSuccess(const char* first, const char* second, unsigned short supplier)
{
    CLoginPanel* panel = CLoginPanel::Inst();
    if (!panel) {
        // The texts are the SDK's credentials: the line says only that they went.
        CLogger::Inst().Print("SDK login result of supplier %u dropped: no login panel", supplier);
        return;
    }
    panel->OnSdkLogin(first, second, supplier);
}

void ClientNativeHelper::ExitGame()
{
    CFrameDriver::Inst().End();
}
