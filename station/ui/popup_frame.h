// The frame that the pop-up picture windows of both operator stations share: a captioned modeless
// window in the dialog font, of the dialog template's size until its picture is read, then placed
// on its position rectangle grown by the frame and caption.
#pragma once

#include "platform/draw/geometry.h"

#include <QDialog>

namespace dcs::station::ui {

// What the frame and caption add to a window's position rectangle.
inline constexpr int kPopupFrameWidth = 7;
inline constexpr int kPopupCaptionHeight = 25;

// The window flags, the dialog font, mouse tracking, the opaque paint and the template's size.
void SetUpPopupFrame(QDialog& window);

// Grows a position rectangle by the frame (right) and the caption (bottom).
void GrowByPopupFrame(CRect& position);
// Moves the window to the grown rectangle's top-left corner and gives the client area the rest.
void PlacePopupFrame(QDialog& window, const CRect& grown);

} // namespace dcs::station::ui
