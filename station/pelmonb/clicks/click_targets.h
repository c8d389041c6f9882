// Where a clicked object of a PelmonB picture view leads: the pop-up action window it opens (file,
// title, tag, rectangle), the picture it switches to, the program it starts and the zoom rectangle
// a drag selects. Names stored in objects are taken as plain file names only; anything else is a
// file that cannot be opened.
#pragma once

#include "platform/draw/geometry.h"
#include "platform/log/log.h"

#include <filesystem>
#include <optional>
#include <string>

namespace dcs::station::pelmonb {

inline constexpr int kMaxViewPopups = 10;
inline constexpr const char* kNotAPictureFile = "非图形文件，请检察";
inline constexpr const char* kPictureFileEnding = "grap";
// The smallest width and height of a zoom rectangle.
inline constexpr int kMinZoomSide = 5;

// A pop-up action window to open over the view.
struct PopupOpening {
    CRect rect;                    // screen pixels, as stored in the object
    std::filesystem::path file;    // empty when the stored name is no plain file name
    std::string windowName;        // as stored
    int tag = -1;                  // the opening object's index
    std::string title;             // the window name without its ".wnd"
};

// The window file below the picture folder; a stored name that is no plain file name gives an
// empty window and a log line naming it.
PopupOpening MakePopupOpening(const std::filesystem::path& pictureFolder, const std::string& windowName,
                              const CRect& rect, int tag, Log& log);

// The outcome of a picture switch request.
struct PictureTarget {
    bool notAPicture = false;   // the name does not end in "grap": the operator is told
    std::filesystem::path file; // empty when there is nothing to open
};
PictureTarget PictureSwitchTarget(const std::filesystem::path& pictureFolder, const std::string& pictureName);

// A program to start: the stored command line and whether it runs maximised. A button's program
// lies in the program folder; a hot spot's text is taken as it stands (its program is still
// looked for in the program folder only, and no shell sees the line).
struct ProgramRequest {
    std::string commandLine;
    bool maximised = false;
};

// The normalised rectangle of a zoom drag from `start` to (x, y); nothing when it is less than
// 5 wide or 5 high.
std::optional<CRect> ZoomSelection(CPoint start, int x, int y);

} // namespace dcs::station::pelmonb
