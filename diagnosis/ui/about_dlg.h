// Probex's about box (100, "关于 Probex") and its icon (128).
#pragma once

#include "platform/ui/about_box.h"

#include <QIcon>

namespace dcs::diagnosis {

// Icon 128: a monitor with a green, a red and a blue station square.
QIcon ProbexIcon();

class CAboutDlg : public ui::AboutBox {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

} // namespace dcs::diagnosis
