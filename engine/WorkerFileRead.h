#pragma once
// The read step of the engine's loaders: the file is read on the load worker when
// there is a context (ToAsync before, ToSync after, also when the read fails), so
// the loader always continues on the main thread; with a null context it is read
// on the calling thread. The path is an asset name (CFileUtils::ReadAsset).
#include <string>
#include <vector>

class ILoadContext;

bool ReadFileOnWorker(const std::string& path, std::vector<unsigned char>& out, ILoadContext* ctx);
