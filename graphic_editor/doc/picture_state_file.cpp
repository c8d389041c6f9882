// The picture state file.
#include "graphic_editor/doc/picture_state_file.h"

#include "graphic_editor/doc/graphic_texts.h"
#include "platform/file/file.h"
#include "platform/lock/file_lock.h"
#include "platform/text/text.h"

#include <cstdio>
#include <vector>

namespace dcs::graphics {

namespace {

// The file's lines without their line ends (CR and LF only are taken off).
std::vector<std::string> SplitLines(const Bytes& bytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::uint8_t b : bytes) {
        if (b == '\n') {
            lines.push_back(std::move(line));
            // A moved-from string has no defined content, so it is cleared before the next line is
            // collected.
            line.clear();
        } else {
            line.push_back(static_cast<char>(b));
        }
    }
    // A last line without a line end still counts, and a file that ends in a line end gives no
    // extra empty line.
    if (!line.empty())
        lines.push_back(std::move(line));
    for (std::string& l : lines)
        while (!l.empty() && (l.back() == '\r' || l.back() == '\n'))
            l.pop_back();
    return lines;
}

// Whether the line belongs to the picture (`gbkTitle` as stored).
bool IsLineOf(const std::string& line, const std::string& gbkTitle)
{
    // Searching from the end lets a title contain colons: "a:b:R" belongs to "a:b" and not to "a".
    const std::size_t colon = line.rfind(':');
    return colon != std::string::npos && line.compare(0, colon, gbkTitle) == 0 && colon == gbkTitle.size();
}

// Gives nothing when the path is no regular file or cannot be examined. A file that is there but
// cannot be read throws FileError instead, which IsListed reports as Missing, and AddLine and Mark
// as Failed.
std::optional<Bytes> ReadIfThere(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return std::nullopt;
    return readFile(file);
}

// The lock is a file of its own because the state file is replaced by each change, so a lock on it
// would stay with the old file. An empty result means the lock was not obtained, and the caller
// must then write nothing.
std::optional<FileLock> LockBeside(const std::filesystem::path& file)
{
    auto lockPath = file;
    lockPath += ".lock";
    return FileLock::acquire(lockPath, PictureStateFile::kWait);
}

} // namespace

// Takes no lock, since it only reads and a change replaces the file as a whole. `listed` is set to
// false first, so it holds a defined value on each outcome.
PictureStateFile::Outcome PictureStateFile::IsListed(const std::string& title, bool& listed) const
{
    listed = false;
    try {
        const auto bytes = ReadIfThere(m_file);
        if (!bytes)
            return Outcome::Missing;
        // Lines are compared as stored bytes, so the title is converted to GBK first.
        const std::string gbk = utf8ToGbk(title);
        for (const std::string& line : SplitLines(*bytes))
            if (IsLineOf(line, gbk)) {
                listed = true;
                break;
            }
        return Outcome::Done;
    } catch (const FileError&) {
        return Outcome::Missing;
    }
}

// Does not look for an existing line: adding a title twice gives two lines, and Mark then changes
// both.
PictureStateFile::Outcome PictureStateFile::AddLine(const std::string& title) const
{
    try {
        // Taken before the read and held until the function returns, so that no other editor's
        // change can fall between reading and replacing.
        auto held = LockBeside(m_file);
        if (!held)
            return Outcome::Failed;
        auto bytes = ReadIfThere(m_file);
        if (!bytes)
            return Outcome::Missing;
        // A last line without its line end is closed first; otherwise the new title would be
        // joined to that line.
        if (!bytes->empty() && bytes->back() != '\n')
            bytes->insert(bytes->end(), {'\r', '\n'});
        const std::string line = utf8ToGbk(title) + ":" + kPictureOpenLetter + "\r\n";
        bytes->insert(bytes->end(), line.begin(), line.end());
        writeFileAtomic(m_file, *bytes, 0664);
        return Outcome::Done;
    } catch (const FileError&) {
        return Outcome::Failed;
    }
}

// Rebuilds the whole file from its lines. Lines of other pictures keep their text, but each line
// end is written as CR LF.
PictureStateFile::Outcome PictureStateFile::Mark(const std::string& title, char letter) const
{
    const char other = letter == kPictureOpenLetter ? kPictureClosedLetter : kPictureOpenLetter;
    try {
        auto held = LockBeside(m_file);
        if (!held)
            return Outcome::Failed;
        const auto bytes = ReadIfThere(m_file);
        if (!bytes)
            return Outcome::Missing;
        const std::string gbk = utf8ToGbk(title);
        std::string out;
        out.reserve(bytes->size() + 16);
        for (std::string& line : SplitLines(*bytes)) {
            // IsLineOf found a colon, so the line is not empty and back() is valid. A line ending
            // in neither letter stays as it is.
            if (IsLineOf(line, gbk) && line.back() == other)
                line.back() = letter;
            out += line;
            out += "\r\n";
        }
        // Written even when no line matched, so Done does not tell that the picture has a line.
        writeFileAtomic(m_file, out, 0664);
        return Outcome::Done;
    } catch (const FileError&) {
        return Outcome::Failed;
    }
}

namespace {

// Tells the user what went wrong; true when the operation was done.
bool Told(PictureStateFile::Outcome outcome, const PictureStateFile& file, const std::string& title, Log& log)
{
    switch (outcome) {
    case PictureStateFile::Outcome::Done: return true;
    case PictureStateFile::Outcome::Missing:
        log.Show(Message{std::string(kStateFileMissing) + title, "", MessageKind::Warning});
        return false;
    case PictureStateFile::Outcome::Failed: {
        char text[1024];
        // The text is the format and must take exactly one string. A long path is cut to fit the
        // buffer.
        std::snprintf(text, sizeof text, kStateFileFailed, file.path().string().c_str());
        log.Show(Message{text, "", MessageKind::Warning});
        return false;
    }
    }
    // Each outcome returns above; this line serves only a value outside the enumeration.
    return false;
}

} // namespace

// A failure is shown to the user but not returned, so the caller goes on either way.
void MarkPictureOpen(const std::filesystem::path&, const std::filesystem::path& stateFile, const std::string& title,
                     Log& log)
{
    const PictureStateFile file(stateFile);
    Told(file.Mark(title, kPictureOpenLetter), file, title, log);
}

void MarkPictureClosed(const std::filesystem::path&, const std::filesystem::path& stateFile,
                       const std::string& title, Log& log)
{
    const PictureStateFile file(stateFile);
    Told(file.Mark(title, kPictureClosedLetter), file, title, log);
}

// False means either that the picture has no line or that the file could not be read; only the
// second is told to the user.
bool IsPictureListed(const std::filesystem::path&, const std::filesystem::path& stateFile, const std::string& title,
                     Log& log)
{
    const PictureStateFile file(stateFile);
    bool listed = false;
    Told(file.IsListed(title, listed), file, title, log);
    return listed;
}

// True only when the line was written. A failed lock or write is told, and false is returned.
bool AddPictureLine(const std::filesystem::path& stateFile, const std::string& title, Log& log)
{
    const PictureStateFile file(stateFile);
    const auto outcome = file.AddLine(title);
    // A missing file is not told: the line is simply not added.
    if (outcome == PictureStateFile::Outcome::Missing)
        return false;
    return Told(outcome, file, title, log);
}

} // namespace dcs::graphics
