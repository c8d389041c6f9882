// Reading "DEHI.txt" and "DEHO.txt".
#include "gateways/gateway/core/exchange_config.h"

#include "platform/paths/paths.h"
#include "platform/text/text.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <cctype>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>

namespace dcs::gateway {

namespace {

constexpr const char* kReadFile = "DEHI.txt";
constexpr const char* kWriteFile = "DEHO.txt";

// The decimal integer at the start of `text` as the C library's atoi reads it: leading white
// space, an optional sign, digits; 0 when there are none; held to the int range.
long long leadingInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        v = std::min<long long>(v * 10 + (text[i] - '0'), std::numeric_limits<int>::max() + 1LL);
    v = negative ? -v : v;
    return std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// The value of `key` when the line holds it.
std::optional<long long> keyValue(std::string_view line, std::string_view key)
{
    if (line.find(key) == std::string_view::npos)
        return std::nullopt;
    return leadingInteger(line.substr(key.size()));
}

struct Section {
    TableKind kind;
    const char* key;
    const char* begin;
    const char* end;
};

constexpr Section kAmSection{TableKind::AM, "AM=", "DataAM", "AMEnd"};
constexpr std::array<Section, 4> kWriteSections = {{{TableKind::AI, "AI=", "DataAI", "AIEnd"},
                                                    {TableKind::RT, "RT=", "DataRT", "RTEnd"},
                                                    {TableKind::TC, "TC=", "DataTC", "TCEnd"},
                                                    {TableKind::AO, "AO=", "DataAO", "AOEnd"}}};

std::string countText(const char* file, const Section& s, long long count)
{
    std::ostringstream out;
    out << file << ": " << s.key << count;
    return out.str();
}

// First pass for one section: its count, held to what a table and the line allow.
void takeCount(const char* file, const Section& s, long long count, ExchangeTable& table,
               std::vector<std::string>& notes)
{
    if (count < 0) {
        notes.push_back(countText(file, s, count) + " is negative; no " + tableName(s.kind) + " points are exchanged");
        count = 0;
    }
    if (count > static_cast<long long>(kExchangeTableSize)) {
        notes.push_back(countText(file, s, count) + " is above the table's 200 entries; 200 are kept");
        count = kExchangeTableSize;
    }
    table.count = static_cast<int>(count);
}

// Second pass for one section: the lines strictly between its markers.
void takeNames(const char* file, const Section& s, const std::vector<std::string_view>& lines, ExchangeTable& table,
               std::vector<std::string>& notes)
{
    if (table.count <= 0)
        return;
    const auto begin = std::find(lines.begin(), lines.end(), std::string_view(s.begin));
    const auto end = begin == lines.end() ? lines.end() : std::find(begin + 1, lines.end(), std::string_view(s.end));
    if (begin == lines.end() || end == lines.end()) {
        notes.push_back(std::string(file) + ": " + tableName(s.kind) + " count " + std::to_string(table.count) +
                        " without the lines \"" + s.begin + "\" and \"" + s.end + "\"; no " + tableName(s.kind) +
                        " names are taken");
        return;
    }
    const auto available = static_cast<std::size_t>(std::distance(begin + 1, end));
    if (available > kExchangeTableSize)
        notes.push_back(std::string(file) + ": " + std::to_string(available) + " " + tableName(s.kind) +
                        " names; the first 200 are kept");
    table.names = std::min(available, kExchangeTableSize);
    for (std::size_t i = 0; i < table.names; ++i)
        table.entries[i].name = std::string(begin[static_cast<std::ptrdiff_t>(i) + 1]);
}

// Cuts the registers of one request to the Modbus limit, the later sections first.
void limitRegisters(const char* file, ExchangeTables& tables, std::initializer_list<Section> sections, int limit,
                    std::vector<std::string>& notes)
{
    int total = 0;
    for (const Section& s : sections)
        total += tables[s.kind].count;
    if (total <= limit)
        return;
    notes.push_back(std::string(file) + ": " + std::to_string(total) + " registers in one request, above the " +
                    std::to_string(limit) + " a Modbus request carries; the first " + std::to_string(limit) +
                    " are exchanged");
    int left = limit;
    for (const Section& s : sections) {
        ExchangeTable& t = tables[s.kind];
        t.count = std::min(t.count, left);
        left -= t.count;
    }
}

std::optional<std::string> readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::filesystem::path findConfigFile(const std::filesystem::path& folder, const char* name)
{
    return dcs::resolvePath(folder, std::string("project\\") + name);
}

} // namespace

const char* tableName(TableKind kind)
{
    switch (kind) {
    case TableKind::AM: return "AM";
    case TableKind::AI: return "AI";
    case TableKind::RT: return "RT";
    case TableKind::TC: return "TC";
    case TableKind::AO: return "AO";
    }
    return "";
}

int ExchangeTables::writeCount() const
{
    return (*this)[TableKind::AI].count + (*this)[TableKind::RT].count + (*this)[TableKind::TC].count;
}

std::vector<std::string_view> SplitConfigLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", from), text.size());
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++from;
    }
    return lines;
}

