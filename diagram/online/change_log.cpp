// Writing the online-change log.
#include "diagram/online/change_log.h"

#include "diagram/online/message_format.h"
#include "diagram/online/online_texts.h"
#include "platform/paths/paths.h"
#include "platform/text/text.h"

#include <algorithm>
#include <ctime>
#include <fstream>

namespace dcs::diagram {

namespace {

// Formats a seconds count as local time. strftime gives 0 when the result does not fit in the 128
// bytes, so such a text comes back empty and not cut.
std::string formatTime(std::int32_t seconds, const char* pattern)
{
    const std::time_t t = seconds;
    std::tm local{};
    localtime_r(&t, &local);
    char buf[128];
    const std::size_t n = std::strftime(buf, sizeof buf, pattern, &local);
    return std::string(buf, n);
}

// Lowers byte by byte. The unsigned char parameter matters: std::tolower is undefined for negative
// values, which bytes above 0x7F would be as signed char.
std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The month's file in the folder, found among its "*.dovo" files without regard to case.
std::optional<std::filesystem::path> existingFile(const std::filesystem::path& folder, const std::string& name)
{
    std::error_code ec;
    // With the error code a folder that cannot be opened gives an empty range, so the result is
    // the same as for no matching file.
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string found = e.path().filename().string();
        if (lower(e.path().extension().string()) == ".dovo" && lower(found) == lower(name))
            return e.path();
    }
    return std::nullopt;
}

} // namespace

OnlineChangeLog::OnlineChangeLog(std::filesystem::path programFolder, SecondsClock clock, Log& log)
    : m_programFolder(std::move(programFolder)), m_clock(std::move(clock)), m_log(log)
{
}

std::filesystem::path OnlineChangeLog::Folder() const { return resolvePath(m_programFolder, kLogFolder); }

std::string OnlineChangeLog::FileName(std::int32_t seconds) { return formatTime(seconds, kLogFileFormat); }

std::string OnlineChangeLog::Line(std::int32_t seconds, const std::string& text)
{
    return formatTime(seconds, kLogTimeFormat) + text + "\r\n";
}

// Checks the folder, encodes the line, picks the file, then writes. Each failure is shown once and
// ends the call with false.
bool OnlineChangeLog::Append(const std::string& text)
{
    // One time for the line and the file name.
    const std::int32_t now = m_clock();
    const std::filesystem::path folder = Folder();
    std::error_code ec;
    // The folder is not created here. An error while looking it up counts as missing too.
    if (!std::filesystem::is_directory(folder, ec)) {
        m_log.Show(Message{kMsgLogPathError, "", MessageKind::Warning});
        return false;
    }
    const std::string line = utf8ToGbk(Line(now, text));
    const auto existing = existingFile(folder, FileName(now));
    // Append mode creates the month's file when none was found. Binary mode keeps the CR LF that
    // Line adds from being translated.
    std::ofstream out(existing ? *existing : folder / FileName(now), std::ios::binary | std::ios::app);
    if (!out) {
        m_log.Show(Message{existing ? kMsgCannotOpenLog : kMsgCannotCreateLog, "", MessageKind::Warning});
        return false;
    }
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.close();
    // Tested after close, because buffered bytes may reach the disk only then and a failed write
    // may show up only here.
    if (!out) {
        m_log.Show(Message{existing ? kMsgCannotOpenLog : kMsgCannotCreateLog, "", MessageKind::Warning});
        return false;
    }
    return true;
}

// The last number is rectCount, the same value the command frames carry as blockId, so a log line
// can be matched to its frame.
std::string ParameterChangeLogText(int station, const CQvObj& block)
{
    return FormatOnlineText(kLogParameterChange, station, block.m_page, block.m_blockNumber, block.rectCount);
}

} // namespace dcs::diagram
