// The pop-up picture windows' frame.
#include "station/ui/popup_frame.h"

#include "station/ui/dialog_units.h"

#include <algorithm>

namespace dcs::station::ui {

namespace {

// The dialog template's size in its font's dialog units.
constexpr int kTemplateWidth = 103;
constexpr int kTemplateHeight = 144;

} // namespace

void SetUpPopupFrame(QDialog& window)
{
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont font("宋体");
    font.setPointSize(8);
    window.setFont(font);
    window.setMouseTracking(true);
    window.setAttribute(Qt::WA_OpaquePaintEvent);
    // The units are measured from `font`, so the template's 103 by 144 units become pixels of the
    // font set above; another font gives another window size.
    const DialogUnits du(font);
    window.resize(du.rect(0, 0, kTemplateWidth, kTemplateHeight).size());
}

// Only right and bottom move, so 0,0,200,100 becomes 0,0,207,125. PlacePopupFrame takes the same 7
// and 25 off again; growing a rectangle twice would leave the client area too large.
void GrowByPopupFrame(CRect& position)
{
    position.right += kPopupFrameWidth;
    position.bottom += kPopupCaptionHeight;
}

void PlacePopupFrame(QDialog& window, const CRect& position)
{
    window.move(position.left, position.top);
    // An empty or inverted rectangle still gives a client area of one pixel by one.
    window.resize(std::max(1, position.right - position.left - kPopupFrameWidth),
                  std::max(1, position.bottom - position.top - kPopupCaptionHeight));
}

} // namespace dcs::station::ui
