#pragma once
// The chat target chooser over the main screen: the persons tab (players who wrote
// privately, then the friends) and the world tab (players who wrote in the world
// channel), each a grid of profession heads. A tap picks the private chat partner.
// Built once by the main screen; its lists and rows live for the process.
#include "uikit/TScreenFrame.h"
#include "engine/CCheckBox.h"
#include "protocol/SPlayerInfoData.h"

#include <cstddef>
#include <vector>

class ChatObject;
class CSceneNode;
class CScrollView;
class CWidget;
class ILoadContext;

class InformationBox : public TScreenFrame<InformationBox>
{
public:
    // More senders than this are held: the oldest goes before the next is added.
    static constexpr size_t MAX_SENDERS = 30;
    static constexpr float CELL_WIDTH = 106.0f;
    static constexpr float CELL_HEIGHT = 130.0f;
    // A row's anchor from its cell's left and top edges.
    static constexpr float ROW_X = 53.0f;
    static constexpr float ROW_Y = 50.0f;

    InformationBox(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    // Asks the server for the friends and shows the dialog on the tab last chosen.
    void Show();
    void AddPrivateObject(const SPlayerInfoData& player);
    void AddWorldItem(const SPlayerInfoData& player);
    // The persons tab from the private partners and then the friends; a row made now
    // for the player markID gets the new-message effect.
    void RefreshPerson(const std::vector<SPlayerInfoData>& friends, unsigned int markID);
    void RefreshWorld();
    void OnPersonShow(CCheckBox* sender, ECheckBoxEvent event);
    void OnWorldShow(CCheckBox* sender, ECheckBoxEvent event);
    void OnHide(CWidget* sender);

    const std::vector<SPlayerInfoData>& GetWorldItems() const { return m_vecWorld; }
    const std::vector<ChatObject*>& GetPersonRows() const { return m_vecPersonRows; }
    const std::vector<ChatObject*>& GetWorldRows() const { return m_vecWorldRows; }
    CScrollView* GetPersonView() const { return m_pPersonView; }

private:
    static void Add(std::vector<SPlayerInfoData>& list, const SPlayerInfoData& player);
    // Fills the rows of a view with the entries in grid order; rows are made only when
    // more are needed and kept, and the rows not needed are hidden.
    static void Fill(std::vector<ChatObject*>& rows, CScrollView* view,
        const std::vector<const SPlayerInfoData*>& entries, unsigned int markID, bool mark);
    void ShowTab(bool persons);

    // Each owned by its row widget.
    std::vector<ChatObject*> m_vecPersonRows;
    std::vector<ChatObject*> m_vecWorldRows;
    std::vector<SPlayerInfoData> m_vecWorld;
    std::vector<SPlayerInfoData> m_vecPrivate;
    CScrollView* m_pPersonView = nullptr;
    CScrollView* m_pWorldView = nullptr;
    CCheckBox* m_pPersonTab = nullptr;
    CCheckBox* m_pWorldTab = nullptr;
};
