// PelmonB's start-up layout: reading InitShow.txt and placing the first picture windows.
#include "station/pelmonb/app/pelmon_layout.h"

#include "platform/text/number_text.h"
#include "platform/text/settings_text.h"
#include "platform/text/text.h"

#include <algorithm>
#include <cstdint>

namespace dcs::station::pelmonb {

namespace {

std::string_view withoutBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Field n of a comma-separated text: its digits with an optional sign, ended by a comma, a blank or
// the end. A field that is no number keeps its fault (NoNumber: no digits, which the usual decimal
// conversion reads as 0), and its `rest` is the field's text.
NumberRead<long long> listField(std::string_view text, int n)
{
    for (int i = 0; i < n; ++i) {
        const std::size_t comma = text.find(',');
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    NumberRead<long long> r = ReadLeadingInteger(text, INT32_MIN, INT32_MAX, ",");
    if (!r.ok())
        r.rest = withoutBlanks(text.substr(0, text.find(',')));
    return r;
}

// A full-width digit ("５", U+FF10..U+FF19), as a Chinese input method types one.
bool holdsFullWidthDigit(std::string_view utf8)
{
    for (std::size_t at = utf8.find("\xEF\xBC"); at != std::string_view::npos; at = utf8.find("\xEF\xBC", at + 1))
        if (at + 2 < utf8.size() && static_cast<unsigned char>(utf8[at + 2]) >= 0x90 &&
            static_cast<unsigned char>(utf8[at + 2]) <= 0x99)
            return true;
    return false;
}

std::string_view valueOf(std::string_view line)
{
    const std::size_t eq = line.find('=');
    return eq == std::string_view::npos ? line : line.substr(eq + 1);
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A layout value kept within what a screen can mean, so that the sizes and messages worked out
// from it (W - left, limit - 1, width - 3) cannot overflow.
int fit(int value) { return std::clamp(value, -kLayoutValueLimit, kLayoutValueLimit); }

} // namespace

std::optional<int> GetListField(std::string_view text, int n)
{
    const NumberRead<long long> r = listField(text, n);
    if (r.fault == NumberFault::NoNumber)
        return 0;
    return r.ok() ? std::optional<int>(static_cast<int>(r.value)) : std::nullopt;
}

LayoutFile ParseLayoutFile(ByteView bytes)
{
    LayoutFile result;
    PelmonLayout& layout = result.layout;
    const SettingsText decoded =
        DecodeSettingsText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (decoded.refused()) {
        result.notes.push_back(SettingsTextRefusal(kLayoutFileName, decoded) + ", and no picture opens");
        return result;
    }
    const std::string_view text = decoded.utf8;
    int marker = kLayoutMarkerStart;
    int index = 0;
    // A field that is no number is said. One without digits (empty, "nan", a full-width "５") is 0,
    // as the usual decimal conversion reads it; any other keeps what the value held.
    const auto take = [&](std::string_view value, int n, const char* what, int& out) {
        const NumberRead<long long> r = listField(value, n);
        if (r.ok()) {
            out = fit(static_cast<int>(r.value));
            return;
        }
        const bool none = r.fault == NumberFault::NoNumber;
        std::string said = none && r.rest.empty() ? std::string("has no value")
                                                  : IntegerRefusal(r.rest, r.fault, INT32_MIN, INT32_MAX);
        if (holdsFullWidthDigit(r.rest))
            said += " (its digits are full-width)";
        if (none)
            out = 0;
        result.notes.push_back(std::string(kLayoutFileName) + " line " + std::to_string(index + 1) + ": the " + what +
                               " " + said + (none ? "; it is 0" : "; it stays " + std::to_string(out)));
    };
    for (std::size_t pos = 0; pos < text.size(); ++index) {
        std::size_t end = text.find('\n', pos);
        std::string_view raw = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        // Only the line end goes: a last line without one keeps all its characters.
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        const std::string line = gbkToUtf8(gbkWholePrefix(utf8ToGbk(raw), kLayoutLineLength));
        const std::string_view value = valueOf(line);
        if (contains(line, "RANGE1")) {
            take(value, 2, "picture width", layout.pictureWidth);
            take(value, 3, "picture height", layout.pictureHeight);
        }
        if (contains(line, "RANGE2")) {
            take(value, 2, "menu-picture width", layout.menuPictureWidth);
            take(value, 3, "menu-picture height", layout.menuPictureHeight);
        }
        if (contains(line, "Total")) {
            take(value, 0, "picture limit", layout.pictureLimit);
            marker = index;
        }
        if (contains(line, "辅助菜单坐标")) {
            take(value, 0, "menu left", layout.menuLeft);
            take(value, 1, "menu top", layout.menuTop);
            marker = index;
        }
        if (contains(line, "END"))
            break;
        if (index > marker && contains(line, kPictureExtension) && result.pictures.size() < kLayoutPictureNames)
            result.pictures.push_back(line);
    }
    return result;
}

bool IsMenuPicture(std::string_view name) { return contains(name, kMenuPictureMark) && contains(name, kPictureExtension); }

LayoutRect LayoutPlace(bool menuPicture, int opened, std::size_t names, const PelmonLayout& layout, int screenWidth,
                       int screenHeight)
{
    if (menuPicture)
        return {layout.menuLeft, layout.menuTop, screenWidth - layout.menuLeft, screenHeight - layout.menuTop};
    const bool full = std::min(names, kLayoutPicturesOpened) < 3;
    const int width = full ? screenWidth : screenWidth / 2;
    const int height = full ? layout.menuTop : layout.menuTop / 2;
    const LayoutRect places[] = {{0, 0, width, height},
                                 {screenWidth / 2, 0, width, height},
                                 {0, layout.menuTop / 2, width, height},
                                 {screenWidth / 2, layout.menuTop / 2, width, height}};
    return places[std::clamp(opened, 0, 3)];
}

std::vector<LayoutRect> LayoutRects(const std::vector<std::string>& names, const PelmonLayout& layout, int screenWidth,
                                    int screenHeight)
{
    const std::size_t n = std::min(names.size(), kLayoutPicturesOpened);
    std::vector<LayoutRect> rects;
    int j = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const bool menu = IsMenuPicture(names[i]);
        rects.push_back(LayoutPlace(menu, j, n, layout, screenWidth, screenHeight));
        if (!menu)
            ++j;
    }
    return rects;
}

std::string OpenLimitMessage(int limit) { return "最多打开" + std::to_string(limit) + "个画面"; }

} // namespace dcs::station::pelmonb
