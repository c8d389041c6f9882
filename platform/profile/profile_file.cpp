// Reading profile files.
#include "platform/profile/profile_file.h"

#include "platform/file/file.h"
#include "platform/text/number_text.h"
#include "platform/text/settings_text.h"
#include "platform/text/text.h"

#include <algorithm>
#include <cctype>

namespace dcs::profile {

namespace {

// A line without its blanks and its carriage return.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The casts keep tolower defined for bytes above 0x7F, such as those of a UTF-8 name.
bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// At most `bytes` GBK bytes of a UTF-8 text, ending at a whole character.
std::string cut(std::string_view utf8, std::size_t bytes)
{
    // The limit counts GBK bytes, not UTF-8 ones: "总貌" takes 4 in GBK and 6 in UTF-8, so a limit
    // of 4 keeps it whole and 3 leaves "总".
    const std::string gbk = utf8ToGbk(utf8);
    if (gbk.size() <= bytes)
        return std::string(utf8);
    return gbkToUtf8(gbkWholePrefix(gbk, bytes));
}

} // namespace

ProfileFile ProfileFile::Read(const std::filesystem::path& file)
{
    try {
        return Parse(readFile(file));
    } catch (const FileError&) {
        // A file that cannot be read gives no entries, so lookups return their fallbacks as for a
        // missing key.
        return {};
    }
}

ProfileFile ProfileFile::Parse(ByteView bytes)
{
    ProfileFile p;
    const SettingsText decoded =
        DecodeSettingsText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    p.m_refusedEncoding = decoded.encoding;
    const std::string& text = decoded.utf8;
    std::string section;
    bool inSection = false;
    std::size_t at = 0;
    // After the last line `at` is text.size() + 1, which ends the loop; a text ending in a line
    // break gives one more empty line, skipped below.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line = trim(std::string_view(text).substr(at, end - at));
        // Moved on before the `continue`s below, or a skipped line would be read forever.
        at = end + 1;
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const auto close = line.find(']');
            // Without a ']' the rest of the line is the name: "[Net" and "[ Net ] x" both open
            // section "Net".
            section = std::string(trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1)));
            inSection = true;
            continue;
        }
        const auto eq = line.find('=');
        if (!inSection || eq == std::string_view::npos)
            continue;
        std::string_view value = trim(line.substr(eq + 1));
        // One matching pair of quotes comes off and the blanks inside it stay. The length check
        // keeps a lone quote from counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        p.m_entries.push_back({section, std::string(trim(line.substr(0, eq))), std::string(value)});
    }
    return p;
}

std::optional<std::string> ProfileFile::Refusal(std::string_view fileName) const
{
    if (m_refusedEncoding.empty())
        return std::nullopt;
    return SettingsTextRefusal(fileName, SettingsText{{}, m_refusedEncoding});
}

std::optional<std::string> ProfileFile::Value(std::string_view section, std::string_view key) const
{
    // The first match in file order wins, also when a section appears more than once.
    for (const Entry& e : m_entries)
        if (sameName(e.section, section) && sameName(e.key, key))
            return e.value;
    return std::nullopt;
}

std::string ProfileFile::String(std::string_view section, std::string_view key, std::string_view fallback,
                                std::size_t bufferSize) const
{
    // One byte is kept for a terminator, so a size of 16 leaves 15; the test for 0 stops the
    // unsigned subtraction from wrapping. The fallback is cut to the same room.
    const std::size_t room = bufferSize == 0 ? 0 : bufferSize - 1;
    const auto v = Value(section, key);
    return cut(v ? std::string_view(*v) : fallback, room);
}

std::optional<std::int32_t> ProfileFile::Int(std::string_view section, std::string_view key, std::int32_t fallback,
                                             std::int32_t min, std::int32_t max) const
{
    const auto v = Value(section, key);
    // A missing key gives the fallback without checking it against `min` and `max`; nullopt is
    // kept for a value that is there but fails the read below.
    if (!v)
        return fallback;
    const NumberRead<long long> n = ReadLeadingInteger(*v, min, max);
    if (!n.ok())
        return std::nullopt;
    return static_cast<std::int32_t>(n.value);
}

std::string ReadProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                              std::string_view fallback, std::size_t bufferSize)
{
    // The file is read and parsed again at each call; a ProfileFile kept by the caller serves
    // several lookups from one reading.
    return ProfileFile::Read(file).String(section, key, fallback, bufferSize);
}

} // namespace dcs::profile
