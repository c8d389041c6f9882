// The picture view's clicks: the left button's press, release and double click on buttons and hot
// spots (in the picture view and the menu view), window B opened from the view, and the point
// information of a right click.
#include "station/pelmonb/ui/pelmonb_view.h"

namespace dcs::station::pelmonb {

void CPelmonBView::OnLButtonDown(unsigned /*flags*/, int /*x*/, int /*y*/) {}

void CPelmonBView::OnLButtonUp(unsigned /*flags*/, int /*x*/, int /*y*/) {}

void CPelmonBView::OnLButtonDblClk(unsigned /*flags*/, int /*x*/, int /*y*/) {}

void CPelmonBView::OnRButtonDown(unsigned /*flags*/, int /*x*/, int /*y*/) {}

void CPelmonBView::OpenObjectWindow(graphics::CDraw& /*object*/) {}

void CPelmonBView::SwitchPictureOnRelease(const std::string& /*pictureName*/) {}

} // namespace dcs::station::pelmonb
