#pragma once
// Headless stand-in for the engine's key-value settings store. Values are kept as
// text and converted on access; Flush writes them to "settings.txt" under the
// writable path, and the file is read back lazily on first use. Main thread only.
#include <map>
#include <string>

class CSettingsStore
{
public:
    static constexpr const char* FILE_NAME = "settings.txt";

    static CSettingsStore& Inst();

    // A missing key, or a stored text that is not a value of the asked type, gives def.
    bool GetBool(const std::string& key, bool def) const;
    void SetBool(const std::string& key, bool value);
    int GetInt(const std::string& key, int def) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float def) const;
    void SetFloat(const std::string& key, float value);
    double GetDouble(const std::string& key, double def) const;
    void SetDouble(const std::string& key, double value);
    std::string GetString(const std::string& key, const std::string& def) const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    // What was wrong with the stored file when it was read (it could not be read, or
    // the number of its first line that is not "key=value"); empty when the file is
    // absent or sound. Malformed lines are skipped either way.
    std::string GetFileProblem() const;

    // Replaces the file as a whole: written aside and synced to disk, renamed over
    // the old one, then the folder synced, so neither a crash nor a power cut
    // mid-write leaves a half file behind. A failure keeps the old file.
    void Flush();
    // Forgets every value and deletes the file; the next use reads the file of the
    // writable path as it is then. For tests.
    void Reset();

private:
    CSettingsStore() = default;

    void EnsureLoaded() const;
    const std::string* Find(const std::string& key) const;

    mutable std::map<std::string, std::string> m_Values;
    mutable bool m_Loaded = false;
    mutable std::string m_strFileProblem;
};
