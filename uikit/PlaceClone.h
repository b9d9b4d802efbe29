#pragma once
// A picture taken from a layout file and shown alone in a holder, at the holder's
// anchor point; what the holder showed before goes. Returns the layout's template
// clone, or null (the holder emptied, with a log line) when the holder or the layout
// is missing.
class CWidget;
class ILoadContext;

CWidget* PlaceClone(CWidget* holder, const char* layout, ILoadContext* ctx);
