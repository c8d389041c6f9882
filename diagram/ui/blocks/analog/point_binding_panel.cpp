// The point binding lists of the PID and single-neuron blocks' dialogs.
#include "diagram/ui/blocks/analog/point_binding_panel.h"

#include "diagram/blocks/common/document_rules.h"
#include "diagram/model/dovo_doc.h"
#include "diagram/ui/hext_list_box.h"
#include "pointdb/point_database.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace dcs::diagram {

namespace {

// Lets the user bind a block's PV, SP, AO and DO to points, working on a copy in m_state that
// reaches the block only through Apply. The constructor copies the bindings, fills both lists
// once, shows the points of PV and DO, and only then connects the list signals. One numeric list
// serves three pins: ChoosePin sets the current pin and moves the selection to its point, and a
// later selection goes to that pin. m_filling tells selections made by the code from those made by
// the user.
QString u(const char* s) { return QString::fromUtf8(s); }

} // namespace

PointBindingPanel::PointBindingPanel(BindingDialog dialog, const FourPointBindings& block, const PointDatabase& points,
                                     const CDovoDoc& document, QWidget* parent)
    : QWidget(parent), m_points(points)
{
    m_state.points = block.Points();
    m_state.pvTag = block.m_pvTag;
    m_state.spTag = block.m_spTag;
    m_state.aoTag = block.m_aoTag;
    m_state.doTag = block.m_doTag;
    // These vectors hold the station's points without the filter for taken ones, and the handlers
    // below look up the chosen text in them.
    m_numeric = StationPoints(points.listDataAM, document.m_station);
    m_logic = StationPoints(points.listDataDM, document.m_station);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(u("请将PV、SP、AO\n连接到数值量点上")), 0, 0);
    auto* radios = new QButtonGroup(this);
    auto* radioRow = new QHBoxLayout;
    const NumericPin pins[] = {NumericPin::PV, NumericPin::SP, NumericPin::AO};
    const char* names[] = {"PV", "SP", "AO"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(names[i], this);
        r->setObjectName(QString("radio%1").arg(1284 + i));
        radios->addButton(r);
        radioRow->addWidget(r);
        // The pin is copied into the lambda because the pins array is local. The clicked signal is
        // not emitted by setChecked, so preselecting PV does not call ChoosePin before the numeric
        // list exists; the constructor calls it after filling the lists.
        connect(r, &QRadioButton::clicked, this, [this, pin = pins[i]] { ChoosePin(pin); });
        if (i == 0)
            r->setChecked(true);
    }
    layout->addLayout(radioRow, 1, 0);
    m_numericList = new CHExtListBox(this);
    m_numericList->setObjectName("list1275");
    layout->addWidget(m_numericList, 2, 0);
    layout->addWidget(new QLabel(u("请将DO\n连接到逻辑量点上")), 0, 1);
    m_logicList = new CHExtListBox(this);
    m_logicList->setObjectName("list1277");
    layout->addWidget(m_logicList, 2, 1);
    for (auto* list : {m_numericList, m_logicList})
        list->setMinimumSize(220, 120);

    // The lists: the station's points that no other block binds.
    const TakenPoints taken = FindTakenPoints(dialog, m_state.points, CollectPointBindings(document.Objects()));
    m_filling = true;
    for (const auto& p : OfferedPoints(m_numeric, taken.numeric))
        m_numericList->AddString(QString::fromStdString(p.Text()));
    for (const auto& p : OfferedPoints(m_logic, taken.logic))
        m_logicList->AddString(QString::fromStdString(p.Text()));
    m_filling = false;
    // PV and DO show their points, their tags refreshed from the database.
    ChoosePin(NumericPin::PV);
    // If the database no longer has the point, DO keeps its stored point and tag and the logic
    // list shows no selection.
    if (const auto p = FindPoint(points.listDataDM, m_state.points.dout)) {
        m_state.doTag = p->tag;
        SelectText(m_logicList, p->Text());
    }

    connect(m_numericList, &QListWidget::itemSelectionChanged, this, [this] {
        const auto s = m_numericList->selectedItems();
        // Without the m_filling test, merely showing a pin's point would count as a new choice. An
        // empty selection is ignored too, so clearing the list does not unbind the pin.
        if (!m_filling && !s.isEmpty())
            m_state.SelectNumeric(m_numeric, s.front()->text().toStdString());
    });
    connect(m_logicList, &QListWidget::itemSelectionChanged, this, [this] {
        const auto s = m_logicList->selectedItems();
        if (!m_filling && !s.isEmpty())
            m_state.SelectLogic(m_logic, s.front()->text().toStdString());
    });
    connect(m_numericList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The state decides whether the double click unbinds; only then is the highlight removed,
        // through SelectText so that the handler above stays out.
        if (m_state.DoubleClickNumeric(m_numeric, item->text().toStdString()))
            SelectText(m_numericList, {});
    });
    connect(m_logicList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (m_state.DoubleClickLogic(m_logic, item->text().toStdString()))
            SelectText(m_logicList, {});
    });
}

// Qt emits the selection signals during these calls, so the flag must cover all of them. An empty
// text, or one not in the list, leaves nothing selected.
void PointBindingPanel::SelectText(QListWidget* list, const std::string& text)
{
    m_filling = true;
    list->clearSelection();
    list->setCurrentItem(nullptr);
    if (!text.empty()) {
        const auto found = list->findItems(QString::fromStdString(text), Qt::MatchExactly);
        if (!found.isEmpty())
            list->setCurrentItem(found.front());
    }
    m_filling = false;
}

void PointBindingPanel::ChoosePin(NumericPin pin)
{
    m_state.numericPin = pin;
    std::string text;
    if (const auto p = FindPoint(m_points.listDataAM, m_state.NumericPoint(pin))) {
        // The tag is refreshed when its pin is shown, so SP and AO keep the block's tag until
        // their button is clicked. A point that is not found leaves the tag alone and clears the
        // selection.
        m_state.NumericTag(pin) = p->tag;
        text = p->Text();
    }
    SelectText(m_numericList, text);
}

void PointBindingPanel::Apply(FourPointBindings& block) const
{
    block.SetPoints(m_state.points);
    block.m_pvTag = m_state.pvTag;
    block.m_spTag = m_state.spTag;
    block.m_aoTag = m_state.aoTag;
    block.m_doTag = m_state.doTag;
}

} // namespace dcs::diagram
