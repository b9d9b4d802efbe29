#pragma once
// A layout file parsed once (CLayoutLoader.h describes the format): its sprite
// sheets and its node tree, with element and attribute names already turned into
// keys (LayoutKeys.h). Immutable once parsed, so every build of the file reads the
// same tree; the loader instantiates nodes from it.
#include "engine/LayoutKeys.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CLayoutTemplate
{
public:
    struct SNode
    {
        ELayoutKind kind = ELayoutKind::Unknown;
        // The element name of an unknown kind, for its log line.
        std::string element;
        // An attribute's text, and the numbers it reads as, worked out once.
        struct SValue
        {
            std::string text;
            bool isFloat = false;
            bool isInt = false;
            float asFloat = 0.0f;
            int asInt = 0;
        };

        // The attribute's text, or null when the element does not have it.
        const char* Get(ELayoutAttr attr) const
        {
            const SValue* value = Find(attr);
            return value ? value->text.c_str() : nullptr;
        }
        const SValue* Find(ELayoutAttr attr) const
        {
            const uint8_t slot = slots[static_cast<size_t>(attr)];
            return slot == NO_SLOT ? nullptr : &values[slot];
        }
        bool Has(ELayoutAttr attr) const { return slots[static_cast<size_t>(attr)] != NO_SLOT; }

        static constexpr uint8_t NO_SLOT = 0xFF;
        std::array<uint8_t, LAYOUT_ATTR_COUNT> slots;
        std::vector<SValue> values;
        // Unknown kinds keep none: their subtree is skipped.
        std::vector<SNode> children;
    };

    // Null, logged, when the text is no XML or its document element is not
    // "Layout".
    static std::shared_ptr<const CLayoutTemplate> Parse(const char* data, size_t size, const std::string& name);

    // The sheets' files in file order, at most CLayoutLoader::MAX_SHEETS, empty
    // names left out.
    const std::vector<std::string>& GetSheets() const { return m_Sheets; }
    // The root node element; null when the file has none.
    const SNode* GetRoot() const { return m_bHasRoot ? &m_Root : nullptr; }
    // True when the tree is nested deeper than MAX_DEPTH or has more than
    // MAX_NODES nodes: the file is refused when built.
    bool IsRefused() const { return m_bRefused; }
    // Bytes the parsed form takes, about: what a cache counts.
    size_t GetFootprint() const { return m_nFootprint; }

private:
    CLayoutTemplate() = default;

    std::vector<std::string> m_Sheets;
    SNode m_Root;
    bool m_bHasRoot = false;
    bool m_bRefused = false;
    size_t m_nFootprint = 0;
};
