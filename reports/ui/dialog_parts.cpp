// Dialog pieces.
#include "reports/ui/dialog_parts.h"

#include "reports/ui/tabulo_context.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QRegularExpressionValidator>

namespace dcs::reports {

// Gives the report program's dialogs their common parts: warnings for refused input, integer edits
// whose text numberOf checks again when it is read, and the column or row of standard buttons.
void TabuloContext::Refuse(const std::string& text) const { log.Show(Message{text, "错误", MessageKind::Warning}); }

void usePointLineFont(QWidget& widget) { widget.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont)); }

QLineEdit* numberEdit(QWidget* parent, int id, int width)
{
    auto* edit = numbered(new QLineEdit(parent), id);
    // An empty field, a lone "-" and ten digits beyond the int range, such as 9999999999, still
    // pass here; numberOf returns nothing for them.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("-?[0-9]{0,10}"), edit));
    edit->setFixedWidth(width);
    return edit;
}

std::optional<std::int32_t> numberOf(const QLineEdit& edit)
{
    bool ok = false;
    const int value = edit.text().trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

DialogButtons addDialogButtons(QDialog& dialog, QBoxLayout& into, const QString& okText, bool cancel, bool help)
{
    // Only the cancel button is connected here; the caller connects the others through the
    // returned pointers.
    DialogButtons b;
    b.ok = numbered(new QPushButton(okText, &dialog), 1);
    b.ok->setDefault(true);
    into.addWidget(b.ok);
    if (cancel) {
        b.cancel = numbered(new QPushButton(QString::fromUtf8("取消"), &dialog), 2);
        into.addWidget(b.cancel);
        QObject::connect(b.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    }
    if (help) {
        b.help = numbered(new QPushButton(QString::fromUtf8("帮助"), &dialog), 1001);
        // The help button does not become the default when it gets the focus, so Enter stays with
        // the ok button.
        b.help->setAutoDefault(false);
        into.addWidget(b.help);
    }
    return b;
}

} // namespace dcs::reports
