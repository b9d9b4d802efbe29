#pragma once
// A node shown or hidden; nothing for a missing node, or for no widget at path below
// root (a strict lookup, so a layout without it is reported).
class CSceneNode;

void SetShown(CSceneNode* node, bool shown);
void SetShown(CSceneNode* root, const char* path, bool shown);
