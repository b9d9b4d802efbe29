#pragma once
// Whether a data file found through the asset roots holds anything its reader takes: an
// XML file with a root element, or a table with at least one row. For targets whose
// accepting path is the loading of such a file.
#include "CommonFile/CTabFile.h"
#include "CommonFile/XmlFile.h"

#include <string>

inline bool HoldsData(const std::string& name)
{
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0) {
        TiXmlDocument doc;
        return LoadXmlFile(doc, name.c_str());
    }
    CTabFile tab;
    tab.Load(name.c_str());
    return tab.GetRowCount() > 0;
}
