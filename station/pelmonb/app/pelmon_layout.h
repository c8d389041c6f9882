// PelmonB's start-up layout without windows: the values "\Project\InitShow.txt" gives (picture
// extent, menu-picture extent, picture limit, menu origin), the picture names it lists, the screen
// rectangles of the first picture windows, and the texts of the picture limit.
//
// InitShow.txt is GBK text (or UTF-8 after a byte-order mark; a UTF-16 file is refused whole)
// read line by line (at most 80 characters a line, the line end stripped). The value of a key line is the text after its first "=" (the whole line without
// one); "RANGE1" and "RANGE2" take fields 2 and 3, "辅助菜单坐标" fields 0 and 1, "Total" the
// value; "Total" and "辅助菜单坐标" set the marker, and only lines after the marker that contain
// ".grap" name pictures (at most 8 kept, 5 opened). "END" stops the reading.
#pragma once

#include "platform/bytes/bytes.h"
#include "station/pelmonb/ui/pelmon_shell.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::station::pelmonb {

inline constexpr const char* kLayoutFileName = "InitShow.txt";
inline constexpr const char* kNoLayoutFile = "找不到图形配置文件InitShow.txt";
inline constexpr std::string_view kMenuPictureMark = "辅助菜单";
inline constexpr std::string_view kPictureExtension = ".grap";
inline constexpr std::size_t kLayoutLineLength = 80;
inline constexpr std::size_t kLayoutPictureNames = 8;
inline constexpr std::size_t kLayoutPicturesOpened = 5;
inline constexpr int kLayoutMarkerStart = 100;
// The values of the layout lie within +-100000 (a larger number in the file counts as that).
inline constexpr int kLayoutValueLimit = 100000;

struct LayoutFile {
    PelmonLayout layout;
    std::vector<std::string> pictures; // UTF-8, in file order, at most 8
    std::vector<std::string> notes;    // the values refused, one line each
};

// `GetListField`: drops everything up to and including the first comma n times and converts the
// rest as a decimal integer: an optional sign and digits, ended by a comma, a blank or the end (0
// when there are no digits: the layout value is then 0, and said with file, line and value).
// Nothing when the digits run on into other characters ("1O24", "7a") or the number lies beyond
// int32: such a value is said too, and the layout value keeps what it held.
std::optional<int> GetListField(std::string_view text, int n);

// Reads the text of "InitShow.txt" (GBK).
LayoutFile ParseLayoutFile(ByteView text);

// The auxiliary-menu picture: its name holds "辅助菜单" and ".grap".
bool IsMenuPicture(std::string_view name);

struct LayoutRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

// Where the loader puts the picture windows, one rectangle per name (at most 5), in order: the
// menu picture at (menu left, menu top) sized W - left by H - top; ordinary pictures j = 0..3 at
// (0, 0), (W/2, 0), (0, top/2), (W/2, top/2), sized W x top when fewer than 3 names are opened,
// else W/2 x top/2; a fifth ordinary picture keeps the fourth's place.
std::vector<LayoutRect> LayoutRects(const std::vector<std::string>& names, const PelmonLayout& layout, int screenWidth,
                                    int screenHeight);
// The place of one window of that layout: the menu picture's, or the place of the ordinary picture
// that opens as the `opened`-th (from 0; a picture that cannot be opened takes no place), with
// `names` picture names listed.
LayoutRect LayoutPlace(bool menuPicture, int opened, std::size_t names, const PelmonLayout& layout, int screenWidth,
                       int screenHeight);

// File Open at the picture limit.
std::string OpenLimitMessage(int limit);

} // namespace dcs::station::pelmonb
