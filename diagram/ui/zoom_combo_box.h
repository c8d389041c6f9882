// CZoomComboBox: the zoom box on the standard tool bar (items "400%" to "25%", text "100%"). It
// takes digits and one point as typed characters; Enter sets the entered flag, appends "%" and
// gives the keyboard focus to the view, which then takes the value (on losing the focus).
#pragma once

#include <QComboBox>

namespace dcs::diagram {

class CZoomComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CZoomComboBox(QWidget* parent = nullptr);

    // Set by Enter; the view clears it when it takes the value.
    int m_entered = 0;
    // Where Enter sends the keyboard focus.
    void setFocusTarget(QWidget* target) { m_focusTarget = target; }

signals:
    // The box lost the keyboard focus.
    void focusLost();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QWidget* m_focusTarget = nullptr;
};

} // namespace dcs::diagram
