// Test helper: answers the modal dialogs and message boxes that code under test opens, one
// handler per dialog in order, and records the texts of the message boxes.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace dcs::dovotest {

class ModalScript {
public:
    using Handler = std::function<void(QWidget*)>;
    ModalScript();
    ~ModalScript();

    // The next modal window is given to `handler`.
    ModalScript& then(Handler handler);
    // The next modal window is a message box: its text is recorded and `button` pressed.
    ModalScript& answer(QMessageBox::StandardButton button);

    bool done() const { return m_handlers.empty(); }
    // Texts, captions and icons of the message boxes answered.
    std::vector<std::string> texts;
    std::vector<std::string> captions;
    std::vector<QMessageBox::Icon> icons;
    std::vector<QMessageBox::StandardButtons> buttons;

private:
    void poll();

    std::deque<Handler> m_handlers;
    QPointer<QWidget> m_last;
    QTimer m_timer;
};

// The child of `parent` with that object name, of that type (fails the test when missing).
template <class T>
T* child(QObject* parent, const char* name)
{
    return parent->findChild<T*>(QString::fromLatin1(name));
}

} // namespace dcs::dovotest
