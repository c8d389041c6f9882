// The combo box that reports the Enter key.
#include "simulator/ui/enter_combo_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace dcs::simulator {

QEvent::Type EnterComboEvent::type()
{
    static const auto t = static_cast<QEvent::Type>(QEvent::registerEventType(QEvent::User + 5));
    return t;
}

CEnterComboBox::CEnterComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // The history is kept by the search itself, not by the box on Enter.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(10);
}

void CEnterComboBox::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_pTarget) {
        EnterComboEvent message(this);
        QApplication::sendEvent(m_pTarget, &message);
    }
    QComboBox::keyPressEvent(event);
}

} // namespace dcs::simulator
