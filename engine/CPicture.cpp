/*
 * Looks an image up by name and keeps a reference to its texture.
 */
#include "engine/CPicture.h"

#include "engine/CSpriteFrameCache.h"
#include "engine/CTextureCache.h"

bool CPicture::SetImage(const std::string& name)
{
    m_Image = name;
    if (const SSpriteFrame* frame = CSpriteFrameCache::Inst().Find(name)) {
        m_Texture = frame->texture;
        // The frame's size is taken only while the widget has none, so a size set earlier stands.
        if (GetContentSize() == SSize())
            SetContentSize(frame->size);
        return true;
    }
    // If this yields null, the previous texture is gone as well.
    m_Texture = TRetained<CTexture>(CTextureCache::Inst().Add(name, GetLoadContext()));
    return static_cast<bool>(m_Texture);
}
