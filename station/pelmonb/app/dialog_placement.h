// Where PelmonB's boxes and dialogs open. The frame spans every screen of the layout, so a box that
// opened over its owner's top-level window (the frame) would open at the middle of the frame - on
// one screen at its far right edge, away from the picture window clicked. Every modal box and
// dialog of a picture window opens centred on that window instead, within the screen it is on:
// the picture window of its owner, or, for one without an owner, that of the window in hand (the
// active picture window). Boxes of windows of their own (window B, a keypad) keep opening over them.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class QDialog;
class QWidget;

namespace dcs::station::pelmonb {

class CMainFrame;

// The top-left corner of a window of `size` centred on `over`, moved into `screen` where it would
// leave it (left and top kept inside when it is larger).
QPoint CentredWithin(const QRect& over, const QSize& size, const QRect& screen);

class DialogPlacement final : public QObject {
public:
    // Places the dialogs of `frame`'s picture windows while it lives.
    explicit DialogPlacement(CMainFrame& frame);
    ~DialogPlacement() override;
    DialogPlacement(const DialogPlacement&) = delete;
    DialogPlacement& operator=(const DialogPlacement&) = delete;

    // The picture window a modal dialog belongs to; null for a dialog of a window of its own.
    QWidget* PictureWindowOf(const QDialog& dialog) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CMainFrame& m_frame;
    QPointer<QObject> m_showing; // the dialog whose own show handling runs now
};

} // namespace dcs::station::pelmonb
