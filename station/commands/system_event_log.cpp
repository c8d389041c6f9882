// The system-event log of the operator commands and the event message to the history station.
#include "station/commands/system_event_log.h"

#include "platform/paths/paths.h"
#include "platform/text/text.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace dcs::station::commands {

namespace {

// Indexed by block kind, so the order is the mapping. The first three names end in a space and the
// rest do not; SystemEventLine puts "命令字:" straight after the name, so that space shows in the
// written line.
constexpr std::array<const char*, 8> kBlockKindNames{
    "模拟手操器模块 ", "设定值模块 ", "PID模块 ", "数字手操器模块", "数字设定值", "数字手操器", "电器数字手操器", "扩展模拟手操器",
};

std::tm LocalTime(std::chrono::system_clock::time_point when)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm tm{};
    // localtime_r fills the caller's own tm, so calls on different threads do not overwrite each
    // other's result.
    localtime_r(&t, &tm);
    return tm;
}

} // namespace

std::string BlockKindName(int kind)
{
    // Tested while still signed: a negative kind cast to size_t would become a huge index.
    if (kind < 0 || kind >= static_cast<int>(kBlockKindNames.size()))
        return {};
    return kBlockKindNames[static_cast<std::size_t>(kind)];
}

std::string SystemEventLine(std::chrono::system_clock::time_point when, const EventLineParts& p)
{
    const std::tm tm = LocalTime(when);
    char head[160];
    // Nine ints of at most 11 characters and 34 literal bytes make 133, so the head fits its
    // buffer without being cut.
    std::snprintf(head, sizeof head, "%04d年%02d月%02d日%02d:%02d:%02d 第%d页第%d模块DPU号:%d", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, p.page, p.pageBlock, p.station);
    std::string line = head;
    line += p.kindName;
    line += "命令字:";
    line += p.command;
    if (p.typedValue)
        line += " 值:" + *p.typedValue;
    if (p.window)
        line += " 窗口:" + *p.window;
    // The caption is written only together with a button piece; a null piece drops both.
    if (p.buttonPiece)
        line += std::string(p.buttonPiece) + p.caption;
    if (p.release)
        line += kReleaseMark;
    line += " 操作员:" + p.operatorName + "\r\n";
    return line;
}

std::filesystem::path SystemEventFile(const std::filesystem::path& programFolder,
                                      std::chrono::system_clock::time_point when)
{
    const std::tm tm = LocalTime(when);
    char name[32];
    std::snprintf(name, sizeof name, "%04d%02d%02d.evt", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return resolvePath(programFolder, std::string("\\HisData\\SysEvent\\") + name);
}

bool AppendSystemEventLine(const std::filesystem::path& file, const std::string& lineUtf8)
{
    std::error_code ec;
    // The error is not looked at here: if the folder is still missing, the open below fails and
    // the result is false.
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::string bytes = utf8ToGbk(lineUtf8);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // The length before this line, kept as the point to cut back to if the write stops midway.
    const off_t end = ::lseek(fd, 0, SEEK_END);
    std::size_t done = 0;
    // A short write resumes at the first unwritten byte; an error or a zero count gives the line
    // up.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    const bool whole = done == bytes.size();
    if (!whole && end >= 0)
        (void)::ftruncate(fd, end); // no half line stays behind
    // close stands first so that the descriptor is released even when the line was not written
    // whole.
    return ::close(fd) == 0 && whole;
}

std::string HistoryLengthText(std::size_t length)
{
    // 7 gives "007", 42 gives "042"; from 1000 on the text is wider than three digits.
    std::string digits = std::to_string(length);
    if (length < 10)
        return "00" + digits;
    if (length < 100)
        return "0" + digits;
    return digits;
}

std::string HistoryEventText(const std::string& lineUtf8)
{
    // Converted before it is measured, because the length counts GBK bytes: "弹起" is 4 there but 6
    // in UTF-8.
    const std::string line = utf8ToGbk(lineUtf8);
    return HistoryLengthText(line.size()) + line;
}

bool SendEventToHistoryStation(const std::string& text, const std::string& historyStationAddress, CommandLink& link,
                               std::uint16_t port)
{
    const std::string message = kHistoryEventPrefix + text;
    auto connection = link.Connect(historyStationAddress, port);
    return connection && connection->Send(ByteView(reinterpret_cast<const std::uint8_t*>(message.data()), message.size()));
}

bool SendEventToHistoryStation(const std::string& text, const std::string& historyStationAddress)
{
    TcpCommandLink link;
    return SendEventToHistoryStation(text, historyStationAddress, link);
}

} // namespace dcs::station::commands
