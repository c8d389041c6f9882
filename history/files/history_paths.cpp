// Folders and names of the history data files.
#include "history/files/history_paths.h"

#include "platform/paths/paths.h"

namespace dcs::history {

std::tm localCalendar(std::int32_t time)
{
    const std::time_t t = time;
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

const char* HistoryFolders::folderName(HistoryFileFamily family)
{
    switch (family) {
    case HistoryFileFamily::NormalAnalog:
    case HistoryFileFamily::NormalDigital: return "\\HisData\\Normal";
    case HistoryFileFamily::Alarm: return "\\HisData\\Alarm";
    case HistoryFileFamily::Hour: return "\\HisData\\Hour";
    case HistoryFileFamily::Day: return "\\HisData\\Day";
    case HistoryFileFamily::Recall: return "\\HisData\\Memory";
    }
    return "\\HisData";
}

std::string HistoryFolders::fileName(HistoryFileFamily family, std::int32_t time)
{
    const char* pattern = "";
    switch (family) {
    case HistoryFileFamily::NormalAnalog: pattern = "A%y%m%d%H.rec"; break;
    case HistoryFileFamily::NormalDigital: pattern = "D%y%m%d%H.rec"; break;
    case HistoryFileFamily::Alarm: pattern = "%Y%m.am"; break;
    case HistoryFileFamily::Hour: pattern = "h%y%m.rec"; break;
    case HistoryFileFamily::Day: pattern = "%Y.rec"; break;
    case HistoryFileFamily::Recall: pattern = "%Y%m%d.mem"; break;
    }
    const std::tm local = localCalendar(time);
    char buf[64];
    const std::size_t n = std::strftime(buf, sizeof buf, pattern, &local);
    return std::string(buf, n);
}

std::filesystem::path HistoryFolders::folder(HistoryFileFamily family) const
{
    return resolvePath(m_base, folderName(family));
}

std::filesystem::path HistoryFolders::file(HistoryFileFamily family, std::int32_t time) const
{
    // The name is the one the writer forms: only the folders are looked for without regard to case,
    // so that a file not written yet costs no listing of a folder of thousands.
    return folder(family) / fileName(family, time);
}

} // namespace dcs::history
