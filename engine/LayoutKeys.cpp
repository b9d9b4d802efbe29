/*
 * Names are turned into enum values by a linear, case-sensitive search of two tables, where the
 * position in the table gives the value. A new enum entry therefore needs its name at the same
 * place in the table.
 */
#include "engine/LayoutKeys.h"

#include <cstring>

namespace {

// In enum order.
constexpr const char* KIND_NAMES[] = { "Node", "Widget", "Panel", "Image", "Text", "BitmapText", "Button",
    "CheckBox", "TextField", "LoadingBar", "ScrollView", "ListView", "PageView" };

constexpr const char* ATTR_NAMES[] = { "name", "tag", "z", "x", "y", "w", "h", "ax", "ay", "sx", "sy",
    "rotation", "visible", "opacity", "color", "touch", "enabled", "bright", "sizeType", "percentW",
    "percentH", "posType", "percentX", "percentY", "layout", "marginLeft", "marginRight", "marginTop",
    "marginBottom", "autoSize", "text", "font", "fontSize", "textColor", "fontFile", "image", "title",
    "titleFont", "titleFontSize", "titleColor", "selected", "placeholder", "maxLength", "password", "percent",
    "direction", "stack", "innerW", "innerH", "margin" };

// These catch a missing or extra name, but not two names in the wrong order.
static_assert(sizeof(KIND_NAMES) / sizeof(KIND_NAMES[0]) == static_cast<int>(ELayoutKind::PageView));
static_assert(sizeof(ATTR_NAMES) / sizeof(ATTR_NAMES[0]) == LAYOUT_ATTR_COUNT);

} // namespace

ELayoutKind LayoutKindOf(const char* element)
{
    for (int i = 0; i < static_cast<int>(ELayoutKind::PageView); ++i)
        if (std::strcmp(KIND_NAMES[i], element) == 0)
            return static_cast<ELayoutKind>(i + 1);
    return ELayoutKind::Unknown;
}

bool LayoutAttrOf(const char* name, ELayoutAttr& attr)
{
    for (int i = 0; i < LAYOUT_ATTR_COUNT; ++i)
        if (std::strcmp(ATTR_NAMES[i], name) == 0) {
            attr = static_cast<ELayoutAttr>(i);
            return true;
        }
    // The caller's attr is left untouched.
    return false;
}
