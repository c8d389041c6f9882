// PelmonB's start-up layout: reading InitShow.txt and placing the first picture windows.
#include "station/pelmonb/app/pelmon_layout.h"

#include "platform/text/text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace dcs::station::pelmonb {

namespace {

// The usual decimal conversion: blanks, a sign, digits up to the first other character.
int leadingInteger(std::string_view text)
{
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos)
        return 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-')
        negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), INT32_MAX + std::int64_t{1});
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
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

int GetListField(std::string_view text, int n)
{
    for (int i = 0; i < n; ++i) {
        const std::size_t comma = text.find(',');
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return leadingInteger(text);
}

LayoutFile ParseLayoutFile(ByteView bytes)
{
    LayoutFile result;
    PelmonLayout& layout = result.layout;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    int marker = kLayoutMarkerStart;
    int index = 0;
    for (std::size_t pos = 0; pos < text.size(); ++index) {
        std::size_t end = text.find('\n', pos);
        std::string_view raw = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        // Only the line end goes: a last line without one keeps all its characters.
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        const std::string line = gbkToUtf8(gbkWholePrefix(raw, kLayoutLineLength));
        const std::string_view value = valueOf(line);
        if (contains(line, "RANGE1")) {
            layout.pictureWidth = fit(GetListField(value, 2));
            layout.pictureHeight = fit(GetListField(value, 3));
        }
        if (contains(line, "RANGE2")) {
            layout.menuPictureWidth = fit(GetListField(value, 2));
            layout.menuPictureHeight = fit(GetListField(value, 3));
        }
        if (contains(line, "Total")) {
            layout.pictureLimit = fit(leadingInteger(value));
            marker = index;
        }
        if (contains(line, "辅助菜单坐标")) {
            layout.menuLeft = fit(GetListField(value, 0));
            layout.menuTop = fit(GetListField(value, 1));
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
