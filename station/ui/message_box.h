// The stations' information box (OK button) and OK/Cancel question, owned by a window.
#pragma once

#include <string>

class QWidget;

namespace dcs::station::ui {

void ShowMessage(QWidget* owner, const std::string& text);
// True for OK.
bool AskOkCancel(QWidget* owner, const std::string& text, const std::string& caption);

} // namespace dcs::station::ui
