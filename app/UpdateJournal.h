#pragma once
// What moving an unpacked package into the storage folder will do, put on disk before
// the first move. A run killed at any moment of the moves leaves it behind, so the next
// start knows every path the package touches: it undoes them all, or, once the moves
// were all done and that was recorded, finishes the package.
#include <string>
#include <vector>

struct SPackageMove
{
    enum EKind : char
    {
        CREATED_FOLDER = 'F',
        REPLACED = 'R',
        ADDED = 'A',
    };
    EKind Kind;
    // Relative to the storage folder.
    std::string Path;
};

// Written aside, synced, renamed into place and its folder synced: the file is whole or
// absent whenever the run ends.
bool WritePackageMoves(const std::string& file, const std::vector<SPackageMove>& moves);
// False for a missing file or one that is not a whole list of moves.
bool ReadPackageMoves(const std::string& file, std::vector<SPackageMove>& moves);

// A rename lasts only once its folder is on disk; everything written to the folder's
// file system, for the staged files before the list names them.
bool SyncFolder(const std::string& folder);
bool SyncFileSystemOf(const std::string& folder);
