// The tip of the day.
#include "graphic_editor/doc/tips_file.h"

#include "graphic_editor/doc/graphic_profile.h"
#include "graphic_editor/doc/graphic_texts.h"
#include "graphic_editor/doc/project_paths.h"
#include "platform/file/file.h"
#include "platform/paths/paths.h"
#include "platform/text/text.h"

#include <sys/stat.h>

#include <ctime>

namespace dcs::graphics {

namespace {

// Holds the whole tips file in memory and walks it by byte offset, with the profile carrying that
// offset from run to run. The TipOfTheDay constructor settles the offset, seeks there and calls
// Next, so a text is ready at once. Next takes its text from NextTip, which reads raw lines,
// filters them with IsTip and converts the first tip found to UTF-8. The destructor saves the
// offset behind the last tip read.
constexpr std::string_view kTipSection = "Tip";

bool IsTip(const std::string& line)
{
    return !line.empty() && line[0] != ' ' && line[0] != '\t' && line[0] != ';';
}

} // namespace

std::string TipsTimeStamp(const std::filesystem::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return {};
    std::tm local{};
    // The stamp is compared as text in local time, so a different time zone also restarts the
    // tips, as does a change of permissions, which moves the status change time.
    localtime_r(&st.st_ctime, &local);
    char text[64];
    std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local);
    std::string s = text;
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t'))
        s.pop_back();
    return s;
}

std::optional<TipsFile> TipsFile::Open(const std::filesystem::path& file)
{
    try {
        return TipsFile(readFile(file));
    } catch (const FileError&) {
        return std::nullopt;
    }
}

void TipsFile::Seek(std::uint64_t position)
{
    // A saved offset may exceed a file that has become shorter; it is clamped to the end, from
    // where NextTip wraps to the start.
    m_pos = position < m_bytes.size() ? static_cast<std::size_t>(position) : m_bytes.size();
}

std::optional<std::string> TipsFile::ReadLine()
{
    if (m_pos >= m_bytes.size())
        return std::nullopt;
    std::string line;
    while (m_pos < m_bytes.size()) {
        const char c = static_cast<char>(m_bytes[m_pos++]);
        if (c == '\n')
            break;
        line.push_back(c);
    }
    while (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

std::optional<std::string> TipsFile::NextTip()
{
    // From the position to the end, then once from the start back to it.
    const std::size_t start = m_pos;
    bool wrapped = false;
    while (true) {
        // Tested only between lines, so a start inside a line still lets that line be read whole
        // after the wrap. With start 0 the first pass covered everything and the search ends here.
        if (wrapped && m_pos >= start)
            return std::nullopt;
        std::optional<std::string> line = ReadLine();
        if (!line) {
            if (wrapped)
                return std::nullopt;
            wrapped = true;
            m_pos = 0;
            continue;
        }
        if (IsTip(*line))
            return gbkToUtf8(*line);
    }
}

std::filesystem::path TipsFilePath() { return resolvePath(g_workingFolder, "Project\\Graph\\tips.txt"); }

TipOfTheDay::TipOfTheDay(const std::filesystem::path& tipsFile)
    : m_file(TipsFile::Open(tipsFile)), m_showAtStart(ProfileInt(kTipSection, "StartUp", 0) == 0)
{
    if (!m_file) {
        m_text = kTipsFileMissing;
        // Leaves the stored position and stamp untouched, so the tips resume once the file is
        // back.
        return;
    }
    std::uint64_t position = ProfileInt(kTipSection, "FilePos", 0);
    const std::string stamp = TipsTimeStamp(tipsFile);
    if (stamp != ProfileString(kTipSection, "TimeStamp", "")) {
        // Stored at once, so the next run finds equal stamps and uses the saved position.
        WriteProfileString(kTipSection, "TimeStamp", stamp);
        position = 0;
    }
    m_file->Seek(position);
    Next();
}

TipOfTheDay::~TipOfTheDay()
{
    if (m_file)
        WriteProfileInt(kTipSection, "FilePos", static_cast<std::uint32_t>(m_file->Position()));
}

void TipOfTheDay::Next()
{
    if (!m_file)
        return;
    m_text = m_file->NextTip().value_or("");
}

void TipOfTheDay::Close(bool showAtStart)
{
    m_showAtStart = showAtStart;
    WriteProfileInt(kTipSection, "StartUp", showAtStart ? 0 : 1);
}

} // namespace dcs::graphics
