#pragma once
// Strict mode for screen tests: when on, every child lookup by name, tag or
// position (the "first child" of a template) that finds nothing is logged and kept, so a test can show which
// widgets a layout file lacks instead of crashing later on a null widget. Main thread only.
#include <string>
#include <vector>

class CLookupReport
{
public:
    static CLookupReport& Inst();

    void SetStrict(bool strict) { m_bStrict = strict; }
    bool IsStrict() const { return m_bStrict; }
    // Each miss as "<parent name>/<name>", "<parent name>/#<tag>" or
    // "<parent name>/[<index>]".
    const std::vector<std::string>& Misses() const { return m_Misses; }
    void Clear() { m_Misses.clear(); }

    void Record(const std::string& parent, const std::string& what);

private:
    CLookupReport() = default;

    bool m_bStrict = false;
    std::vector<std::string> m_Misses;
};
