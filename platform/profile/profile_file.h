// Profile files (".ini": "HisIP.ini", "Gateway.ini", "IMlist%d.ini"), read with the rules of the
// profile functions: "[section]" lines open a section, "key=value" lines give values; section and
// key names match without regard to ASCII case and the first match counts; blanks around names
// and values are dropped, and a value enclosed in a pair of quotes loses them; a missing file,
// section or key gives the caller's default; a value is cut to the caller's buffer less its
// terminator (counted in GBK bytes, at a whole character). Files are GBK, or UTF-8 after a
// byte-order mark; a file in UTF-16 is refused whole (nothing is read from it, see Refusal); texts
// here are UTF-8.
#pragma once

#include "platform/bytes/bytes.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::profile {

class ProfileFile {
public:
    // An empty profile when the file cannot be read.
    static ProfileFile Read(const std::filesystem::path& file);
    static ProfileFile Parse(ByteView bytes);

    // The value as written (UTF-8), or nothing when the section or the key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // The value cut to `bufferSize` - 1 GBK bytes, or the default (cut the same way).
    std::string String(std::string_view section, std::string_view key, std::string_view fallback,
                       std::size_t bufferSize) const;
    // The decimal number of the value (an optional sign and digits, ended by the end of the value
    // or a blank, so that a note may follow) within min..max; the default when the key is missing;
    // nothing when the value holds no such number ("66OO", "7a", "nan", a number beyond the range):
    // the caller says so and takes its default.
    std::optional<std::int32_t> Int(std::string_view section, std::string_view key, std::int32_t fallback,
                                    std::int32_t min = INT32_MIN, std::int32_t max = INT32_MAX) const;

    // When the file was refused (UTF-16), the words saying so for a file of that name.
    std::optional<std::string> Refusal(std::string_view fileName) const;

private:
    std::string m_refusedEncoding;
    struct Entry {
        std::string section, key, value;
    };
    std::vector<Entry> m_entries;
};

// One string of one file, as the profile function reads it.
std::string ReadProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                              std::string_view fallback, std::size_t bufferSize);

} // namespace dcs::profile
