// Information boxes and questions.
#include "station/ui/message_box.h"

#include <QMessageBox>

namespace dcs::station::ui {

// Wraps QMessageBox in two modal calls: each returns once its box is closed.
void ShowMessage(QWidget* owner, const std::string& text)
{
    QMessageBox box(QMessageBox::Information, QString(), QString::fromStdString(text), QMessageBox::Ok, owner);
    box.exec();
}

bool AskOkCancel(QWidget* owner, const std::string& text, const std::string& caption)
{
    QMessageBox box(QMessageBox::Question, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok | QMessageBox::Cancel, owner);
    // Closing the box or pressing Escape counts as Cancel, so both give false.
    return box.exec() == QMessageBox::Ok;
}

} // namespace dcs::station::ui
