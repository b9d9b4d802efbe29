#pragma once
// An image widget (also the plain "Image_x" containers of the layouts). Its image
// is a sprite frame of a loaded sheet or, failing that, a texture file loaded
// through the texture cache with the node's recorded load context.
#include "engine/CTexture.h"
#include "engine/CWidget.h"
#include "engine/TRetained.h"

#include <string>

class CPicture : public CWidget, public TLiveCount<CPicture>
{
public:
    CPicture() = default;

    // False when neither a frame nor a readable file has that name.
    bool SetImage(const std::string& name);
    CTexture* GetTexture() const { return m_Texture.Get(); }

protected:
    CSceneNode* CloneSelf() const override { return new CPicture(*this); }

private:
    std::string m_Image;
    TRetained<CTexture> m_Texture;
};
