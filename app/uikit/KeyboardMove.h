#pragma once

#include "engine/CTextField.h"

class CSceneNode;

// Slides node up to y while a text field has the keyboard and back to where it was
// when the keyboard goes: the listener the login and creation screens give their fields.
CTextField::EventListener MakeKeyboardMove(CSceneNode* node, float y, float seconds);
