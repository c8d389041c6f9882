// The about box of the help viewers (dialog 100): the program icon, the version text and "确定".
#pragma once

#include "platform/ui/about_box.h"

#include <QIcon>
#include <QString>

namespace dcs::help_viewers {

// The viewers' icon: a book with a question mark.
QIcon HelpViewerIcon();

class CHelpAboutDlg : public ui::AboutBox {
public:
    CHelpAboutDlg(const QString& caption, const QString& version, QWidget* parent = nullptr);
};

} // namespace dcs::help_viewers
