// Number edits shown and read through the model's checks.
#include "graphics/ui/number_edits.h"

#include "graphics/model/value_checks.h"

namespace dcs::graphics::ui {

namespace {

// Moves numbers between line edits and the model's value checks. Each single-number reader passes
// the edit's text to its check and hands the result to this helper, which returns the value or
// reports the refusal and yields nothing. Callers therefore only need to test the optional and
// stop, since the user has already been told.
template <class T>
std::optional<T> taken(QLineEdit* edit, const Checked<T>& checked, const DialogServices& services)
{
    if (checked.value)
        return checked.value;
    // The refuse callback is optional; without one the refusal shows only through the focus and
    // selection set below. The edit's window is passed so that the callback gets the whole dialog
    // rather than the small field.
    if (services.refuse)
        services.refuse(edit->window(), checked.message);
    edit->setFocus();
    // Selecting the text lets the next keystroke replace the refused entry.
    edit->selectAll();
    return std::nullopt;
}

} // namespace

QLineEdit* MakeEdit(const QString& name, QWidget* parent, int width)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedWidth(width);
    return edit;
}

void ShowInteger(QLineEdit* edit, int value) { edit->setText(QString::number(value)); }
void ShowNumber(QLineEdit* edit, double value) { edit->setText(QString::fromStdString(NumberText(value))); }

std::optional<int> ReadInteger(QLineEdit* edit, const DialogServices& services)
{
    return taken(edit, CheckInteger(edit->text().toStdString()), services);
}

std::optional<int> ReadIntegerInRange(QLineEdit* edit, int min, int max, const DialogServices& services)
{
    return taken(edit, CheckIntegerInRange(edit->text().toStdString(), min, max), services);
}

std::optional<int> ReadUnsigned(QLineEdit* edit, const DialogServices& services)
{
    return taken(edit, CheckUnsigned(edit->text().toStdString()), services);
}

std::optional<double> ReadNumber(QLineEdit* edit, const DialogServices& services)
{
    return taken(edit, CheckNumber(edit->text().toStdString()), services);
}

std::optional<double> ReadNumberInRange(QLineEdit* edit, double min, double max, const DialogServices& services)
{
    return taken(edit, CheckNumberInRange(edit->text().toStdString(), min, max), services);
}

std::optional<TravelRange> ReadTravelRange(QLineEdit* maximum, QLineEdit* minimum, QLineEdit* travel, int largestTravel,
                                           const DialogServices& services)
{
    // Reading stops at the first refusal, so at most one message appears per attempt and the focus
    // stays on the edit that caused it.
    const auto max = ReadNumber(maximum, services);
    if (!max)
        return std::nullopt;
    const auto min = ReadNumber(minimum, services);
    if (!min)
        return std::nullopt;
    const auto distance = ReadIntegerInRange(travel, 0, largestTravel, services);
    if (!distance)
        return std::nullopt;
    return TravelRange{*max, *min, *distance};
}

} // namespace dcs::graphics::ui
