/*
 * Puts the caller's filter in front of the table and XML loaders, so a refused path never reaches
 * them.
 */
#include "CommonFile/FileFilter.h"

#include "CommonFile/CTabFile.h"
#include "CommonFile/XmlFile.h"

bool LoadFilteredTable(CTabFile& tab, const std::string& path, const FileFilter& reads)
{
    // An empty std::function throws when called, hence the test before the call.
    if (reads && !reads(path)) {
        tab = CTabFile();
        return false;
    }
    return tab.Load(path.c_str());
}

bool LoadFilteredXml(TiXmlDocument& doc, const char* path, const FileFilter& reads)
{
    if (reads && !reads(path)) {
        doc.Clear();
        return false;
    }
    return LoadXmlFile(doc, path);
}
