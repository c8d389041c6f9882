// What PelmonB's picture windows share program-wide: the start-up layout's values, the open-picture
// count, the operator's pending press (a held button's rectangle in the clicked window's pixels),
// the station data, the program folder, where messages go, and the main frame's side that the
// views call on (the frame implements it; without a frame the defaults answer "no window").
#pragma once

#include "platform/draw/geometry.h"
#include "platform/log/log.h"
#include "station/pelmonb/core/pelmon_station.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace dcs::station::pelmonb {

class CPelmonBView;

// The layout values of "InitShow.txt" (all 0 until the loader sets them).
struct PelmonLayout {
    std::int32_t pictureWidth = 0;      // "RANGE1": logical extent of the pictures
    std::int32_t pictureHeight = 0;
    std::int32_t menuPictureWidth = 0;  // "RANGE2": logical extent of the auxiliary-menu picture
    std::int32_t menuPictureHeight = 0;
    std::int32_t pictureLimit = 0;      // "Total"
    std::int32_t menuLeft = 0;          // "辅助菜单坐标": screen place of the auxiliary menu
    std::int32_t menuTop = 0;           // also the height of the picture area above it
};

// The main frame as the views see it.
class PelmonFrameSide {
public:
    virtual ~PelmonFrameSide() = default;
    // The picture window that had the focus last (never the menu view); null before any had it.
    virtual CPelmonBView* LastFocusedView() { return nullptr; }
    virtual void SetLastFocusedView(CPelmonBView* /*view*/) {}
    // The next picture window becomes the active one (the MDI "next window"); its view, or null.
    virtual CPelmonBView* ActivateNextPicture() { return nullptr; }
    // The view of the active picture window, or null.
    virtual CPelmonBView* ActiveView() { return nullptr; }
    // The width W of the primary screen.
    virtual int ScreenWidth() const { return 1280; }

    // ---- for the views' clicks ----
    // Leaves a text for other programs in "GraphName" (a switched picture's name, "报警确认").
    virtual void WriteGraphName(std::string_view /*text*/) {}
};

struct PelmonShell {
    PelmonShell(PelmonStation& station, Log& boxes, std::filesystem::path programFolder)
        : station(station), boxes(boxes), programFolder(std::move(programFolder))
    {
    }

    PelmonStation& station;
    Log& boxes; // message boxes of the windows
    std::filesystem::path programFolder;
    PelmonLayout layout;
    int openPictures = 0; // the auxiliary menu counts as a picture
    // The pending press of a held "MAO"/"MSP" button or commanded hot spot: its rectangle in the
    // pixels of the window clicked (empty when none), the press flag and the press state.
    CRect pressedRect;
    int pressFlag = 0;
    int pressState = 0;

    PelmonFrameSide* frame = nullptr; // null: no main frame (tests)
    PelmonFrameSide& Frame() { return frame ? *frame : m_noFrame; }

private:
    PelmonFrameSide m_noFrame;
};

} // namespace dcs::station::pelmonb
