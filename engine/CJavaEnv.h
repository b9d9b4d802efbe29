#pragma once
// A small environment in the shape the native side of a Java bridge uses: Java
// strings made from and read back as UTF-8, and static methods found by class,
// name and signature and called (through CJavaRegistry's fakes). Our own types,
// not a JDK header. Thread-safe: the Java side calls the exports from its own
// threads.
#include "engine/CJavaRegistry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A Java string handle; its text is UTF-8.
struct SJavaString
{
    std::string utf8;
};

// A Java class handle.
struct SJavaClass
{
    std::string name;
};

class CJavaEnv
{
public:
    static CJavaEnv& Inst();

    // Strings live until DeleteLocalRef (or Reset).
    SJavaString* NewStringUtf(const char* utf8);
    void DeleteLocalRef(SJavaString* s);
    // A copy of the text, valid until ReleaseStringUtfChars; null for a null string.
    const char* GetStringUtfChars(SJavaString* s);
    void ReleaseStringUtfChars(SJavaString* s, const char* chars);
    // Texts handed out and not released yet; a leak test expects 0.
    size_t GetOutstandingChars() const;

    // Null when the Java side offers nothing under that class.
    SJavaClass* FindClass(const char* name);
    const SJavaMethod* GetStaticMethodId(SJavaClass* cls, const char* name, const char* signature);
    void CallStaticVoidMethod(
        SJavaClass* cls, const SJavaMethod* method, const std::vector<SJavaString*>& args);

    // For tests: forgets every string, text and class.
    void Reset();

private:
    CJavaEnv() = default;

    mutable std::mutex m_Mutex;
    std::map<SJavaString*, std::unique_ptr<SJavaString>> m_Strings;
    std::map<const char*, std::unique_ptr<char[]>> m_Chars;
    std::map<std::string, std::unique_ptr<SJavaClass>> m_Classes;
};
