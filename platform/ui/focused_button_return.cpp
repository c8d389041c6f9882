// Return at a dialog's push button that has the keyboard.
#include "platform/ui/focused_button_return.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace dcs::ui {

namespace {

// The rule's object name, by which a second installation finds the first.
constexpr const char* kReturnRuleName = "dcsFocusedButtonReturn";

bool isReturn(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers others = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && others == Qt::NoModifier;
}

// A button that Qt leaves Return to pass by: it hands the key on to its dialog, which presses its
// default button instead.
bool passesReturnOn(const QPushButton& button)
{
    return !button.autoDefault() && !button.isDefault() && button.isEnabled() && button.isVisible() &&
           button.hasFocus() && qobject_cast<const QDialog*>(button.window()) != nullptr;
}

class FocusedButtonReturnRule : public QObject {
public:
    explicit FocusedButtonReturnRule(QApplication& app) : QObject(&app)
    {
        setObjectName(kReturnRuleName);
        app.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !isReturn(*static_cast<QKeyEvent*>(event)) || !passesReturnOn(*button))
            return false;
        button->click();
        return true;
    }
};

} // namespace

void installFocusedButtonReturn()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || app->findChild<QObject*>(kReturnRuleName, Qt::FindDirectChildrenOnly))
        return;
    new FocusedButtonReturnRule(*app);
}

} // namespace dcs::ui
