// The radio group bound to an int.
#include "graphics/ui/choice_row.h"

#include <QBoxLayout>

namespace dcs::graphics::ui {

// Lays out one radio button per text and ties them to an int through a button group. The index of
// a text serves as its button's id, so the value read or set is the id of the checked button, and
// user clicks are passed on to onChosen.
ChoiceRow::ChoiceRow(const QString& name, const QStringList& texts, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    auto* layout = orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                                                 : static_cast<QBoxLayout*>(new QVBoxLayout(this));
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < texts.size(); ++i) {
        auto* b = new QRadioButton(texts[i], this);
        b->setObjectName(name + QString::number(i));
        m_group.addButton(b, i);
        layout->addWidget(b);
    }
    if (orientation == Qt::Horizontal)
        layout->addStretch();
    // idClicked comes from user clicks only, so setValue does not call onChosen.
    connect(&m_group, &QButtonGroup::idClicked, this, [this](int id) {
        if (onChosen)
            onChosen(id);
    });
}

void ChoiceRow::setValue(int value)
{
    // A value without a button, such as -1 or 3 in a row of three, gives null and falls through to
    // the clearing below.
    if (QAbstractButton* b = m_group.button(value)) {
        b->setChecked(true);
        return;
    }
    // No button: an exclusive group keeps one checked, so it lets go for a moment.
    m_group.setExclusive(false);
    for (QAbstractButton* b : m_group.buttons())
        b->setChecked(false);
    // Exclusivity must come back, or later clicks could leave several buttons checked.
    m_group.setExclusive(true);
}

QRadioButton* ChoiceRow::button(int value) const { return qobject_cast<QRadioButton*>(m_group.button(value)); }

} // namespace dcs::graphics::ui
