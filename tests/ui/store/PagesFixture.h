#pragma once
// The screen fixture for the store, welfare and activity screens: a recording main
// screen takes their full-screen pages, and every item the sample templates name has a
// picture, so their item icons are drawn and can be clicked.
#include "support/RecordingMainScreen.h"
#include "support/ScreenFixture.h"
#include "ui/store/ItemPictures.h"

#include <memory>

class PagesFixture : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        AddItemPictures();
        m_pMain = std::make_unique<CRecordingMainScreen>(m_Scene.Get());
    }

    void TearDown() override
    {
        m_pMain.reset();
        ScreenFixture::TearDown();
    }

    // The page the recording main screen shows full screen now.
    CUIFrame* FullScreenPage() const { return m_pMain->GetCurPage(); }

    std::unique_ptr<CRecordingMainScreen> m_pMain;
};
