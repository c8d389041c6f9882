// Test helper: mouse and key scripts played on the editing view, in logical units (one pixel at
// 96 dots per inch).
#pragma once

#include "graphic_editor/ui/graphic_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

namespace dcs::graphics::test {

// One step of a mouse script.
struct Step {
    enum Kind { Press, Move, Release, Click, DoubleClick, Type, Backspace } kind;
    CPoint at{};
    bool shift = false;
    const char* text = "";
};

inline Step press(int x, int y, bool shift = false) { return {Step::Press, {x, y}, shift}; }
inline Step move(int x, int y) { return {Step::Move, {x, y}}; }
inline Step release(int x, int y, bool shift = false) { return {Step::Release, {x, y}, shift}; }
inline Step click(int x, int y, bool shift = false) { return {Step::Click, {x, y}, shift}; }
inline Step doubleClick(int x, int y) { return {Step::DoubleClick, {x, y}}; }
inline Step type(const char* text) { return {Step::Type, {}, false, text}; }
inline Step backspace() { return {Step::Backspace}; }

// A double click whose second press opens a dialog: its release goes to the dialog, not the view.
inline void DoubleClickOpening(CGraphicView& view, QPoint at)
{
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    QMouseEvent second(QEvent::MouseButtonDblClick, at, view.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(&view, &second);
    QApplication::processEvents();
}

inline void Play(CGraphicView& view, const Step& s)
{
    const QPoint p(s.at.x, s.at.y);
    const Qt::KeyboardModifiers mods = s.shift ? Qt::ShiftModifier : Qt::NoModifier;
    switch (s.kind) {
    case Step::Press: QTest::mousePress(&view, Qt::LeftButton, mods, p); break;
    case Step::Move: QTest::mouseMove(&view, p); break;
    case Step::Release: QTest::mouseRelease(&view, Qt::LeftButton, mods, p); break;
    case Step::Click: QTest::mouseClick(&view, Qt::LeftButton, mods, p); break;
    case Step::DoubleClick: {
        // A click, then the second press arrives as the double click itself.
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, p);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, p, view.mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(&view, &dbl);
        QMouseEvent up(QEvent::MouseButtonRelease, p, view.mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(&view, &up);
        break;
    }
    case Step::Type:
        for (const char32_t c : QString::fromUtf8(s.text).toUcs4()) {
            const QString text = QString::fromUcs4(&c, 1);
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, text);
            QApplication::sendEvent(&view, &key);
        }
        break;
    case Step::Backspace: QTest::keyClick(&view, Qt::Key_Backspace); break;
    }
}

} // namespace dcs::graphics::test
