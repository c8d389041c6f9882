// CHyperLinkButton: a push button that looks like a link. Its text is flat; while the mouse is
// over it the text turns blue and underlined inside a raised frame (sunken while pressed) and the
// cursor is a hand. Pressing and releasing clears the highlight until the mouse moves again; a
// disabled button shows etched grey text.
#pragma once

#include <QPushButton>

namespace dcs::diagram {

class CHyperLinkButton : public QPushButton {
    Q_OBJECT
public:
    explicit CHyperLinkButton(const QString& text, QWidget* parent = nullptr);

    bool hovering() const { return m_hover; }
    bool pressedDown() const { return m_pressed; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setHover(bool hover);

    bool m_pressed = false;
    bool m_hover = false;
};

} // namespace dcs::diagram
