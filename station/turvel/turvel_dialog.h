// What Turvel's own dialogs share: caption, frame without a help button, the 9-point "宋体" font,
// and their layout in dialog units of that font.
#pragma once

#include "station/turvel/turvel_texts.h"
#include "station/ui/dialog_units.h"

#include <QDialog>
#include <QPushButton>

namespace dcs::station {

inline ui::DialogUnits SetUpTurvelDialog(QDialog& dialog, std::string_view caption)
{
    dialog.setWindowTitle(QText(caption));
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont font("宋体");
    font.setPointSize(9);
    dialog.setFont(font);
    return ui::DialogUnits(font);
}

// A push button numbered `id` (its object name) at a rectangle of the dialog.
inline QPushButton* AddDialogButton(QWidget* parent, int id, std::string_view text, QRect at)
{
    auto* b = new QPushButton(QText(text), parent);
    b->setObjectName(QString::number(id));
    b->setGeometry(at);
    b->setAutoDefault(false);
    return b;
}

} // namespace dcs::station
