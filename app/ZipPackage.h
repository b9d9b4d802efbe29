#pragma once
// Unpacking one hot-update package into the storage folder, all or nothing.
#include "app/UpdateLimits.h"

#include <functional>
#include <string>

// The folders inside the storage folder that an unpacking uses for itself; no entry of a
// package may name them.
constexpr const char* ZIP_STAGING_FOLDER = ".update-staging";
constexpr const char* ZIP_BACKUP_FOLDER = ".update-backup";

// Every entry is written into a staging folder inside the storage folder, within the
// limits' sizes and ratio. Once all were written and closed, every destination is checked
// (no file where a folder must go, no folder where a file must go), and only then moved
// into place, the files it replaces kept aside until the end: a failure at any step,
// a move included, puts back what was moved. So a failed package (a broken archive, an
// entry name that would leave the folder, a size past a limit, a full disk) leaves the
// storage folder as it was. progress is told the percent done after each entry. True
// once all is in place. Once files were moved, the engine's file access is told that
// the assets changed, so that caches read them again.
bool UnpackZipPackage(const std::string& zipPath, const std::string& storagePath, const SUpdateLimits& limits,
    const std::function<void(int percent)>& progress);

// Removes what a run killed while unpacking left in the storage folder.
void RemoveZipLeftovers(const std::string& storagePath);
