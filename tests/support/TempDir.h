#pragma once
// A fresh folder under the system temp dir (or another base) for one test, removed
// afterwards.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class CTempDir
{
public:
    explicit CTempDir(const std::filesystem::path& base = std::filesystem::temp_directory_path())
    {
        static int s_Count = 0;
        m_Path = base / ("qv-test-" + std::to_string(::getpid()) + "-" + std::to_string(++s_Count));
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }
    ~CTempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    // A base in memory where there is one: for the fuzz targets that write and sync files
    // for every input, where a disk would set their pace.
    static std::filesystem::path InMemory()
    {
        std::error_code ec;
        return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                              : std::filesystem::temp_directory_path();
    }

    // The folder with a trailing '/'.
    std::string Path() const { return m_Path.string() + "/"; }

    // Writes the bytes as given (binary) to a file under the folder; returns its full path.
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::path file = m_Path / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }

private:
    std::filesystem::path m_Path;
};
