// The picture state file "tesklight.txt" of a project: one line per picture the editor ever saved,
// the picture's title, a colon and a letter, "R" while an editor has the picture open and "G" once
// it was closed; GBK text, lines ending in CR LF. Several editors share it: every change takes the
// advisory lock "tesklight.txt.lock" beside it, reads the whole file, changes its lines and replaces
// it, so that no editor's change is lost. A line belongs to a picture when the text before its last
// colon is the title exactly.
#pragma once

#include "platform/log/log.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace dcs::graphics {

inline constexpr char kPictureOpenLetter = 'R';
inline constexpr char kPictureClosedLetter = 'G';

class PictureStateFile {
public:
    explicit PictureStateFile(std::filesystem::path file) : m_file(std::move(file)) {}
    const std::filesystem::path& path() const { return m_file; }

    enum class Outcome { Done, Missing, Failed };
    // Whether a line of the picture is in the file; Missing when the file cannot be read.
    Outcome IsListed(const std::string& title, bool& listed) const;
    // Appends "title:R"; Missing (nothing written) when the file does not exist.
    Outcome AddLine(const std::string& title) const;
    // Puts `letter` on the picture's lines that carry the other letter.
    Outcome Mark(const std::string& title, char letter) const;

    // How long a change waits for another editor's change to end.
    static constexpr std::chrono::milliseconds kWait{5000};

private:
    std::filesystem::path m_file;
};

// The editor's operations on the file, telling the user: "找不到" and the title when the file cannot
// be read, the file name when it cannot be changed.
// (The project folder only names where the file lies; `stateFile` is the file.)
void MarkPictureOpen(const std::filesystem::path& projectFolder, const std::filesystem::path& stateFile,
                     const std::string& title, Log& log);
void MarkPictureClosed(const std::filesystem::path& projectFolder, const std::filesystem::path& stateFile,
                       const std::string& title, Log& log);
bool IsPictureListed(const std::filesystem::path& projectFolder, const std::filesystem::path& stateFile,
                     const std::string& title, Log& log);
bool AddPictureLine(const std::filesystem::path& stateFile, const std::string& title, Log& log);

} // namespace dcs::graphics
