/*
 * Keeps the strings, text copies and class handles that stand for Java objects, each owned by a
 * map and handed out as a raw pointer. A call goes from FindClass to GetStaticMethodId to
 * CallStaticVoidMethod, which turns string handles into texts and passes them to CJavaRegistry.
 * One mutex guards the three maps and is not held while the registry is called. Reset frees the
 * objects, so earlier handles must not be used after it.
 */
#include "engine/CJavaEnv.h"

#include <cstring>

CJavaEnv& CJavaEnv::Inst()
{
    static CJavaEnv s_Inst;
    return s_Inst;
}

SJavaString* CJavaEnv::NewStringUtf(const char* utf8)
{
    auto s = std::make_unique<SJavaString>();
    // A null pointer makes an empty string.
    s->utf8 = utf8 ? utf8 : "";
    std::lock_guard<std::mutex> hold(m_Mutex);
    SJavaString* handle = s.get();
    m_Strings[handle] = std::move(s);
    return handle;
}

void CJavaEnv::DeleteLocalRef(SJavaString* s)
{
    std::lock_guard<std::mutex> hold(m_Mutex);
    m_Strings.erase(s);
}

// Each call makes its own copy and needs its own release. The copy outlives DeleteLocalRef on the
// string.
const char* CJavaEnv::GetStringUtfChars(SJavaString* s)
{
    std::lock_guard<std::mutex> hold(m_Mutex);
    auto it = m_Strings.find(s);
    if (it == m_Strings.end())
        return nullptr;
    const std::string& text = it->second->utf8;
    auto chars = std::make_unique<char[]>(text.size() + 1);
    // The extra byte carries the terminating NUL along.
    std::memcpy(chars.get(), text.c_str(), text.size() + 1);
    const char* handle = chars.get();
    m_Chars[handle] = std::move(chars);
    return handle;
}

void CJavaEnv::ReleaseStringUtfChars(SJavaString*, const char* chars)
{
    std::lock_guard<std::mutex> hold(m_Mutex);
    // Looked up by address only, so null or an unknown pointer changes nothing.
    m_Chars.erase(chars);
}

size_t CJavaEnv::GetOutstandingChars() const
{
    std::lock_guard<std::mutex> hold(m_Mutex);
    return m_Chars.size();
}

SJavaClass* CJavaEnv::FindClass(const char* name)
{
    if (!name || !CJavaRegistry::Inst().HasClass(name))
        return nullptr;
    std::lock_guard<std::mutex> hold(m_Mutex);
    // Made on first use and then reused, so the same name gives the same handle until Reset.
    std::unique_ptr<SJavaClass>& cls = m_Classes[name];
    if (!cls) {
        cls = std::make_unique<SJavaClass>();
        cls->name = name;
    }
    return cls.get();
}

const SJavaMethod* CJavaEnv::GetStaticMethodId(SJavaClass* cls, const char* name, const char* signature)
{
    if (!cls || !name || !signature)
        return nullptr;
    return CJavaRegistry::Inst().Find(cls->name, name, signature);
}

void CJavaEnv::CallStaticVoidMethod(
    SJavaClass* cls, const SJavaMethod* method, const std::vector<SJavaString*>& args)
{
    if (!cls || !method)
        return;
    std::vector<std::string> texts;
    {
        // The texts are copied under the lock, but the call is made after it, so a fake may use
        // this environment without a deadlock.
        std::lock_guard<std::mutex> hold(m_Mutex);
        for (SJavaString* s : args) {
            auto it = m_Strings.find(s);
            // A null or deleted handle becomes an empty text, which keeps the later arguments in
            // their positions.
            texts.push_back(it == m_Strings.end() ? std::string() : it->second->utf8);
        }
    }
    CJavaRegistry::Inst().Call(method, texts);
}

void CJavaEnv::Reset()
{
    std::lock_guard<std::mutex> hold(m_Mutex);
    m_Strings.clear();
    m_Chars.clear();
    m_Classes.clear();
}
