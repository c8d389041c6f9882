// Real numbers in the edits of Dovo's dialogs.
#include "diagram/ui/real_edit.h"

#include "diagram/ui/field_refusal.h"

#include <QLineEdit>
#include <QVariant>

#include <cmath>
#include <string>
#include <variant>

namespace dcs::diagram {

namespace {

// The properties of an edit that hold the text ShowReal put there and the value it stands for.
constexpr const char* kShownText = "dcsShownText";
constexpr const char* kShownValue = "dcsShownValue";

} // namespace

QString RealText(double value) { return QString::number(value, 'g', 15); }

void ShowReal(QLineEdit* edit, double value)
{
    const QString text = RealText(value);
    edit->setText(text);
    edit->setProperty(kShownText, text);
    edit->setProperty(kShownValue, value);
}

bool ReadRealEdit(QLineEdit* edit, double& value, Log& log)
{
    // The text as shown stands for the value shown, to all its digits.
    if (const QVariant shown = edit->property(kShownText); shown.isValid() && edit->text() == shown.toString()) {
        const double shownValue = edit->property(kShownValue).toDouble();
        if (std::isfinite(shownValue)) {
            value = shownValue;
            return true;
        }
    }
    // A finite number only: "nan", "inf" and numbers beyond the double range are refused.
    const auto v = ReadNumberField(edit->text().toStdString());
    if (const auto* refusal = std::get_if<std::string>(&v)) {
        RefuseField(log, Message{*refusal, "", MessageKind::Warning}, *edit);
        return false;
    }
    value = std::get<double>(v);
    return true;
}

} // namespace dcs::diagram
