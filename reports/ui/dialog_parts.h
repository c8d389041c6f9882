// Pieces of the report program's dialogs: controls named by their control numbers, number edits
// that take integers only, and the row of "确定", "取消" and "帮助".
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <optional>
#include <string>

class QBoxLayout;

namespace dcs::reports {

inline QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
inline std::string us(const QString& text) { return text.toStdString(); }

// Gives the widget its control number as object name.
template <class W>
W* numbered(W* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

// Point lines are padded by bytes: a fixed-pitch font (a Chinese character two columns wide) lines
// their ": " up.
void usePointLineFont(QWidget& widget);

// A number edit (integers only, sign allowed).
QLineEdit* numberEdit(QWidget* parent, int id, int width = 48);
// The edit's integer; nothing for an empty field or other text.
std::optional<std::int32_t> numberOf(const QLineEdit& edit);

struct DialogButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr; // null when not asked for
    QPushButton* help = nullptr;
};

// "确定" (1) and, when asked, "取消" (2) and "帮助" (1001), stacked on the right or in a row.
DialogButtons addDialogButtons(QDialog& dialog, QBoxLayout& into, const QString& okText, bool cancel, bool help);

} // namespace dcs::reports
