// SOE and system-event files for the report tests.
#include "reports/testing/event_files.h"

#include "history/files/history_paths.h"
#include "platform/file/file.h"
#include "platform/text/text.h"
#include "reports/build/system_event_report.h"

#include <cstring>
#include <ctime>

namespace dcs::reports::testing {

namespace {

// Builds the bytes of SOE and system-event files from rows or lines and writes them below a
// program folder. Composing and writing are separate steps, so a test can alter the bytes in
// between. The paths come from the same kind of dated path function for both, and place creates
// the folders before it writes.
template <class T>
void put(Bytes& out, T v)
{
    std::uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T)); // the test machines are little-endian, as the files
    out.insert(out.end(), b, b + sizeof(T));
}

std::filesystem::path place(const std::filesystem::path& file, ByteView bytes)
{
    std::filesystem::create_directories(file.parent_path());
    writeFileAtomic(file, bytes);
    return file;
}

} // namespace

// The fields are put one at a time instead of copying the struct, so padding cannot get into a
// record and the stored order is fixed here.
Bytes soeFileBytes(std::span<const SoeEvent> events)
{
    Bytes out;
    for (const SoeEvent& e : events) {
        put(out, e.point);
        put(out, e.state);
        put(out, e.time);
        put(out, e.milliseconds);
    }
    return out;
}

std::filesystem::path writeSoeFile(const std::filesystem::path& programFolder, std::int32_t date, ByteView bytes)
{
    return place(soeFilePath(programFolder, date), bytes);
}

Bytes systemEventFileBytes(const std::vector<std::string>& lines)
{
    Bytes out;
    for (const std::string& line : lines) {
        // Only the converted text is followed by CR LF, so the last line is ended like the others.
        const std::string gbk = utf8ToGbk(line) + "\r\n";
        out.insert(out.end(), gbk.begin(), gbk.end());
    }
    return out;
}

std::string systemEventLine(std::int32_t time, const std::string& text)
{
    const std::tm t = history::localCalendar(time);
    char stamp[64];
    // tm_year counts from 1900 and tm_mon from 0, so April 2005 arrives as 105 and 3. With a
    // four-digit year the stamp takes 26 bytes in UTF-8, which fits the buffer.
    std::snprintf(stamp, sizeof stamp, "%04d年%02d月%02d日%02d:%02d:%02d ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return stamp + text;
}

std::filesystem::path writeSystemEventFile(const std::filesystem::path& programFolder, std::int32_t date,
                                           ByteView bytes)
{
    return place(systemEventFilePath(programFolder, date), bytes);
}

} // namespace dcs::reports::testing
