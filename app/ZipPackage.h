#pragma once
// Unpacking one hot-update package into the storage folder, all or nothing.
#include "app/UpdateLimits.h"

#include <functional>
#include <string>

// The places inside the storage folder that an unpacking uses for itself; no entry of a
// package may name them (nor them with ".tmp" added).
constexpr const char* ZIP_STAGING_FOLDER = ".update-staging";
constexpr const char* ZIP_BACKUP_FOLDER = ".update-backup";
// The list of the moves into place (UpdateJournal.h), and the same list once they were
// all done.
constexpr const char* ZIP_MOVES_FILE = ".update-moves";
constexpr const char* ZIP_MOVED_FILE = ".update-moved";

// Every entry is written into a staging folder inside the storage folder, within the
// limits' sizes and ratio. Once all were written and closed, every destination is checked
// (no file where a folder must go, no folder where a file must go), the list of what the
// moves will do (folders made, files replaced, files added) is put on disk, and only then
// is each moved into place, the files it replaces kept aside until the end: a failure at
// any step, a move included, undoes every move, last first. Once all moved, that is
// recorded before what was set aside goes. So a failed package (a broken archive, an
// entry name that would leave the folder, a size past a limit, a full disk) leaves the
// storage folder as it was, and a run killed at any moment leaves it for
// RecoverUnfinishedPackage to make all old or all new. progress is told the percent done
// after each entry. True once all is in place. Once files were moved, the engine's file
// access is told that the assets changed, so that caches read them again.
bool UnpackZipPackage(const std::string& zipPath, const std::string& storagePath, const SUpdateLimits& limits,
    const std::function<void(int percent)>& progress);

// What a run killed while unpacking left in the storage folder: a package whose moves were
// all done is finished, one cut short while moving is undone whole, and a staging folder
// is removed.
void RecoverUnfinishedPackage(const std::string& storagePath);
