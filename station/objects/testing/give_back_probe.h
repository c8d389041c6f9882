// A window of one text display over a piece of picture that counts how often it is drawn again,
// for the tests of what a display's drawing gives back to the picture: the display's redraw runs
// on a canvas as a tick runs it, and the count says what it gave back.
#pragma once

#include "graphics/model/draw_object.h"
#include "graphics/model/object_list.h"
#include "station/objects/station_canvas.h"

#include <QImage>

#include <functional>
#include <memory>
#include <ostream>

namespace dcs::station::test {

// A piece of picture: its position rectangle filled in grey by the full repaint's drawing, which
// it counts.
class DrawCounter : public graphics::CDraw {
public:
    explicit DrawCounter(const CRect& r);
    void Draw(DrawContext& dc) override;
    int draws = 0;
};

class GiveBackWindow {
public:
    // The picture: the counter over `under`, then the display (the station's class or PelmonB's);
    // `redraw` is the display's tick redraw. The window is 300 x 120 pixels, one per unit.
    GiveBackWindow(std::shared_ptr<graphics::CDraw> display, const CRect& under,
                   std::function<void(DrawContext&)> redraw);

    // One redraw of the display; how often it drew the picture under it again.
    int Tick();
    // Another drawing lands on the canvas under the display (a red rectangle).
    void PaintOver(const CRect& r);
    const QImage& Image() const { return m_canvas.Image(); }

private:
    std::shared_ptr<DrawCounter> m_under;
    graphics::DrawObjectList m_picture;
    std::function<void(DrawContext&)> m_redraw;
    StationCanvas m_canvas;
};

// What a text display on the picture gave back, tick after tick: its first drawing; the same text
// again; the same text after another drawing landed on the canvas within it; another text. For each,
// how often the picture under it was drawn again, and after the second and third whether the
// window shows what it showed after the first.
struct GiveBackSteps {
    int first = 0;
    int steady = 0;
    bool steadyShowsTheSame = false;
    int overChanged = 0;
    bool overChangedShowsTheSame = false;
    int changed = 0;
    friend bool operator==(const GiveBackSteps&, const GiveBackSteps&) = default;
    friend std::ostream& operator<<(std::ostream& os, const GiveBackSteps& s)
    {
        return os << "{" << s.first << ", " << s.steady << ", " << s.steadyShowsTheSame << ", " << s.overChanged << ", "
                  << s.overChangedShowsTheSame << ", " << s.changed << "}";
    }
};

// The steps over a piece of picture as large as the window, with the other drawing at `within`, a
// rectangle within the display's text, and `change` giving it another text.
GiveBackSteps RunGiveBackSteps(std::shared_ptr<graphics::CDraw> display, std::function<void(DrawContext&)> redraw,
                               const CRect& within, const std::function<void()>& change);

} // namespace dcs::station::test