ConfigResult ReadExchangeConfigTexts(const std::string* dehi, const std::string* deho, ExchangeTables& tables)
{
    ConfigResult result;
    if (!dehi) {
        result.status = -1;
        result.missingFile = kReadFile;
        return result;
    }
    {
        const std::string text = gbkToUtf8(*dehi);
        const auto lines = SplitConfigLines(text);
        ExchangeSettings& settings = tables.settings;
        long long am = 0;
        for (const std::string_view line : lines) {
            if (const auto v = keyValue(line, "Slave=")) {
                settings.slave = static_cast<std::uint16_t>(*v);
                settings.slaveGiven = true;
            }
            if (const auto v = keyValue(line, kAmSection.key))
                am = *v;
            if (const auto v = keyValue(line, "SENDAX="))
                settings.sendAx = static_cast<std::uint16_t>(*v);
            if (const auto v = keyValue(line, "RECVAX="))
                settings.recvAx = static_cast<std::uint16_t>(*v);
        }
        takeCount(kReadFile, kAmSection, am, tables[TableKind::AM], result.notes);
        limitRegisters(kReadFile, tables, {kAmSection}, kMaxReadRegisters, result.notes);
        takeNames(kReadFile, kAmSection, lines, tables[TableKind::AM], result.notes);
    }
    if (!deho) {
        result.status = -1;
        result.missingFile = kWriteFile;
        return result;
    }
    const std::string text = gbkToUtf8(*deho);
    const auto lines = SplitConfigLines(text);
    std::array<long long, kWriteSections.size()> counts{};
    for (const std::string_view line : lines)
        for (std::size_t i = 0; i < kWriteSections.size(); ++i)
            if (const auto v = keyValue(line, kWriteSections[i].key))
                counts[i] = *v;
    for (std::size_t i = 0; i < kWriteSections.size(); ++i)
        takeCount(kWriteFile, kWriteSections[i], counts[i], tables[kWriteSections[i].kind], result.notes);
    limitRegisters(kWriteFile, tables, {kWriteSections[0], kWriteSections[1], kWriteSections[2]}, kMaxWriteRegisters,
                   result.notes);
    for (const Section& s : kWriteSections)
        takeNames(kWriteFile, s, lines, tables[s.kind], result.notes);
    return result;
}

ConfigResult ReadExchangeConfig(const std::filesystem::path& workingFolder, ExchangeTables& tables)
{
    const auto dehiPath = findConfigFile(workingFolder, kReadFile);
    const auto dehoPath = findConfigFile(workingFolder, kWriteFile);
    const auto dehi = readFile(dehiPath);
    const auto deho = dehi ? readFile(dehoPath) : std::nullopt;
    ConfigResult result = ReadExchangeConfigTexts(dehi ? &*dehi : nullptr, deho ? &*deho : nullptr, tables);
    if (result.status < 0)
        result.missingFile = dehi ? dehoPath : dehiPath;
    return result;
}

} // namespace dcs::gateway
