#pragma once
// The dialog that opens one gem socket of a piece of equipment: it shows the socket's
// number and price and asks the server to open it when the player has the money.
// Opened by the inlay panel; built once by the main screen, hidden until then.
#include "CommonFile/CReference.h"
#include "uikit/TScreenFrame.h"
#include "model/CPropEquipment.h"

#include <cstdint>

class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;
struct SOpenHoleData;

class OpenHolePanel : public TScreenFrame<OpenHolePanel>
{
public:
    OpenHolePanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // Opens the dialog for socket 0 to 4 of the piece.
    void ShowPropEquipment(CPropEquipment* equipment, uint8_t socket);
    // The socket's texts from its row of the socket table.
    void Refresh();

    void OnOK(CWidget* sender);
    void OnHide(CWidget* sender);

private:
    // Null when the table has no row for the socket: nothing to show or confirm.
    const SOpenHoleData* m_pRow = nullptr;
    uint8_t m_nSocket = 0;
    CTextLabel* m_pPrice = nullptr;
    CTextLabel* m_pNumber = nullptr;
    CWidget* m_pOK = nullptr;
    CReference<CPropEquipment> m_pEquipment;
};
