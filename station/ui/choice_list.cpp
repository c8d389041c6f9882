// The browse dialogs' list of names to choose from.
#include "station/ui/choice_list.h"

#include <QItemSelectionModel>

namespace dcs::station::ui {

namespace {

// The current entry is left only where it is not chosen: no entry is drawn as chosen then.
void DropUnchosenCurrent(QListWidget& list)
{
    QItemSelectionModel* selection = list.selectionModel();
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && !selection->isSelected(current))
        selection->clearCurrentIndex();
}

} // namespace

ChoiceList::ChoiceList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The chosen entry chosen away (Ctrl and a click on it): no entry stays drawn as chosen.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (selectedItems().isEmpty())
            DropUnchosenCurrent(*this);
    });
}

std::string ChoiceList::ChosenText() const
{
    const QList<QListWidgetItem*> chosen = selectedItems();
    return chosen.size() == 1 ? chosen.front()->text().toStdString() : std::string();
}

void ChoiceList::focusInEvent(QFocusEvent* event)
{
    QListWidget::focusInEvent(event);
    DropUnchosenCurrent(*this);
}

} // namespace dcs::station::ui
