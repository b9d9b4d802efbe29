#pragma once

#include "uikit/TScreenFrame.h"
#include "model/PlayerSetting.h"

class CSceneNode;
class CWidget;

// The settings page: the program-wide sound switch, switching account, and the
// idle-play options (sell dropped equipment of a quality at once). Built once by the
// main screen; Inst() is null before that.
class COptionPage : public TScreenFrame<COptionPage>
{
public:
    static constexpr int QUALITIES = 5;

    COptionPage(ILoadContext* ctx, CSceneNode* parent);
    ~COptionPage() override;

    void OnCreated() override;
    void OnShowOptionPage();
    void ReadVoiceSet();
    void WriteVoiceSet();
    void ReadSetting();
    void WriteSetting(PlayerSetting& setting);

    void OnClose(CWidget* sender);
    void SwitchAccount(CWidget* sender);
    void GuajiOption(CWidget* sender);
    void GMoption(CWidget* sender);
    void VoiceSwitch(CWidget* sender);
    void OnGuajiNodeClose(CWidget* sender);

    PlayerSetting m_setting;
    // The program's sound-off flag: click sounds and music are off.
    bool m_bVoiceOff = false;

private:
    void OnBuilt() override;

    CWidget* m_pGuajiNode = nullptr;
};
