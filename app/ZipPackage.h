#pragma once
// Unpacking one hot-update package into the storage folder.
#include <functional>
#include <string>

// Every entry is written into a staging folder beside the storage folder and moved into
// place only once all were written and closed, so a failed package (a broken archive, an
// entry name that would leave the folder, a full disk) leaves the storage folder as it
// was. progress is told the percent done after each entry. True once all is in place.
bool UnpackZipPackage(const std::string& zipPath, const std::string& storagePath,
    const std::function<void(int percent)>& progress);
