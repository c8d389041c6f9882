// CPercentProgressCtrl: a progress bar that paints itself, the bar in the highlight colour over the
// background and a centred text drawn over each part in the other part's colour. It keeps its own
// position, step, bounds and text, and redraws at once when the bar's width changes, so that it
// shows progress while a command runs without a message loop.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace dcs::simulator {

class CPercentProgressCtrl : public QWidget {
public:
    explicit CPercentProgressCtrl(QWidget* parent = nullptr);

    void SetRange(int lower, int upper);
    int SetStep(int step);
    // Stores the position and returns the previous one; when the bar's width changes the control
    // is painted at once.
    int SetPos(int position);
    int StepIt() { return SetPos(m_nPos + m_nStepSize); }
    int OffsetPos(int offset) { return SetPos(m_nPos + offset); }
    int GetPos() const { return m_nPos; }
    // The window text: drawn in place of the percentage when not empty.
    void SetWindowText(const QString& text);
    QString GetWindowText() const { return m_strText; }
    void SetShowText(bool show);

    void SetBarColour(QColor c) { m_crBar = c; update(); }
    void SetBgColour(QColor c) { m_crBackground = c; update(); }
    void SetTextColours(QColor overBackground, QColor overBar)
    {
        m_crTextOverBackground = overBackground;
        m_crTextOverBar = overBar;
        update();
    }

    // The width in pixels of the bar at the last redraw (-1 before the first).
    int barWidth() const { return m_nBarWidth; }
    // The bar's width for a position in a client area of this width.
    int barWidthFor(int position, int clientWidth) const;
    // The face into a painter (the printer's too).
    void Paint(QPainter& painter, const QRect& client) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_nPos = 0;
    int m_nStepSize = 1;
    int m_nMax = 100;
    int m_nMin = 0;
    QString m_strText;
    bool m_bShowText = true;
    int m_nBarWidth = -1;
    QColor m_crBar, m_crBackground, m_crTextOverBackground, m_crTextOverBar;
};

} // namespace dcs::simulator
