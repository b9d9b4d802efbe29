#include "app/ZipEntryName.h"

bool IsSafeZipEntryName(const std::string& name)
{
    if (name.empty() || name.find('\0') != std::string::npos)
        return false;
    // A folder entry ends in exactly one '/'; it is not an empty component.
    size_t end = name.back() == '/' ? name.size() - 1 : name.size();
    size_t start = 0;
    for (;;) {
        size_t sep = name.find_first_of("/\\", start);
        if (sep == std::string::npos || sep > end)
            sep = end;
        if (sep == start)
            return false; // leading separator, "//" or a lone "/"
        if (name.compare(start, sep - start, "..") == 0)
            return false;
        if (sep == end)
            return true;
        start = sep + 1;
    }
}
