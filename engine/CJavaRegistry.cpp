/*
 * Stores fake methods in a map under class, name and signature, and records the calls made to
 * them. Find hands out a pointer into the map, and Call takes that pointer back, logs the
 * arguments and runs the body. One mutex guards the map; it is released before a body runs.
 */
#include "engine/CJavaRegistry.h"

CJavaRegistry& CJavaRegistry::Inst()
{
    static CJavaRegistry s_Inst;
    return s_Inst;
}

void CJavaRegistry::RegisterStaticMethod(const std::string& className, const std::string& name,
    const std::string& signature, std::function<void(const std::vector<std::string>&)> body)
{
    std::lock_guard<std::mutex> hold(m_Mutex);
    // A map entry keeps its address, so a pointer from an earlier Find now shows the new method.
    SJavaMethod& m = m_Methods[Key(className, name, signature)];
    // Resets the record, so the call count and the logged arguments start again from nothing.
    m = SJavaMethod();
    m.className = className;
    m.name = name;
    m.signature = signature;
    m.body = std::move(body);
}

bool CJavaRegistry::HasClass(const std::string& className) const
{
    std::lock_guard<std::mutex> hold(m_Mutex);
    // There is no separate list of classes: a class exists as soon as one method is registered
    // under it.
    for (const auto& entry : m_Methods)
        if (entry.second.className == className)
            return true;
    return false;
}

const SJavaMethod* CJavaRegistry::Find(
    const std::string& className, const std::string& name, const std::string& signature) const
{
    std::lock_guard<std::mutex> hold(m_Mutex);
    auto it = m_Methods.find(Key(className, name, signature));
    return it == m_Methods.end() ? nullptr : &it->second;
}

void CJavaRegistry::Call(const SJavaMethod* method, const std::vector<std::string>& args)
{
    if (!method)
        return;
    std::function<void(const std::vector<std::string>&)> body;
    {
        std::lock_guard<std::mutex> hold(m_Mutex);
        // Finds the map's own record by key, since the pointer is const and the count must change.
        // The pointer is read for this, so it must not come from before a Clear.
        auto it = m_Methods.find(Key(method->className, method->name, method->signature));
        if (it == m_Methods.end())
            return;
        // Counted before the body runs and even without one, so a body asking for its count sees
        // the current call included.
        ++it->second.nCalls;
        it->second.calls.push_back(args);
        // A copy keeps the function alive should the body replace its own method or call Clear.
        body = it->second.body;
    }
    // Outside the lock: the fake may call back into the registry.
    if (body)
        body(args);
}

size_t CJavaRegistry::GetCallCount(
    const std::string& className, const std::string& name, const std::string& signature) const
{
    std::lock_guard<std::mutex> hold(m_Mutex);
    auto it = m_Methods.find(Key(className, name, signature));
    return it == m_Methods.end() ? 0 : it->second.nCalls;
}

void CJavaRegistry::Clear()
{
    std::lock_guard<std::mutex> hold(m_Mutex);
    m_Methods.clear();
}
