// Reading the export lists.
#include "gateways/qv_xdb/core/export_lists.h"

#include "gateways/qv_xdb/core/number_text.h"
#include "platform/paths/paths.h"
#include "platform/profile/profile_file.h"
#include "platform/text/text.h"

#include <algorithm>

namespace dcs::qvxdb {

namespace {

constexpr std::size_t kValueBuffer = 80;

std::size_t sectionCount(const profile::ProfileFile& ini, const char* section, const char* key)
{
    const std::int32_t n = leadingInt(ini.String(section, key, "0", kValueBuffer));
    return static_cast<std::size_t>(std::clamp<std::int32_t>(n, 0, kExportSectionSize));
}

// The name as GBK bytes, or nothing (with a line) when it is longer than a point name.
bool takeName(std::string_view utf8, const std::string& file, const std::string& key, Log& log, std::string& out)
{
    std::string gbk = utf8ToGbk(utf8);
    if (gbk.size() > kPointNameSize) {
        log.message(file + ": " + key + ": the point name \"" + std::string(utf8) +
                    "\" is longer than 8 characters and is not taken");
        return false;
    }
    out = std::move(gbk);
    return true;
}

// One list of a read file.
ExportList exportListOf(const profile::ProfileFile& ini, const std::string& fileName, Log& log)
{
    ExportList list;
    const std::size_t amCount = sectionCount(ini, "AM_BEGIN", "AMCOUNT");
    for (std::size_t i = 1; i <= amCount; ++i) {
        const std::string key = "AM" + std::to_string(i);
        const std::string value = ini.String("AM_BEGIN", key, "", kValueBuffer);
        const std::size_t c1 = value.find(',');
        const std::size_t c2 = c1 == std::string::npos ? c1 : value.find(',', c1 + 1);
        if (value.empty() || c2 == std::string::npos)
            continue;
        ExportAmEntry e;
        if (!takeName(std::string_view(value).substr(0, c1), fileName, key, log, e.name))
            continue;
        e.upper = leadingDouble(std::string_view(value).substr(c1 + 1));
        e.lower = leadingDouble(std::string_view(value).substr(c2 + 1));
        const std::size_t c3 = value.find(',', c2 + 1);
        if (c3 != std::string::npos)
            e.flag = leadingInt(std::string_view(value).substr(c3 + 1));
        list.am.push_back(std::move(e));
    }

    const std::size_t dmCount = sectionCount(ini, "DM_BEGIN", "DMCOUNT");
    for (std::size_t i = 1; i <= dmCount; ++i) {
        const std::string key = "DM" + std::to_string(i);
        const std::string value = ini.String("DM_BEGIN", key, "", kValueBuffer);
        if (value.empty())
            continue;
        const std::size_t c1 = value.find(',');
        ExportDmEntry e;
        if (!takeName(std::string_view(value).substr(0, c1), fileName, key, log, e.name))
            continue;
        if (c1 != std::string::npos)
            e.flag = leadingInt(std::string_view(value).substr(c1 + 1));
        list.dm.push_back(std::move(e));
    }
    return list;
}

} // namespace

std::string exportListFile(int list) { return ".\\IMlist" + std::to_string(list) + ".ini"; }

ExportLists ReadExportLists(const std::filesystem::path& programFolder, Log& log)
{
    ExportLists lists;
    for (int n = 1; n <= static_cast<int>(kExportListCount); ++n)
        lists[static_cast<std::size_t>(n - 1)] = exportListOf(
            profile::ProfileFile::Read(resolvePath(programFolder, exportListFile(n))), exportListFile(n).substr(2), log);
    return lists;
}

ExportList ParseExportList(ByteView bytes, const std::string& fileName, Log& log)
{
    return exportListOf(profile::ProfileFile::Parse(bytes), fileName, log);
}

} // namespace dcs::qvxdb
