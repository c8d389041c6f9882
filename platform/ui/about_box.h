// The about box of the small programs (dialog 100): the program's icon, its version text and the
// button "确定".
#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>

namespace dcs::ui {

class AboutBox : public QDialog {
public:
    AboutBox(const QIcon& icon, const QString& caption, const QString& version, QWidget* parent = nullptr);
};

} // namespace dcs::ui
