// The controls of the stations' small dialogs, laid out in pixels: each control that a program or
// a test looks up carries its identifier as its object name.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace dcs::station::ui {

// The dialogs' font: 宋体, 9 points.
QFont StationDialogFont();
// A push button that is never the automatic default; no object name for identifier 0.
QPushButton* AddDialogButton(QWidget* parent, int id, const QString& text, QRect at);
// A key of a pad that edits a field: a click leaves the keyboard and the selection in the field, so
// the key acts on what the field shows, as typing does. It is still reached with Tab.
QPushButton* AddPadKey(QWidget* parent, int id, const QString& text, QRect at);
QLabel* AddDialogLabel(QWidget* parent, const QString& text, QRect at);
QLineEdit* AddDialogEdit(QWidget* parent, int id, QRect at);
// The control of an identifier below `dialog`, or null.
QWidget* DialogControl(const QWidget& dialog, int id);

} // namespace dcs::station::ui
