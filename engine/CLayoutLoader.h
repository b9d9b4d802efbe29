#pragma once
// Layout files: the screens' and effects' widget trees. They keep the names the
// screens load them by (".csb" included) under the asset roots, but hold our own
// XML, read with TinyXML:
//
//   <Layout>
//     <SpriteSheet file="ui/common.xml"/>     any number, loaded before the nodes
//     <Timeline frames="90"/>                 optional; frames at 60 per second
//     <Panel name="Root" w="640" h="1136">    exactly one root node element
//       <Button name="Button_1" tag="3" x="320" y="80" w="120" h="48" title="OK"/>
//       ...
//     </Panel>
//   </Layout>
//
// Node elements, by kind: Node, Widget, Panel, Image, Text, BitmapText, Button,
// CheckBox, TextField, LoadingBar, ScrollView, ListView, PageView. Any other element
// is logged and skipped with its subtree. Children are added in file order.
//
// Attributes of every node (all optional):
//   name, tag (default -1), z (local z, default 0), x, y, w, h (content size),
//   ax, ay (anchor, default 0, 0), sx, sy (scale, default 1), rotation (degrees,
//   clockwise), visible (true/false), opacity (0-255), color ("r,g,b").
// Widgets also take:
//   touch, enabled, bright (true/false); sizeType="percent" with percentW, percentH;
//   posType="percent" with percentX, percentY; layout="true" (the "__ui_layout"
//   component) with marginLeft, marginRight, marginTop, marginBottom (a margin
//   alone switches the component on); autoSize (the size follows the content;
//   default true for Text and BitmapText, false elsewhere).
// By kind:
//   Text        text, font, fontSize, textColor ("r,g,b" or "r,g,b,a")
//   BitmapText  text, fontFile, fontSize (glyph height)
//   Image       image (a sprite frame of a listed sheet, else a texture file)
//   Button      title, titleFont, titleFontSize, titleColor
//   CheckBox    selected
//   TextField   text, placeholder, maxLength (switches the limit on), password
//   LoadingBar  percent
//   ScrollView  direction (vertical, horizontal, both), stack (vertical,
//               horizontal: children stacked in order), innerW, innerH
//   ListView    direction as above (vertical or horizontal), margin
//   PageView    its Panel children are the pages
//
// Outside input: numbers that do not parse or are not finite take the default,
// sizes are at least 0, font sizes are kept to [1, 200], texts are capped, and a
// file nested deeper than MAX_DEPTH or with more than MAX_NODES nodes is refused.
#include <cstddef>
#include <string>

class CSceneNode;
class ILoadContext;
class CLayoutTemplate;

class CLayoutLoader
{
public:
    static constexpr int MAX_DEPTH = 64;
    static constexpr size_t MAX_NODES = 20000;
    static constexpr size_t MAX_SHEETS = 64;
    static constexpr size_t MAX_TEXT_BYTES = 16384;
    static constexpr float MAX_FONT_SIZE = 200.0f;
    static constexpr int MAX_TIMELINE_FRAMES = 60 * 60 * 10;
    // The XML nesting a file may have: the document element and the root node
    // add two levels to the node nesting.
    static constexpr int MAX_XML_DEPTH = MAX_DEPTH + 2;

    // Reads and parses the file after ctx->ToAsync() and builds the nodes after
    // ctx->ToSync(); a null ctx does both on the calling thread. The file is parsed
    // only when its bytes differ from the ones last parsed for the path, and not even
    // read while no install changed the assets since it was (CLayoutCache). The tree
    // is nobody's yet (count 0); null, with a log line, when the file is missing or
    // not a layout.
    static CSceneNode* Load(const std::string& path, ILoadContext* ctx);
    // Load's read and parse without the build, for a layout that will be loaded
    // later: any thread. False when the file cannot be read (logged) or is no layout.
    static bool Preparse(const std::string& path);
    // Preparse for every layout file below the asset roots (named ".csb", or without
    // an extension); returns how many are parsed now or were already. Any thread.
    static size_t PreparseAll();
    // A layout already in memory: the sheets and nodes, with ctx.
    static CSceneNode* LoadFromBytes(
        const char* data, size_t size, const std::string& name, ILoadContext* ctx);
    // A layout already parsed (an effect keeps its own, CFxManager): the sheets and
    // nodes, with ctx; name is for the log.
    static CSceneNode* Instantiate(const CLayoutTemplate& layout, const std::string& name, ILoadContext* ctx);
    // The layout's timeline length in frames (0 without a timeline); false when
    // the text is not a layout.
    static bool ReadTimelineFrames(const char* data, size_t size, const std::string& name, int& frames);
};
