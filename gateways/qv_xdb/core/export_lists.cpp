// Reading the export lists.
#include "gateways/qv_xdb/core/export_lists.h"

#include "platform/paths/paths.h"
#include "platform/profile/profile_file.h"
#include "platform/text/number_text.h"
#include "platform/text/text.h"

#include <algorithm>
#include <climits>

namespace dcs::qvxdb {

namespace {

// Turns the IMlist files into lists of AM and DM entries. A file's text becomes a ProfileFile,
// from which exportListOf takes the count of each section and then the numbered keys from 1 up to
// it, splitting each value at its commas. What cannot be used is logged with file and key and
// skipped, while the remaining keys are still read. Accepted entries are appended, so they close
// up: if AM1 is refused, AM2 stands at index 0.
constexpr std::size_t kValueBuffer = 80;

// A count beyond the section reads the whole section; a count that is no number reads no key.
std::size_t sectionCount(const profile::ProfileFile& ini, const char* section, const char* key,
                         const std::string& file, Log& log)
{
    // A count that is not given reads as "0", so the section is empty and nothing is logged.
    const std::string text = ini.String(section, key, "0", kValueBuffer);
    const NumberRead<long long> n = ReadLeadingInteger(text, LLONG_MIN, LLONG_MAX);
    if (!n.ok()) {
        log.message(file + ": [" + section + "] " + key + ": " + IntegerRefusal(text, n.fault, LLONG_MIN, LLONG_MAX) +
                    "; no key of the section is read");
        return 0;
    }
    // The clamp comes before the cast: -5 becomes 0 and not a huge unsigned number.
    return static_cast<std::size_t>(std::clamp<long long>(n.value, 0, kExportSectionSize));
}

// The numbers of an entry: each the text after a comma, ended by the next comma, the end of the
// value or a blank. A field that is no number is said, and the entry is not taken.
class EntryFields {
public:
    // The place is put together once, for example "IMlist1.ini: [AM_BEGIN] AM3: ", and leads each
    // refusal of this entry.
    EntryFields(const std::string& file, const char* section, const std::string& key, Log& log)
        : m_where(file + ": [" + section + "] " + key + ": "), m_log(log)
    {
    }
    // The field may run on to the end of the value, since reading ends at the comma. On a refusal
    // out keeps what it had.
    bool Decimal(std::string_view field, const char* what, double& out)
    {
        const NumberRead<double> n = ReadLeadingDecimal(field, ",");
        if (n.ok()) {
            out = n.value;
            return true;
        }
        refuse(what, DecimalRefusal(fieldText(field)));
        return false;
    }
    bool Integer(std::string_view field, const char* what, std::int32_t& out)
    {
        // The bounds passed here make the cast below lossless.
        const NumberRead<long long> n = ReadLeadingInteger(field, INT32_MIN, INT32_MAX, ",");
        if (n.ok()) {
            out = static_cast<std::int32_t>(n.value);
            return true;
        }
        refuse(what, IntegerRefusal(fieldText(field), n.fault, INT32_MIN, INT32_MAX));
        return false;
    }

private:
    // For messages only: cuts the rest of the value down to the one field and trims it, so " 12x
    // ,0" is quoted as "12x".
    static std::string_view fieldText(std::string_view field)
    {
        field = field.substr(0, field.find(','));
        while (!field.empty() && (field.front() == ' ' || field.front() == '\t'))
            field.remove_prefix(1);
        while (!field.empty() && (field.back() == ' ' || field.back() == '\t'))
            field.remove_suffix(1);
        return field;
    }
    void refuse(const char* what, const std::string& refusal)
    {
        m_log.message(m_where + "the " + what + " " + refusal + "; the entry is not taken");
    }
    std::string m_where;
    Log& m_log;
};

// The name as GBK bytes, or nothing (with a line) when it is longer than a point name.
bool takeName(std::string_view utf8, const std::string& file, const std::string& key, Log& log, std::string& out)
{
    // The length is measured after conversion, in GBK bytes. A Chinese character takes two, so
    // four of them fit in a name of 8 and five do not.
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
    // A refused file gives an empty list and one line in the log.
    if (const auto refused = ini.Refusal(fileName)) {
        log.message(*refused + ", and no point is exported through it");
        return list;
    }
    // A key given empty, or without the fields an entry needs, is said; a key not given is passed over.
    const auto incomplete = [&](const char* section, const std::string& key, const std::string& value,
                                const char* missing) {
        // String gives an empty text both for a key given empty and for one not given; Value tells
        // them apart.
        if (ini.Value(section, key))
            log.message(fileName + ": [" + section + "] " + key + ": " +
                        (value.empty() ? std::string("the entry has no value")
                                       : QuotedValue(value) + " has no " + missing) +
                        "; the entry is not taken");
    };
    const std::size_t amCount = sectionCount(ini, "AM_BEGIN", "AMCOUNT", fileName, log);
    for (std::size_t i = 1; i <= amCount; ++i) {
        const std::string key = "AM" + std::to_string(i);
        const std::string value = ini.String("AM_BEGIN", key, "", kValueBuffer);
        const std::size_t c1 = value.find(',');
        // Without a first comma c2 takes over npos, so the test of c2 below covers both missing
        // commas. "P1,100" has c1 = 2 and no c2, and is reported as having no range lower.
        const std::size_t c2 = c1 == std::string::npos ? c1 : value.find(',', c1 + 1);
        if (value.empty() || c2 == std::string::npos) {
            incomplete("AM_BEGIN", key, value, c1 == std::string::npos ? "range upper" : "range lower");
            continue;
        }
        ExportAmEntry e;
        if (!takeName(std::string_view(value).substr(0, c1), fileName, key, log, e.name))
            continue;
        EntryFields fields(fileName, "AM_BEGIN", key, log);
        const std::string_view v(value);
        // The third comma is optional. "PT1,1200,100,1" has its commas at 3, 8 and 12, giving
        // upper 1200, lower 100 and flag 1; without the last one the flag keeps the default of the
        // entry.
        const std::size_t c3 = value.find(',', c2 + 1);
        // The tests stop at the first bad field, so an entry is logged once however many of its
        // fields are wrong.
        if (!fields.Decimal(v.substr(c1 + 1), "range upper", e.upper) ||
            !fields.Decimal(v.substr(c2 + 1), "range lower", e.lower) ||
            (c3 != std::string::npos && !fields.Integer(v.substr(c3 + 1), "flag", e.flag)))
            continue;
        list.am.push_back(std::move(e));
    }

    const std::size_t dmCount = sectionCount(ini, "DM_BEGIN", "DMCOUNT", fileName, log);
    for (std::size_t i = 1; i <= dmCount; ++i) {
        const std::string key = "DM" + std::to_string(i);
        const std::string value = ini.String("DM_BEGIN", key, "", kValueBuffer);
        if (value.empty()) {
            incomplete("DM_BEGIN", key, value, "");
            continue;
        }
        // A name alone is a whole DM entry: without a comma c1 is npos, substr takes the full
        // value and the flag keeps its default.
        const std::size_t c1 = value.find(',');
        ExportDmEntry e;
        if (!takeName(std::string_view(value).substr(0, c1), fileName, key, log, e.name))
            continue;
        EntryFields fields(fileName, "DM_BEGIN", key, log);
        if (c1 != std::string::npos && !fields.Integer(std::string_view(value).substr(c1 + 1), "flag", e.flag))
            continue;
        list.dm.push_back(std::move(e));
    }
    return list;
}

} // namespace

// Serves as the path to resolve and, without its leading ".\", as the file name in messages.
std::string exportListFile(int list) { return ".\\IMlist" + std::to_string(list) + ".ini"; }

ExportLists ReadExportLists(const std::filesystem::path& programFolder, Log& log)
{
    ExportLists lists;
    // Files are numbered from 1 and slots from 0: IMlist1.ini fills lists[0].
    for (int n = 1; n <= static_cast<int>(kExportListCount); ++n)
        lists[static_cast<std::size_t>(n - 1)] = exportListOf(
            profile::ProfileFile::Read(resolvePath(programFolder, exportListFile(n))), exportListFile(n).substr(2), log);
    return lists;
}

ExportList ParseExportList(ByteView bytes, const std::string& fileName, Log& log)
{
    // Takes the same route as a file on disk; fileName only labels the messages.
    return exportListOf(profile::ProfileFile::Parse(bytes), fileName, log);
}

} // namespace dcs::qvxdb
