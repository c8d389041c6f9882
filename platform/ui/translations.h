// The Chinese texts of Qt's own dialogs (file dialogs, standard buttons) for the window programs,
// from Qt's translations when they are installed; without them Qt keeps its English texts.
#pragma once

class QCoreApplication;

namespace dcs::ui {

// True when the translations were found and installed.
bool installQtTranslations(QCoreApplication& app);

} // namespace dcs::ui
