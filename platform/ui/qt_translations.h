// Qt's own texts (the buttons of message boxes, the print preview, the font chooser) in Chinese,
// as the rest of the programs' windows are: every window program calls this once in its main.
#pragma once

namespace dcs::ui {

// Installs Qt's Chinese translation (qt_zh_CN from Qt's translation folder, Debian's package
// qt6-translations-l10n) into the running application. False when it is not installed; Qt's
// dialogs then speak English and nothing else changes.
bool installQtTranslations();

} // namespace dcs::ui
