// The zoom box's key filter.
#include "diagram/ui/zoom_combo_box.h"

#include "diagram/ui/core/zoom_text.h"

#include <QKeyEvent>

namespace dcs::diagram {

CZoomComboBox::CZoomComboBox(QWidget* parent) : QComboBox(parent)
{
    setObjectName("zoomBox");
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // typed text stays as typed
    setFocusPolicy(Qt::StrongFocus);
    for (const char* item : {"400%", "200%", "100%", "50%", "25%"})
        addItem(QString::fromLatin1(item));
    // Adding the first item to an empty box selects it. With no item current, the text below is
    // free text, and picking "100%" from the list still counts as a change of index.
    setCurrentIndex(-1);
    setEditText("100%");
    setFixedWidth(100);
    setToolTip(QString::fromUtf8("显示比例"));
}

void CZoomComboBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A held Enter repeats; the repeats are swallowed, so one press sets the flag and moves
        // the focus once.
        if (!event->isAutoRepeat()) {
            // Flag and final text must be in place before setFocus, because the focus change leads
            // to focusOutEvent and focusLost, on which the view takes the value.
            m_entered = 1;
            setEditText(QString::fromStdString(ZoomTextAfterEnter(currentText().toStdString())));
            if (m_focusTarget)
                m_focusTarget->setFocus(Qt::OtherFocusReason);
        }
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Cursor keys and combinations with Ctrl, Alt or Meta, such as Ctrl+C, are not typed
    // characters and reach the base class unchecked.
    const bool character = typed.size() == 1 && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (key != Qt::Key_Backspace && character) {
        // The check gets the text as it was before the key; a refused character is accepted as an
        // event but never inserted.
        if (!ZoomBoxAccepts(currentText().toStdString(), typed.at(0).unicode())) {
            event->accept();
            return;
        }
    }
    QComboBox::keyPressEvent(event);
}

void CZoomComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // A drop-down list taking the focus is no loss.
    if (event->reason() != Qt::PopupFocusReason)
        emit focusLost();
}

} // namespace dcs::diagram
