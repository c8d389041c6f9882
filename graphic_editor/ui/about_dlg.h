// CAboutDlg: the about box "关于 Graphic" (the program's icon, name and version).
#pragma once

#include <QDialog>

namespace dcs::graphics {

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

// Graphic's application icon.
QIcon GraphicIcon();

} // namespace dcs::graphics
