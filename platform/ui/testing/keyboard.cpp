// Typing into the widget that has the keyboard.
#include "platform/ui/testing/keyboard.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace dcs::ui::testing {

bool waitForKeyboard(QWidget& window)
{
    // An active window may still have no focus widget, so the second wait looks for one and checks
    // that it lies in this window, not in another of the application.
    return QTest::qWaitForWindowActive(&window) && QTest::qWaitFor([&window] {
               const QWidget* focus = QApplication::focusWidget();
               return focus && focus->window() == &window;
           });
}

bool typeAtKeyboard(const QString& keys, Qt::KeyboardModifiers held)
{
    for (const QChar c : keys) {
        // Looked up anew for each key, since the key before may have moved the focus or closed the
        // window.
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return false;
        // QTest presses the modifiers' own keys around the key, each at this widget.
        if (c == QLatin1Char('\r'))
            QTest::keyClick(focus, Qt::Key_Return, held);
        else
            QTest::keyClick(focus, c.toLatin1(), held);
    }
    return true;
}

bool pressKeyAtKeyboard(Qt::Key key)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return false;
    QTest::keyClick(focus, key);
    return true;
}

void typeIntoNextModal(const QString& keys, std::function<void(QDialog&)> atOpening,
                       std::function<void(QDialog&)> after)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, keys, atOpening, after] {
        // A modal widget that is not a QDialog gives null and the timer goes on polling. The
        // QPointer notices when the typed keys lead to the dialog's deletion.
        QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before the wait below, which runs the event loop: a timer still running would
        // fire in it and type the keys a second time.
        timer->stop();
        timer->deleteLater();
        if (!waitForKeyboard(*dialog)) {
            ADD_FAILURE() << dialog->objectName().toStdString() << " opened without the keyboard";
            // Ends the dialog's own loop, so that the code that opened it goes on and the test
            // fails instead of hanging.
            dialog->reject();
            return;
        }
        if (atOpening)
            atOpening(*dialog);
        typeAtKeyboard(keys);
        // A Return among the keys may have hidden the dialog or destroyed it, so both are checked.
        if (after && dialog && dialog->isVisible())
            after(*dialog);
    });
    timer->start(10);
}

} // namespace dcs::ui::testing
