// Answering modal windows in tests.
#include "modal_script.h"

#include <QAbstractButton>
#include <QApplication>

namespace dcs::dovotest {

ModalScript::ModalScript()
{
    // Code under test blocks in a modal window's own event loop, where the timer still fires, so
    // poll() can answer from inside it.
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start(10);
}

ModalScript::~ModalScript() { m_timer.stop(); }

ModalScript& ModalScript::then(Handler handler)
{
    m_handlers.push_back(std::move(handler));
    return *this;
}

ModalScript& ModalScript::answer(QMessageBox::StandardButton button)
{
    return then([this, button](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // Another kind of window still uses up this handler: nothing is recorded and the window
        // stays open.
        if (!box)
            return;
        texts.push_back(box->text().toStdString());
        captions.push_back(box->windowTitle().toStdString());
        icons.push_back(box->icon());
        buttons.push_back(box->standardButtons());
        if (QAbstractButton* b = box->button(button))
            b->click();
    });
}

void ModalScript::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == m_last || !modal->isVisible() || m_handlers.empty())
        return;
    // Keeps later ticks from spending the next handler on a window still open; the QPointer clears
    // itself when that window is destroyed.
    m_last = modal;
    Handler h = std::move(m_handlers.front());
    m_handlers.pop_front();
    h(modal);
}

} // namespace dcs::dovotest
