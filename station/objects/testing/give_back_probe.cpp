// A window of one text display over a piece of picture that counts its drawings.
#include "station/objects/testing/give_back_probe.h"

#include "graphics/model/type_codes.h"
#include "station/objects/station_object.h"
#include "station/objects/testing/canvas_difference.h"

namespace dcs::station::test {

// Measures how often a text display makes the picture beneath it draw again. RunGiveBackSteps
// places a DrawCounter under the display, and each Tick runs the display's redraw and returns by
// how much the counter grew. Every drawing opens its own session on the one canvas, so what a step
// leaves there is what the next step finds.
DrawCounter::DrawCounter(const CRect& r)
{
    typeCode = graphics::type_code::CSolidRect;
    position = r;
}

void DrawCounter::Draw(DrawContext& dc)
{
    ++draws;
    dc.FillRect(position, Rgb(128, 128, 128));
}

// Members are initialised in the order of their declaration, so m_under must stay declared before
// m_picture, which holds it.
GiveBackWindow::GiveBackWindow(std::shared_ptr<graphics::CDraw> display, const CRect& under,
                               std::function<void(DrawContext&)> redraw)
    : m_under(std::make_shared<DrawCounter>(under)), m_picture{m_under, std::move(display)}, m_redraw(std::move(redraw))
{
    SetPicture(m_picture);
    m_canvas.Resize(QSize(300, 120), Rgb(255, 255, 255));
    StationCanvas::Session session(m_canvas);
    // This first drawing already counts, which is why Tick returns a difference and not the total.
    m_under->Draw(session.dc());
}

int GiveBackWindow::Tick()
{
    const int before = m_under->draws;
    StationCanvas::Session session(m_canvas);
    m_redraw(session.dc());
    return m_under->draws - before;
}

void GiveBackWindow::PaintOver(const CRect& r)
{
    StationCanvas::Session session(m_canvas);
    session.dc().FillRect(r, Rgb(255, 0, 0));
}

GiveBackSteps RunGiveBackSteps(std::shared_ptr<graphics::CDraw> display, std::function<void(DrawContext&)> redraw,
                               const CRect& within, const std::function<void()>& change)
{
    GiveBackWindow w(std::move(display), {0, 0, 300, 120}, std::move(redraw));
    GiveBackSteps steps;
    steps.first = w.Tick();
    // Image() refers to the canvas that later ticks draw on, so the comparison needs its own copy.
    const QImage shown = w.Image().copy();
    steps.steady = w.Tick();
    steps.steadyShowsTheSame = DifferingPixels(w.Image(), shown).count == 0;
    w.PaintOver(within);
    steps.overChanged = w.Tick();
    steps.overChangedShowsTheSame = DifferingPixels(w.Image(), shown).count == 0;
    change();
    steps.changed = w.Tick();
    return steps;
}

} // namespace dcs::station::test
