// The selection of the offered text when a dialog opens.
#include "platform/ui/dialog_opening.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace dcs::ui {

namespace {

// The dynamic property that marks a dialog shown and not yet given the keyboard.
constexpr const char* kOpeningProperty = "dcsDialogOpening";
// The filter's object name, by which a second installation finds the first.
constexpr const char* kFilterName = "dcsDialogOpeningSelection";

void selectOffered(QLineEdit* edit)
{
    if (edit && !edit->isReadOnly() && !edit->hasSelectedText())
        edit->selectAll();
}

// Selects the text of `widget`, which gets the keyboard as its dialog opens.
void selectAtOpening(QWidget* widget)
{
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
        if (!spin->isReadOnly())
            spin->selectAll();
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (combo->isEditable())
            selectOffered(combo->lineEdit());
        return;
    }
    selectOffered(qobject_cast<QLineEdit*>(widget));
}

class DialogOpeningFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow() && !event->spontaneous())
                dialog->setProperty(kOpeningProperty, true);
            break;
        case QEvent::Hide:
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow())
                dialog->setProperty(kOpeningProperty, QVariant());
            break;
        case QEvent::FocusIn: {
            // Only the widget that really takes the keyboard: a dialog being shown first sends its
            // focus widget (or itself) a focus event of its own while its window is not active yet.
            auto* widget = qobject_cast<QWidget*>(watched);
            QWidget* window = widget ? widget->window() : nullptr;
            if (!window || window == widget || !widget->hasFocus() || !window->property(kOpeningProperty).toBool())
                break;
            window->setProperty(kOpeningProperty, QVariant());
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
                selectAtOpening(widget);
            break;
        }
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void installDialogOpeningSelection()
{
    auto* app = QCoreApplication::instance();
    if (!app || app->findChild<QObject*>(kFilterName, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new DialogOpeningFilter(app);
    filter->setObjectName(kFilterName);
    app->installEventFilter(filter);
}

} // namespace dcs::ui
