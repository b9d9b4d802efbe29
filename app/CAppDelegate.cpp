#include "app/CAppDelegate.h"

#include "app/CGameClient.h"
#include "app/HelloWorld.h"
#include "uikit/CLoadManager.h"
#include "engine/CFrameDriver.h"
#include "engine/CSettingsStore.h"

namespace {

constexpr float WINDOW_WIDTH = 320.0f;
constexpr float WINDOW_HEIGHT = 568.0f;

} // namespace

bool CAppDelegate::ApplicationDidFinishLaunching()
{
    CFrameDriver& driver = CFrameDriver::Inst();
    driver.SetSurfaceAttributes(CFrameDriver::SSurfaceAttributes());
    if (!driver.HasView())
        driver.SetView({ WINDOW_WIDTH, WINDOW_HEIGHT });
    // The design area of 640 x 1136 is shown whole: the game sees the design size.
    driver.SetFrameInterval(1.0f / 60.0f);
    driver.RunScene(HelloWorld::scene());
    return true;
}

void CAppDelegate::ApplicationDidEnterBackground()
{
    CFrameDriver::Inst().StopDrawing();
    HelloWorld::Inst()->OnEnterBackground();
    // No frames run in the background, and the system may end the process there.
    CSettingsStore::Inst().WriteNow();
}

void CAppDelegate::ApplicationWillEnterForeground()
{
    CFrameDriver::Inst().StartDrawing();
    HelloWorld::Inst()->OnEnterForeground();
}

void CAppDelegate::ApplicationWillTerminate()
{
    CGameClient::Inst()->Stop();
    CLoadManager::Inst()->Shutdown();
    HelloWorld::Shutdown();
    CFrameDriver::Inst().Reset();
    CSettingsStore::Inst().WriteNow();
}
