#pragma once
// Which of a loader's files it reads. A tool that checks one file at a time passes a
// filter that takes only that file: the others load empty, as if absent, neither opened
// nor logged, where opening every other file for each check would cost most of the
// time. An empty filter takes every file.
#include <functional>
#include <string>

class CTabFile;
class TiXmlDocument;

using FileFilter = std::function<bool(const std::string& path)>;

// The file's table or document as CTabFile::Load and LoadXmlFile read it, or an empty
// one (and false) for a file the filter leaves out.
bool LoadFilteredTable(CTabFile& tab, const std::string& path, const FileFilter& reads);
bool LoadFilteredXml(TiXmlDocument& doc, const char* path, const FileFilter& reads);
