// The settings store's file is outside data (anything may have written it). Whatever its
// bytes, reading must neither crash nor read out of bounds, and what was read must come
// back unchanged through a flush and a fresh read: the written form is a fixed point.
// The store is emptied after each input.
#include "engine/CFileUtils.h"
#include "engine/CLogger.h"
#include "engine/CSettingsStore.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/InputLog.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string ReadFile(const std::string& path)
{
    std::string text;
    CFileUtils::Inst().ReadText(path, text);
    return text;
}

// Flushes what the store holds and gives the file's text.
std::string Flushed(const CTempDir& dir)
{
    CSettingsStore::Inst().Flush();
    CSettingsStore::Inst().WriteNow();
    return ReadFile(dir.Path() + CSettingsStore::FILE_NAME);
}

// Empties the store, puts text in dir as its file and makes the store read it.
void LoadFrom(const CTempDir& dir, const std::string& text)
{
    CFileUtils::Inst().SetWritablePath(dir.Path());
    CSettingsStore::Inst().Reset();
    dir.Write(CSettingsStore::FILE_NAME, text);
    volatile bool probe = CSettingsStore::Inst().HasKey("isExit");
    (void)probe;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    static const CTempDir s_First(CTempDir::InMemory());
    static const CTempDir s_Second(CTempDir::InMemory());
    static const bool s_Quiet = [] {
        CLogger::Inst().SetEcho(false);
        return true;
    }();
    (void)s_Quiet;

    LoadFrom(s_First, std::string(reinterpret_cast<const char*>(data), size));
    // Typed reads of the stored keys the client uses, in every type.
    CSettingsStore& store = CSettingsStore::Inst();
    for (const char* key : { "isExit", "GameVersion", "Voice", "maxEmailID", "localVersion", "ServerPort" }) {
        volatile bool b = store.GetBool(key, false);
        volatile int i = store.GetInt(key, 0);
        volatile float f = store.GetFloat(key, 0.0f);
        volatile double d = store.GetDouble(key, 0.0);
        (void)b;
        (void)i;
        (void)f;
        (void)d;
    }
    const std::string once = Flushed(s_First);
    if (!once.empty())
        FuzzAccepted();
    LoadFrom(s_Second, once);
    if (Flushed(s_Second) != once) {
        std::fprintf(stderr, "settings_file: a flushed file reads back differently\n");
        std::abort();
    }
    CSettingsStore::Inst().Reset();
    return 0;
}
