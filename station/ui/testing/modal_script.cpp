// The modal dialog script of window tests.
#include "station/ui/testing/modal_script.h"

#include "station/ui/confirm_dlg.h"
#include "station/ui/keypad_base.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <utility>

namespace dcs::station::ui::test {

ModalScript::ModalScript()
{
    // The timer also fires in the event loop that a modal dialog runs, which is how a step gets
    // its turn while the test's own call is still waiting.
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start(5);
}

ModalScript& ModalScript::Then(Step step)
{
    // Taking the flag resets it, so one LetGo applies to one step.
    if (std::exchange(m_letGo, false)) {
        step = [step = std::move(step)](QWidget& w) {
            // Handling the release may destroy the dialog, so the step runs only if the dialog is
            // still there.
            QPointer<QWidget> alive = &w;
            if (QWindow* window = w.windowHandle())
                QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(5, 5));
            if (alive)
                step(w);
        };
    }
    m_steps.push_back(std::move(step));
    return *this;
}

ModalScript& ModalScript::LetGo()
{
    m_letGo = true;
    return *this;
}

ModalScript& ModalScript::CloseUnexpected()
{
    m_closeUnexpected = true;
    return *this;
}

ModalScript& ModalScript::Ok()
{
    return Then([this](QWidget& w) {
        messages.push_back(DialogText(w));
        if (auto* box = qobject_cast<QMessageBox*>(&w))
            box->button(QMessageBox::Ok)->click();
        else if (auto* d = qobject_cast<QDialog*>(&w))
            d->accept();
    });
}

ModalScript& ModalScript::Type(const std::string& text)
{
    return Then([this, text](QWidget& w) {
        auto* keypad = dynamic_cast<KeypadDialog*>(&w);
        if (!keypad) {
            // Recorded and closed, so a wrong dialog shows up in the compared messages and does
            // not block the test.
            messages.push_back("<not a keypad> " + DialogText(w));
            static_cast<QDialog&>(w).reject();
            return;
        }
        QLineEdit* edit = keypad->Edit();
        masked.push_back(edit->echoMode() == QLineEdit::Password);
        edit->setText(QString::fromStdString(text));
        static_cast<QPushButton*>(keypad->Control(IDOK))->click();
    });
}

ModalScript& ModalScript::Cancel()
{
    return Then([](QWidget& w) { QTest::keyClick(&w, Qt::Key_Escape); });
}

void ModalScript::Poll()
{
    QWidget* w = QApplication::activeModalWidget();
    // A dialog gets one step for each time it comes to the front. When a message box over a keypad
    // closes, the keypad is active again and differs from the last dialog seen, so it takes the
    // next step. Without that check, the 5 ms polls would spend all steps on one dialog.
    if (!w || !w->isVisible() || w == m_last || (m_steps.empty() && !m_closeUnexpected))
        return;
    m_last = w;
    seen.push_back(DialogText(*w));
    if (m_steps.empty()) {
        seen.back() = "<unexpected> " + seen.back();
        QPointer<QWidget> target = w;
        // Deferred like a step; the pointer covers a dialog that goes away first.
        QTimer::singleShot(0, w, [target] {
            if (target)
                QTest::keyClick(target.data(), Qt::Key_Escape);
        });
        return;
    }
    // Taken off the queue before it runs, so a poll during the step finds the following one at the
    // front.
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    // Run outside the poll, so that a dialog the step opens is answered by later polls.
    QPointer<QWidget> target = w;
    QTimer::singleShot(0, w, [step = std::move(step), target] {
        if (target)
            step(*target);
    });
}

std::string DialogText(QWidget& dialog)
{
    if (auto* box = qobject_cast<QMessageBox*>(&dialog))
        return box->text().toStdString();
    if (auto* confirm = dynamic_cast<CConfirmDlg*>(&dialog))
        return confirm->m_static->text().toStdString();
    return dialog.windowTitle().toStdString();
}

} // namespace dcs::station::ui::test
