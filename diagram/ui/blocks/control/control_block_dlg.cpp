// What the control blocks' dialogs share.
#include "diagram/ui/blocks/control/control_block_dlg.h"

#include "diagram/blocks/common/document_rules.h"
#include "diagram/blocks/control/control_binding.h"
#include "diagram/model/dovo_doc.h"
#include "diagram/ui/blocks/logic/description_dlg.h"
#include "diagram/ui/hyperlink_button.h"
#include "pointdb/point_database.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace dcs::diagram {

// Supplies building blocks for the control dialogs: buttons that open further dialogs, point lists
// that leave out what other blocks have bound, a round trip of initial values through a
// description dialog, and buttons that send commands. The command buttons are given functions
// instead of finished frames, so the frames reflect the state at the press. AmountButtonRow and
// DebugButtonGroup keep references to what the caller passes, which therefore has to outlive the
// widgets.
CHyperLinkButton* LinkButton(QWidget* parent, const QString& caption, int id, std::function<void()> onClick)
{
    auto* b = new CHyperLinkButton(caption, parent);
    b->setObjectName(QString("button%1").arg(id));
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter pressed in an
    // edit could open a secondary dialog.
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, b, [f = std::move(onClick)] { f(); });
    return b;
}

namespace {

std::vector<int> numbersOf(const PinBindingState& state)
{
    std::vector<int> out;
    for (const BoundPoint& p : state.pins)
        out.push_back(p.number);
    return out;
}

} // namespace

PointBindingList* LogicPointList(QWidget* parent, int listId, PinBindingState& state, int ownType,
                                 const BlockDialogContext& c, bool sorted)
{
    // The collection below runs over all the document's objects, so the block's own type and
    // numbers are passed along to tell its bindings from those of others.
    const std::vector<int> own = numbersOf(state);
    const std::set<int> taken = TakenLogicPoints(ownType, own, CollectPointBindings(c.document.Objects()));
    auto [all, offered] = OfferedStationPoints(c.points.listDataDM, c.Station(), taken);
    return new PointBindingList(parent, listId, state, std::move(all), std::move(offered),
                                WholePointList(c.points.listDataDM), sorted);
}

PointBindingList* NumericPointList(QWidget* parent, int listId, PinBindingState& state, const BlockDialogContext& c)
{
    // Only the first pin's number counts as the block's own here, and 0 is passed when there are
    // no pins.
    const int own = state.pins.empty() ? 0 : state.pins.front().number;
    const std::set<int> taken = TakenNumericPoints(own, CollectPointBindings(c.document.Objects()));
    auto [all, offered] = OfferedStationPoints(c.points.listDataAM, c.Station(), taken);
    return new PointBindingList(parent, listId, state, std::move(all), std::move(offered),
                                WholePointList(c.points.listDataAM), false);
}

// Analog and digital values are handled separately, each by whole vector and only if the lengths
// agree. With five values in `analog` and four in the dialog, neither side is changed, while the
// digital values still go through.
void EditInputValues(DescriptionDlg& d, std::vector<double>& analog, std::vector<int>& digital,
                     const std::vector<bool>& enabled)
{
    if (d.m_real.size() == analog.size())
        d.m_real = analog;
    if (d.m_int.size() == digital.size())
        d.m_int = digital;
    // The flags travel one way, into the dialog, and stop at the shorter of the two lists; entries
    // beyond `enabled` keep the dialog's own setting.
    for (std::size_t i = 0; i < d.m_free.size() && i < enabled.size(); ++i)
        d.m_free[i] = enabled[i];
    d.Load();
    if (d.exec() != QDialog::Accepted)
        return;
    if (d.m_real.size() == analog.size())
        analog = d.m_real;
    if (d.m_int.size() == digital.size())
        digital = d.m_int;
}

void AmountButtonRow(QGridLayout* grid, int row, QWidget* parent, const QString& label, int editId, double& value,
                     const QString& caption, int buttonId, int typeCode, const BlockDialogContext& context,
                     std::function<std::vector<Bytes>(double)> frames)
{
    auto* edit = new QLineEdit(parent);
    ShowReal(edit, value);
    edit->setObjectName(QString("edit%1").arg(editId));
    edit->setMaximumWidth(100);
    grid->addWidget(new QLabel(label, parent), row, 0);
    grid->addWidget(edit, row, 1);
    // The handler outlives this call, so it captures the log itself and not the `context`
    // parameter. `value` is captured by reference too and must live as long as the button.
    Log& log = context.log;
    grid->addWidget(OperatorButton(parent, caption, buttonId, typeCode, context, context.Station(),
                                   [edit, &value, &log, frames = std::move(frames)]() -> std::vector<Bytes> {
                                       if (!ReadRealEdit(edit, value, log))
                                           return {};
                                       return frames(value);
                                   }),
                    row, 2);
}

// The context is kept by reference, so callers pass the dialog's own Context() and not an argument
// that may end sooner.
DebugButtonGroup::DebugButtonGroup(QWidget* parent, const BlockDialogContext& context, int typeCode, int columns)
    : QGroupBox(QString::fromUtf8("调试操作"), parent), m_context(context), m_typeCode(typeCode), m_columns(columns),
      m_grid(new QGridLayout(this))
{
}

QPushButton* DebugButtonGroup::Add(const QString& caption, int id, std::function<std::vector<Bytes>()> frames)
{
    QPushButton* b = OperatorButton(this, caption, id, m_typeCode, m_context, m_context.Station(), std::move(frames));
    // Fills the grid row by row: with three columns the fifth button has m_count 4 and lands in
    // row 1, column 1, both counted from 0. `columns` must not be 0.
    m_grid->addWidget(b, m_count / m_columns, m_count % m_columns);
    ++m_count;
    return b;
}

} // namespace dcs::diagram
