// What the dialog tests share: services that record refusals and answer the colour, font and
// point choosers as a test sets them, clicks on named buttons, and work on the next modal dialog.
#pragma once

#include "graphics/ui/dialog_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QInputMethodEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace dcs::graphics::ui::testing {

struct Answers {
    std::vector<std::string> refusals;
    Color colour = 0x123456;
    LogFont font;
    PointChoice point{"DI_012", 4, 4, 12};

    DialogServices services()
    {
        DialogServices s;
        s.refuse = [this](QWidget*, const std::string& message) { refusals.push_back(message); };
        s.chooseColour = [this](Color, QWidget*) { return std::optional<Color>(colour); };
        s.chooseFont = [this](const LogFont&, QWidget*) { return std::optional<LogFont>(font); };
        s.browsePoint = [this](QWidget*) { return std::optional<PointChoice>(point); };
        return s;
    }
};

template <class T = QWidget>
T* child(const QObject& parent, const QString& name)
{
    T* found = parent.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// A click on a named button; check boxes and radio buttons are clicked on their mark (a layout
// may stretch them far beyond their text).
inline void click(const QObject& parent, const QString& name)
{
    auto* b = child<QAbstractButton>(parent, name);
    if (!b)
        return;
    if (b->inherits("QRadioButton") || b->inherits("QCheckBox"))
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    else
        QTest::mouseClick(b, Qt::LeftButton);
}

// Replaces an edit's text as typing would (Chinese text as an input method commits it).
inline void type(const QObject& parent, const QString& name, const QString& text)
{
    auto* e = child<QLineEdit>(parent, name);
    if (!e)
        return;
    e->setFocus();
    e->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(e, Qt::Key_Delete);
    } else if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        QTest::keyClicks(e, text);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(e, &commit);
    }
}

// When the next modal dialog shows, lets `act` work on it.
inline void whenShown(std::function<void(QWidget&)> act)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        timer->stop();
        timer->deleteLater();
        act(*modal);
    });
    timer->start(5);
}

inline QString text(const QObject& parent, const QString& name)
{
    auto* e = child<QLineEdit>(parent, name);
    return e ? e->text() : QString();
}

} // namespace dcs::graphics::ui::testing
