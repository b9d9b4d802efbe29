#pragma once
// A label showing a text; nothing for a missing label, or for no label at path below
// root (a strict lookup, so a layout without it is reported).
#include <string>

class CSceneNode;
class CTextLabel;

void SetLabelText(CTextLabel* label, const std::string& text);
void SetLabelText(CSceneNode* root, const char* path, const std::string& text);
