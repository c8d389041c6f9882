// A radio group of a dialog bound to one int: button i stands for the value i, and -1 sets no
// button (the state of a choice not made yet).
#pragma once

#include <QButtonGroup>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace dcs::graphics::ui {

class ChoiceRow : public QWidget {
public:
    // Buttons named `name` + index ("direction0", ...), side by side or one under the other.
    ChoiceRow(const QString& name, const QStringList& texts, Qt::Orientation orientation, QWidget* parent = nullptr);

    int value() const { return m_group.checkedId(); }
    // The chosen button, or `loaded` while no button is set.
    int valueOr(int loaded) const { return value() >= 0 ? value() : loaded; }
    void setValue(int value);
    QRadioButton* button(int value) const;
    // Called when the user picks a button.
    std::function<void(int)> onChosen;

private:
    QButtonGroup m_group;
};

// The comparison and the state choices of the links' analog and digital conditions.
inline QStringList linkConditions() { return {">", "<=", "报警未确认"}; }
inline QStringList linkStates() { return {"0", "1", "报警未确认"}; }

} // namespace dcs::graphics::ui
