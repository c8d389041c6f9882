// Real numbers in the edits of Dovo's dialogs: shown with up to 15 significant digits, read back
// as a finite number (a text that is not one is refused with the standard message and the edit
// gets the keyboard). An edit whose text is still the one shown gives the value shown, to all its
// digits, so that a value of 16 or 17 digits is not rounded by a "确定" that did not touch it.
#pragma once

#include "diagram/ui/core/field_checks.h"
#include "platform/log/log.h"

#include <QString>

class QLineEdit;

namespace dcs::diagram {

// The standard message for a text that is not a number.
inline constexpr const char* kMsgEnterNumber = kMsgFieldNumber;

// A real value as the edits show it: up to 15 significant digits.
QString RealText(double value);
// Shows a real value in an edit (RealText) and remembers the text shown and the value.
void ShowReal(QLineEdit* edit, double value);
// The value of an edit: the value shown while its text is the one ShowReal put there (and that
// value is finite), else the number the text gives; false (told through `log`) when it gives none.
bool ReadRealEdit(QLineEdit* edit, double& value, Log& log);

} // namespace dcs::diagram
