#pragma once
// A fresh folder under the system temp dir for one test, removed afterwards.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class CTempDir
{
public:
    CTempDir()
    {
        static int s_Count = 0;
        m_Path = std::filesystem::temp_directory_path()
            / ("qv-test-" + std::to_string(::getpid()) + "-" + std::to_string(++s_Count));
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
