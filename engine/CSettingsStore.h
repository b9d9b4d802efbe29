#pragma once
// Headless stand-in for the engine's key-value settings store. Values are kept as
// text and converted on access; the file "settings.txt" under the writable path is
// read back lazily on first use. Flush only marks the values for writing: the frame
// driver writes them at the end of the frame and the application at exit, so a burst
// of changes within a frame costs one write (each write syncs to disk). Main thread only.
#include <functional>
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

    // Marks the values for writing at the end of the frame.
    void Flush();
    // The end of a frame: writes when values are marked, unless the last write failed
    // and nothing was marked since (a full disk is not retried every frame).
    void WritePending();
    // Writes now when anything is unwritten, the values a failed write kept included
    // (at exit, on going to the background).
    void WriteNow();
    bool HasUnwritten() const { return m_bUnwritten; }
    // Told, once until a write succeeds again, that the file cannot be written and what
    // is wrong; the failure is logged then too. The run goes on with the values in memory.
    using WriteFailureWatcher = std::function<void(const std::string& problem)>;
    void SetWriteFailureWatcher(WriteFailureWatcher watcher) { m_fnWriteFailure = std::move(watcher); }
    // Forgets every value and deletes the file; the next use reads the file of the
    // writable path as it is then. For tests.
    void Reset();

private:
    CSettingsStore() = default;

    void EnsureLoaded() const;
    const std::string* Find(const std::string& key) const;
    // Replaces the file as a whole: written aside and synced to disk, renamed over
    // the old one, then the folder synced, so neither a crash nor a power cut
    // mid-write leaves a half file behind. A failure keeps the old file.
    void Write();
    void ReportWriteFailure(const std::string& path, int error);

    mutable std::map<std::string, std::string> m_Values;
    mutable bool m_Loaded = false;
    mutable std::string m_strFileProblem;
    // Values changed and marked since the last successful write.
    bool m_bUnwritten = false;
    // The last write failed and no value was marked since.
    bool m_bWriteFailed = false;
    // A failure was told, and no write has succeeded since.
    bool m_bFailureReported = false;
    WriteFailureWatcher m_fnWriteFailure;
};
