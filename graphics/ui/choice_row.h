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
    void setValue(int value);
    QRadioButton* button(int value) const;
    // Called when the user picks a button.
    std::function<void(int)> onChosen;

private:
    QButtonGroup m_group;
};

} // namespace dcs::graphics::ui
