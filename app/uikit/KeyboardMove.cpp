/*
 * Builds a text field listener that slides a node to a given height when the keyboard attaches and
 * back when it detaches.
 */
#include "app/uikit/KeyboardMove.h"

#include "engine/CEaseOutAction.h"
#include "engine/CMoveToAction.h"
#include "engine/CSceneNode.h"

#include <memory>

namespace {

constexpr float EASE_RATE = 2.0f;

void MoveTo(CSceneNode* node, float y, float seconds)
{
    // Ends a slide still under way, so two moves never pull at the node together; it also stops
    // the node's other actions.
    node->StopAllActions();
    node->RunAction(std::make_unique<CEaseOutAction>(
        std::make_unique<CMoveToAction>(seconds, SPoint { node->GetPositionX(), y }), EASE_RATE));
}

} // namespace

CTextField::EventListener MakeKeyboardMove(CSceneNode* node, float y, float seconds)
{
    // The node outlives its screen's fields: both belong to the same screen tree.
    const float restY = node->GetPositionY();
    return [node, y, restY, seconds](CTextField*, ETextFieldEvent event) {
        if (event == ETextFieldEvent::AttachKeyboard)
            MoveTo(node, y, seconds);
        else if (event == ETextFieldEvent::DetachKeyboard)
            MoveTo(node, restY, seconds);
    };
}
