#pragma once
// A label showing a number in plain decimal; nothing for a missing label, or for no
// label at path below root (a strict lookup, so a layout without it is reported).
class CSceneNode;
class CTextLabel;

void SetLabelNumber(CTextLabel* label, long long value);
void SetLabelNumber(CSceneNode* root, const char* path, long long value);
