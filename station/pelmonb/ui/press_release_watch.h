// The release of a left press that a box of the press took: while the press of a window is
// handled, a box or dialog it opens is modal, so the release never reaches the window (the window
// system gives it to the box, or it is dropped as an event of a window the box blocks).
#pragma once

#include <QObject>

class QWidget;

namespace dcs::station::pelmonb {

// Watches, from its making to its end, whether the left button pressed on `window` is let go
// elsewhere: a release of the left button to another widget, or a left button no longer held that
// was held when the watch began. A release to `window` itself is the window's own.
class PressReleaseWatch final : public QObject {
public:
    explicit PressReleaseWatch(const QWidget& window);
    ~PressReleaseWatch() override;
    PressReleaseWatch(const PressReleaseWatch&) = delete;
    PressReleaseWatch& operator=(const PressReleaseWatch&) = delete;

    bool TakenElsewhere() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QWidget& m_window;
    bool m_heldAtPress;
    bool m_releasedHere = false;
    bool m_releasedElsewhere = false;
};

} // namespace dcs::station::pelmonb
