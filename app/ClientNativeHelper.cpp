#include "app/ClientNativeHelper.h"

#include "app/CLoginPanel.h"
#include "engine/CFrameDriver.h"

void ClientNativeHelper::OnLoginSuccess(const char* first, const char* second, unsigned short supplier)
{
    if (CLoginPanel* panel = CLoginPanel::Inst())
        panel->OnSdkLogin(first, second, supplier);
}

void ClientNativeHelper::ExitGame()
{
    CFrameDriver::Inst().End();
}
