#pragma once
// The element and attribute names of layout files (CLayoutLoader.h), turned into
// small numbers once when a file is parsed, so that building nodes from a parsed
// layout compares numbers, never names.
#include <cstdint>

enum class ELayoutKind : uint8_t
{
    Unknown, // logged and skipped with its subtree when built
    Node,
    Widget,
    Panel,
    Image,
    Text,
    BitmapText,
    Button,
    CheckBox,
    TextField,
    LoadingBar,
    ScrollView,
    ListView,
    PageView,
};

enum class ELayoutAttr : uint8_t
{
    Name,
    Tag,
    Z,
    X,
    Y,
    W,
    H,
    Ax,
    Ay,
    Sx,
    Sy,
    Rotation,
    Visible,
    Opacity,
    Color,
    Touch,
    Enabled,
    Bright,
    SizeType,
    PercentW,
    PercentH,
    PosType,
    PercentX,
    PercentY,
    Layout,
    MarginLeft,
    MarginRight,
    MarginTop,
    MarginBottom,
    AutoSize,
    Text,
    Font,
    FontSize,
    TextColor,
    FontFile,
    Image,
    Title,
    TitleFont,
    TitleFontSize,
    TitleColor,
    Selected,
    Placeholder,
    MaxLength,
    Password,
    Percent,
    Direction,
    Stack,
    InnerW,
    InnerH,
    Margin,
    Count // not an attribute: the number of them
};

constexpr int LAYOUT_ATTR_COUNT = static_cast<int>(ELayoutAttr::Count);

// Unknown for an element name that is no node kind.
ELayoutKind LayoutKindOf(const char* element);
// False for an attribute name no node reads (it is then ignored, as before).
bool LayoutAttrOf(const char* name, ELayoutAttr& attr);
