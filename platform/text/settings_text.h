// The text of a small settings or list file written by hand (exchange lists, start-up layouts,
// profile files, the station's picture configuration): GBK, or, after the byte-order mark that some
// editors write (EF BB BF), the UTF-8 that the mark announces. A file in UTF-16 (as another editor
// saves "Unicode", with or without its mark) is no such text: it is refused as a whole, and nothing
// is read from it.
#pragma once

#include <string>
#include <string_view>

namespace dcs {

struct SettingsText {
    std::string utf8;     // the text; empty when refused
    std::string encoding; // "UTF-16LE" or "UTF-16BE" when the file is refused
    bool refused() const { return !encoding.empty(); }
};

SettingsText DecodeSettingsText(std::string_view bytes);

// The words of a refusal: "DEHI.txt is UTF-16LE text, not GBK or UTF-8; nothing is taken from it".
std::string SettingsTextRefusal(std::string_view file, const SettingsText& text);

} // namespace dcs
