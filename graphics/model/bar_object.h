// CBar: a bar graph bound to one point (type code 16): a framed rectangle in which a bar grows from
// one edge in proportion to the value; the bar colour may follow five value bands. The editor draws
// a preview fill from the common value between the preview minimum and maximum.
#pragma once

#include "graphics/model/display_dialog_data.h"
#include "graphics/model/rect_shape.h"

#include <optional>
#include <string>

namespace dcs::graphics {

// Directions of growth: from the bottom up, from the left rightward, from the top down, from the
// right leftward.
namespace bar_direction {
inline constexpr int Up = 0, Right = 1, Down = 2, Left = 3;
}

class CBar : public RectShape {
    DCS_DECLARE_SERIAL(CBar)
public:
    CBar();
    // The creation constructor: bound to station 1, point 0, kind AI.
    CBar(const CRect& rect, Color foreColour, Color fillColour, const std::string& text);

    void Serialize(CArchive& ar) override;
    bool EditProperties(PropertyDialogs& dialogs) override;
    void Draw(DrawContext& dc) override;

    int frame = 1;
    Color barColour = 0;
    Color backgroundColour = 0xFFFFFF;
    Color creationFore = 0;
    Color creationFill = 0;
    int direction = bar_direction::Up;
    float previewMax = 0.0f;
    float previewMin = 0.0f;
    std::string textOne;
    std::string textTwo;
    ColourBands bands{0, {}, {1.0, 1.0, 1.0, 1.0, 1.0}, {15, 15, 15, 15, 15}};
    int maxFill = 100;
    int minFill = 0;
    double maxValue = 1.0;
    double minValue = 0.0;
    int barColourIndex = 15;
    int backgroundColourIndex = 15;
    BarDialogData dialog; // dialog 157, kept with the object (not stored)
};

// The preview fill of `bar` for the value v between lo and hi, by direction; nothing for a
// direction outside 0..3 or an empty range (lo = hi), so the editor then draws no fill.
std::optional<CRect> BarFillRect(const CRect& bar, int direction, double v, double lo, double hi);

// The preview values a new bar gets: maximum 1.6, minimum 0.0, common value 1.07.
inline constexpr float kBarPreviewMax = 1.6f;
inline constexpr float kBarPreviewValue = 1.07f;

void PresetBarDialog(const CBar& object, BarDialogData& d);
void ApplyBarDialog(const BarDialogData& d, CBar& object);

} // namespace dcs::graphics
