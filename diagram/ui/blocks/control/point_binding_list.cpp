// The point list of the control block dialogs.
#include "diagram/ui/blocks/control/point_binding_list.h"

#include "diagram/ui/hext_list_box.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QSignalBlocker>

namespace dcs::diagram {

namespace {
// Keeps a list box of points and a set of pin radio buttons in step with one PinBindingState,
// which the dialog owns. Selections and double clicks go from the list into the state; choosing a
// pin goes the other way, from the state to the highlighted entry. Changes the code itself makes
// to the selection run with the list's signals blocked, so that they do not come back as new
// bindings.
QString qs(const std::string& s) { return QString::fromStdString(s); }
} // namespace

PointBindingList::PointBindingList(QWidget* parent, int listId, PinBindingState& state,
                                   std::vector<PointChoice> stationPoints, std::vector<PointChoice> offered,
                                   std::vector<PointChoice> wholeList, bool sorted)
    : QObject(parent), m_state(state), m_station(std::move(stationPoints)), m_whole(std::move(wholeList)),
      m_list(new CHExtListBox(parent))
{
    m_list->setObjectName(QString("list%1").arg(listId));
    m_list->setSortingEnabled(sorted);
    m_list->setMinimumSize(260, 120);
    for (const PointChoice& p : offered)
        m_list->AddString(qs(p.Text()));
    connect(m_list, &QListWidget::itemSelectionChanged, this, &PointBindingList::OnSelection);
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { OnDoubleClick(item ? item->text() : QString()); });
}

QListWidget* PointBindingList::List() const { return m_list; }

QWidget* PointBindingList::MakePinButtons(std::span<const PinButton> pins, int columns)
{
    auto* box = new QWidget(m_list->parentWidget());
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(box);
    int i = 0;
    for (const PinButton& pin : pins) {
        auto* r = new QRadioButton(QString::fromUtf8(pin.caption), box);
        r->setObjectName(QString("radio%1").arg(pin.id));
        // The group id is the position i, not pin.id: ChoosePin needs an index into m_pins and the
        // state's pins.
        group->addButton(r, i);
        // With 4 columns, i = 5 lands in row 1, column 1; `columns` must not be 0.
        grid->addWidget(r, i / columns, i % columns);
        m_pins.push_back(r);
        ++i;
    }
    // idClicked comes from clicks only, so the setChecked in ChoosePin does not call it again.
    connect(group, &QButtonGroup::idClicked, this, [this](int k) { ChoosePin(static_cast<std::size_t>(k)); });
    return box;
}

void PointBindingList::ChoosePin(std::size_t k)
{
    if (k < m_pins.size())
        m_pins[k]->setChecked(true);
    const std::optional<std::string> text = m_state.ChoosePin(k, m_whole);
    if (!text)
        return; // no record has the pin's number: the selection stays
    // Unblocked, the highlighting below would reach OnSelection and bind the matched entry to the
    // pin.
    const QSignalBlocker quiet(m_list);
    m_list->clearSelection();
    m_list->setCurrentItem(nullptr);
    if (text->empty())
        return;
    const auto found = m_list->findItems(qs(*text), Qt::MatchStartsWith);
    if (!found.isEmpty()) {
        // The first in the list's order.
        QListWidgetItem* first = found.front();
        for (QListWidgetItem* item : found)
            if (m_list->row(item) < m_list->row(first))
                first = item;
        m_list->setCurrentItem(first);
    }
}

void PointBindingList::OnSelection()
{
    // An empty selection is passed over, so clearing the highlight does not unbind the pin.
    const auto selected = m_list->selectedItems();
    if (!selected.isEmpty())
        m_state.Select(m_station, selected.front()->text().toStdString());
}

void PointBindingList::OnDoubleClick(const QString& text)
{
    if (!m_state.DoubleClick(m_station, text.toStdString()))
        return;
    const QSignalBlocker quiet(m_list);
    m_list->clearSelection();
    m_list->setCurrentItem(nullptr);
}

} // namespace dcs::diagram
