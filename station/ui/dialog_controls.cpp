// The controls of the stations' small dialogs.
#include "station/ui/dialog_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dcs::station::ui {

// Creates plain child controls at given pixel places and names them by their decimal identifier,
// which is the key DialogControl later searches by.
QFont StationDialogFont()
{
    QFont font("宋体");
    font.setPointSize(9);
    return font;
}

QPushButton* AddDialogButton(QWidget* parent, int id, const QString& text, QRect at)
{
    auto* b = new QPushButton(text, parent);
    if (id != 0)
        b->setObjectName(QString::number(id));
    b->setGeometry(at);
    // Qt makes buttons inside a dialog auto-default, so Enter could press whichever has the focus;
    // the caller picks the default itself.
    b->setAutoDefault(false);
    return b;
}

QPushButton* AddPadKey(QWidget* parent, int id, const QString& text, QRect at)
{
    auto* b = AddDialogButton(parent, id, text, at);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QLabel* AddDialogLabel(QWidget* parent, const QString& text, QRect at)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    return l;
}

QLineEdit* AddDialogEdit(QWidget* parent, int id, QRect at)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::number(id));
    e->setGeometry(at);
    return e;
}

QWidget* DialogControl(const QWidget& dialog, int id)
{
    // The search goes through nested children too, so identifiers must be unique within a dialog.
    return dialog.findChild<QWidget*>(QString::number(id));
}

} // namespace dcs::station::ui
