// Reading "DEHI.txt" and "DEHO.txt".
#include "gateways/gateway/core/exchange_config.h"

#include "gateways/gateway/core/list_line_echo.h"
#include "platform/paths/paths.h"
#include "platform/text/settings_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <fstream>
#include <iterator>
#include <optional>

namespace dcs::gateway {

namespace {

constexpr const char* kReadFile = "DEHI.txt";
constexpr const char* kWriteFile = "DEHO.txt";

// A number as the lists write it: blanks, an optional sign and decimal digits, ended by the end of
// the line, a blank or a comment (";", "#" or "//"), whatever follows those. Digits followed at once
// by anything else ("1OO" with the letter O, "7a") are no number. Values far beyond every range are
// held at kHuge (with their sign), so that they stay out of range without wrapping.
constexpr long long kHuge = 1'000'000'000'000LL;

bool endsNumber(std::string_view rest)
{
    return rest.empty() || rest.front() == ' ' || rest.front() == '\t' || rest.front() == ';' ||
           rest.front() == '#' || rest.starts_with("//");
}

std::optional<long long> decimalValue(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long long v = 0;
    std::size_t digits = 0;
    for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits)
        v = std::min(v * 10 + (text[digits] - '0'), kHuge);
    if (digits == 0 || !endsNumber(text.substr(digits)))
        return std::nullopt;
    return negative ? -v : v;
}

// A line that holds a key, with its number counted from 1 as an editor shows it. A line that names
// the key but not as the lists are read (blanks around the name, "Slave = 7"; the name in another
// case, "slave=7") is one too, and has no value.
struct KeyLine {
    std::string_view line;
    std::size_t number = 0;
    bool misWritten = false;
};

std::string_view skipBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

bool misWritten(std::string_view line, std::string_view key)
{
    const std::string_view name = key.substr(0, key.size() - 1);
    std::string_view rest = skipBlanks(line);
    if (rest.size() < name.size() || !std::equal(name.begin(), name.end(), rest.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
        return false;
    return skipBlanks(rest.substr(name.size())).starts_with('=');
}

// Where a key's lines are: every line holding the key or naming it otherwise, in order.
std::vector<KeyLine> keyLines(const std::vector<std::string_view>& lines, std::string_view key)
{
    std::vector<KeyLine> out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(key) != std::string_view::npos)
            out.push_back({lines[i], i + 1});
        else if (misWritten(lines[i], key))
            out.push_back({lines[i], i + 1, true});
    }
    return out;
}

std::string lineText(const char* file, const KeyLine& k)
{
    return std::string(file) + " line " + std::to_string(k.number) + ": \"" + ListLineEcho(k.line) + "\"";
}

// The value of a key on its line: the text that follows the key's length from the start of the line
// (so " AM=3" holds "=3"), when it is a whole decimal number.
std::optional<long long> keyNumber(const KeyLine& k, std::string_view key)
{
    if (k.misWritten)
        return std::nullopt;
    return decimalValue(k.line.size() > key.size() ? k.line.substr(key.size()) : std::string_view());
}

std::string noNumberText(const char* file, const KeyLine& k, std::string_view key)
{
    if (k.misWritten || !k.line.starts_with(key))
        return lineText(file, k) + " is not read: a key is written \"" + std::string(key) +
               "\" at the start of its line, without blanks";
    return lineText(file, k) + " has no whole decimal number after \"" + std::string(key) + "\"";
}

// One setting of "DEHI.txt" (the slave address, a first register): the value of its last line,
// within [low, high]. Every line out of the range or without a number is said and refuses the
// setting, whatever the other lines hold.
void takeSetting(const char* file, const std::vector<std::string_view>& lines, std::string_view key, long long low,
                 long long high, const char* range, const char* consequence, std::uint16_t& value, bool& given,
                 bool& refused, std::vector<std::string>& notes)
{
    for (const KeyLine& k : keyLines(lines, key)) {
        const std::optional<long long> v = keyNumber(k, key);
        given = true;
        if (!v) {
            notes.push_back(noNumberText(file, k, key) + "; " + consequence);
            refused = true;
        } else if (*v < low || *v > high) {
            notes.push_back(lineText(file, k) + " is outside " + range + "; " + consequence);
            refused = true;
        } else {
            value = static_cast<std::uint16_t>(*v);
        }
    }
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

// First pass for one section: its count, the value of its last line, held to what a table allows
// (a line without a number counts 0).
void takeCount(const char* file, const Section& s, const std::vector<std::string_view>& lines, ExchangeTable& table,
               std::vector<std::string>& notes)
{
    const std::vector<KeyLine> found = keyLines(lines, s.key);
    if (found.empty())
        return;
    const KeyLine& k = found.back();
    const std::string none = std::string("no ") + tableName(s.kind) + " points are exchanged";
    long long count = 0;
    if (const std::optional<long long> v = keyNumber(k, s.key))
        count = *v;
    else
        notes.push_back(noNumberText(file, k, s.key) + "; " + none);
    if (count < 0) {
        notes.push_back(lineText(file, k) + " is negative; " + none);
        count = 0;
    }
    if (count > static_cast<long long>(kExchangeTableSize)) {
        notes.push_back(lineText(file, k) + " is above the table's 200 entries; 200 are kept");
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
    if (const SettingsText text = DecodeSettingsText(*dehi); text.refused()) {
        result.notes.push_back(SettingsTextRefusal(kReadFile, text) + ", and nothing is read from or written to the slave");
        tables.settings.slaveRefused = true;
    } else {
        const auto lines = SplitConfigLines(text.utf8);
        ExchangeSettings& settings = tables.settings;
        constexpr const char* kRegisters = "the registers 0..65535";
        bool unused = false;
        takeSetting(kReadFile, lines, "Slave=", kFirstSlave, kLastSlave, "the slave addresses 1..247",
                    "nothing is read from or written to the slave", settings.slave, settings.slaveGiven,
                    settings.slaveRefused, result.notes);
        // The writes follow answered reads: without reads there are none.
        takeSetting(kReadFile, lines, "SENDAX=", 0, 0xFFFF, kRegisters, "nothing is read from or written to the slave",
                    settings.sendAx, unused, settings.sendAxRefused, result.notes);
        takeSetting(kReadFile, lines, "RECVAX=", 0, 0xFFFF, kRegisters, "nothing is written to the slave",
                    settings.recvAx, unused, settings.recvAxRefused, result.notes);
        takeCount(kReadFile, kAmSection, lines, tables[TableKind::AM], result.notes);
        limitRegisters(kReadFile, tables, {kAmSection}, kMaxReadRegisters, result.notes);
        takeNames(kReadFile, kAmSection, lines, tables[TableKind::AM], result.notes);
    }
    if (!deho) {
        result.status = -1;
        result.missingFile = kWriteFile;
        return result;
    }
    const SettingsText text = DecodeSettingsText(*deho);
    if (text.refused()) {
        result.notes.push_back(SettingsTextRefusal(kWriteFile, text) + ", and nothing is written to the slave");
        return result;
    }
    const auto lines = SplitConfigLines(text.utf8);
    for (const Section& s : kWriteSections)
        takeCount(kWriteFile, s, lines, tables[s.kind], result.notes);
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
