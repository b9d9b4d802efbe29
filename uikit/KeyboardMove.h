#pragma once

#include "engine/CTextField.h"

class CSceneNode;

// Slides node up to y while a text field has the keyboard and back to where it was
// when the keyboard goes, eased out at that rate: the listener the login and creation
// screens and the chat bar give their fields.
CTextField::EventListener MakeKeyboardMove(CSceneNode* node, float y, float seconds, float easeRate = 2.0f);
