// The standard operator faceplates as data: the seven kinds in the kind chooser's order with their
// pages and bitmap files, and for each kind the objects its faceplate appends, in append order,
// at fixed picture coordinates over the kind's background bitmap.
#pragma once

#include "platform/draw/geometry.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace dcs::graphics {

// The colours of the layouts and of the generator's settings (0x00BBGGRR).
namespace faceplate_colour {
inline constexpr Color Blue = 0xFF0000, Red = 0x0000FF, Green = 0x00FF00, White = 0xFFFFFF, Silver = 0xC0C0C0;
}

// The class of an appended object.
enum class FaceplatePart { Bitmap, Button, SolidRect, Pointer, Bar, Ellipse, Data, Switch, Text };

// One appended object. The bitmap's rectangle comes from the bitmap's size, not from here.
struct FaceplateItem {
    FaceplatePart part;
    CRect rect{};
    int buttonText = 0;          // buttons: 1-based button text of the kind page, 0 for no caption
    std::optional<Color> colour; // buttons: text colour; pointers: colour; bars: bar colour
    int direction = 0;           // pointers: 0 right, 1 down, 2 left, 3 up; bars: 1 horizontal
    Color barBackground = 0;     // bars
    const char* text = "";       // texts
};

struct FaceplateKind {
    const char* name;      // the kind chooser's item and the bitmap file's stem
    const char* pageClass; // the kind page's class
    int dialog;            // the kind page's dialog
    int buttonTexts;       // button texts on the page
    bool whiteFill;        // data, switch and text objects take white as their fill colour
    std::span<const FaceplateItem> items;
};

// The kinds in the chooser's order.
std::span<const FaceplateKind> FaceplateKinds();
// The kind named exactly `name`, or null.
const FaceplateKind* FindFaceplateKind(std::string_view name);
// "<kind name>.bmp".
std::string FaceplateBitmapName(const FaceplateKind& kind);

} // namespace dcs::graphics
