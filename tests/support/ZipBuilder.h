#pragma once
// Builds zip archives in memory for the tests, with minizip's writer.
#include "support/TempDir.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include <zip.h>

struct SZipEntry
{
    std::string Name; // a name ending in '/' is a folder entry
    std::string Data;
};

// Entries are stored uncompressed, so a test can find and alter their bytes, unless
// deflated.
inline std::string BuildZip(const std::vector<SZipEntry>& entries, bool deflate = false)
{
    CTempDir dir;
    std::string path = dir.Path() + "build.zip";
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        throw std::runtime_error("zipOpen failed");
    for (const auto& entry : entries) {
        zip_fileinfo info {};
        if (zipOpenNewFileInZip(zip, entry.Name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                deflate ? Z_DEFLATED : 0, deflate ? Z_BEST_COMPRESSION : 0)
                != ZIP_OK
            || zipWriteInFileInZip(zip, entry.Data.data(), static_cast<unsigned>(entry.Data.size())) != ZIP_OK
            || zipCloseFileInZip(zip) != ZIP_OK)
            throw std::runtime_error("zip entry failed: " + entry.Name);
    }
    if (zipClose(zip, nullptr) != ZIP_OK)
        throw std::runtime_error("zipClose failed");
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
