// The tool windows' common behaviour.
#include "diagram/ui/tool_window.h"

#include <QCloseEvent>

namespace dcs::diagram {

ToolWindow::ToolWindow(QWidget* parent) : QDialog(parent) { setWindowFlag(Qt::Tool); }

void ToolWindow::ShowWithKeyboard(QWidget* field)
{
    show();
    raise();
    activateWindow();
    if (field)
        field->setFocus(Qt::ActiveWindowFocusReason);
}

void ToolWindow::closeEvent(QCloseEvent* event)
{
    // The dialog's own close would reject, which keeps it open.
    hide();
    event->accept();
    emit closed();
}

} // namespace dcs::diagram
