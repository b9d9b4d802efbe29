#pragma once
// The Java side, headless: a registry of fake static Java methods by class,
// method name and signature ("org/vorn/sdk/jni/SdkJniHelper", "SdkLogin", "()V").
// Tests register what the Java side would offer and read how often each was
// called and with which string arguments. Thread-safe.
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

struct SJavaMethod
{
    std::string className;
    std::string name;
    std::string signature;
    std::function<void(const std::vector<std::string>&)> body;
    size_t nCalls = 0;
    std::vector<std::vector<std::string>> calls;
};

class CJavaRegistry
{
public:
    static CJavaRegistry& Inst();

    // Replaces a method of the same class, name and signature.
    void RegisterStaticMethod(const std::string& className, const std::string& name,
        const std::string& signature, std::function<void(const std::vector<std::string>&)> body = nullptr);
    bool HasClass(const std::string& className) const;
    // Null when no such method is registered. The pointer stays valid until Clear.
    const SJavaMethod* Find(
        const std::string& className, const std::string& name, const std::string& signature) const;
    void Call(const SJavaMethod* method, const std::vector<std::string>& args);
    size_t GetCallCount(
        const std::string& className, const std::string& name, const std::string& signature) const;
    void Clear();

private:
    CJavaRegistry() = default;

    using Key = std::tuple<std::string, std::string, std::string>;
    mutable std::mutex m_Mutex;
    std::map<Key, SJavaMethod> m_Methods;
};
