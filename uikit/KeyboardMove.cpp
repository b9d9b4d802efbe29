/*
 * Makes a listener that starts an eased vertical move on each attach or detach event. The height
 * to return to is read once, when the listener is made, so make it while the node is at rest.
 */
#include "uikit/KeyboardMove.h"

#include "engine/CEaseOutAction.h"
#include "engine/CMoveToAction.h"
#include "engine/CSceneNode.h"

#include <memory>

namespace {

void MoveTo(CSceneNode* node, float y, float seconds, float easeRate)
{
    // Stops a slide still under way, which would compete for the position; the node's other
    // actions end too.
    node->StopAllActions();
    node->RunAction(std::make_unique<CEaseOutAction>(
        std::make_unique<CMoveToAction>(seconds, SPoint { node->GetPositionX(), y }), easeRate));
}

} // namespace

CTextField::EventListener MakeKeyboardMove(CSceneNode* node, float y, float seconds, float easeRate)
{
    // The node outlives its screen's fields: both belong to the same screen tree.
    const float restY = node->GetPositionY();
    return [node, y, restY, seconds, easeRate](CTextField*, ETextFieldEvent event) {
        if (event == ETextFieldEvent::AttachKeyboard)
            MoveTo(node, y, seconds, easeRate);
        else if (event == ETextFieldEvent::DetachKeyboard)
            MoveTo(node, restY, seconds, easeRate);
    };
}
