// The shared parts of the math, nonlinear, source and time blocks' dialogs.
#include "diagram/ui/blocks/template_block_dlg.h"

#include "diagram/blocks/sources/source_rules.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dcs::diagram {

// Gives the block dialogs their shared parts on top of CBlockDlg. A derived constructor opens
// grids with PinGroup, Frame or Area and fills them with parameter helpers, which take a copy of a
// block's member through Own and bind a control to it. The copies live on the heap behind m_own,
// so references to them stay valid while that vector grows. Apply later writes them into the
// block. CBreakpointTableDlg adds a check that turns two typed lists into arrays before that.
CTemplateBlockDlg::CTemplateBlockDlg(const char* className, const char* caption, const CQvRect& block,
                                     const BlockDialogContext& context, QWidget* parent)
    : CBlockDlg(className, Label(caption), block, context, parent), m_loadedFrom(block)
{
}

CTemplateBlockDlg::~CTemplateBlockDlg() = default;

void CTemplateBlockDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    // WriteBack casts the block statically to the class named when the copy was made, so `block`
    // must be of the class the dialog was opened on.
    for (const auto& v : m_own)
        v->WriteBack(block);
}

FieldGrid& CTemplateBlockDlg::PinGroup(int pairsPerRow, QBoxLayout* into)
{
    return Group(Label(kPinGroupTitle), pairsPerRow, into);
}

FieldGrid& CTemplateBlockDlg::Frame(const char* title, int pairsPerRow, QBoxLayout* into)
{
    return Group(Label(title), pairsPerRow, into);
}

// The state is set once, when the control is built. A disabled list still holds its item, so the
// stored mode is written back unchanged.
void CTemplateBlockDlg::FixWhileDebugging(QWidget* control) { control->setEnabled(!Context().Online()); }

// Both lambdas keep a reference to `value`, which must therefore live as long as the dialog;
// RadioParam passes a copy made by Own. The group needs at least one label, because its button 0
// is the control handed to AddField.
QButtonGroup* CTemplateBlockDlg::RadioGroup(FieldGrid& grid, int firstId, std::span<const std::string_view> labels,
                                            int& value)
{
    auto* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        auto* button =
            new QRadioButton(QString::fromUtf8(labels[i].data(), static_cast<qsizetype>(labels[i].size())), this);
        // With a first id of 1134, two labels give "radio1134" and "radio1135".
        button->setObjectName(QString("radio%1").arg(firstId + static_cast<int>(i)));
        // The button's id in the group is its index, so checkedId() is directly the field's value.
        group->addButton(button, static_cast<int>(i));
        grid.AddWide(button);
    }
    const int count = static_cast<int>(labels.size());
    AddField(
        group->button(0),
        [group, &value, count] {
            if (value >= 0 && value < count) {
                group->button(value)->setChecked(true);
                return;
            }
            // No button of the group is chosen.
            group->setExclusive(false);
            // An exclusive group does not let its checked button be cleared, so this loop has to
            // run while exclusivity is off.
            for (QAbstractButton* b : group->buttons())
                b->setChecked(false);
            group->setExclusive(true);
        },
        [group, &value] {
            // checkedId() is -1 when no button is chosen; the present value goes along so that it
            // can be kept in that case.
            value = RadioGroupValue(group->checkedId(), value);
            return true;
        });
    return group;
}

void CTemplateBlockDlg::UnitAfter(FieldGrid& fields, QWidget* control, const char* unit)
{
    QGridLayout* grid = fields.Layout();
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // The cell must be read before the control is taken out, since the grid forgets it then. The
    // control has to stand directly in this grid for indexOf to find it.
    grid->getItemPosition(grid->indexOf(control), &row, &column, &rowSpan, &columnSpan);
    // The control and its unit share the control's cell.
    auto* cell = new QHBoxLayout;
    cell->setSpacing(2);
    grid->removeWidget(control);
    cell->addWidget(control);
    cell->addWidget(new QLabel(Label(unit)));
    grid->addLayout(cell, row, column, rowSpan, columnSpan);
}

CodePicture* CTemplateBlockDlg::Picture(QSize size, CodePicture::Paint paint, QBoxLayout* into)
{
    auto* picture = new CodePicture(size, std::move(paint), this);
    picture->setObjectName("picture");
    (into ? into : Body())->addWidget(picture, 0, Qt::AlignHCenter);
    return picture;
}

FieldGrid& CTemplateBlockDlg::PictureAndPins(QSize size, CodePicture::Paint paint, Pin input, const char* inputLabel,
                                             int inputId, const char* outputText, int pairsPerRow)
{
    Picture(size, std::move(paint));
    FieldGrid& pins = PinGroup();
    if (input == Pin::Analog)
        AnalogInputEdit(pins, Label(inputLabel), inputId, 0);
    else
        DigitalInputList(pins, Label(inputLabel), inputId, 0);
    pins.AddText(Label(outputText));
    return Area(pairsPerRow);
}

// ---------------------------------------------------------------------------------------------

CBreakpointTableDlg::CBreakpointTableDlg(const char* className, const char* caption, const CQvRect& block,
                                         const BlockDialogContext& context, QWidget* parent, TableCheck check)
    : CTemplateBlockDlg(className, caption, block, context, parent), m_check(check)
{
}

void CBreakpointTableDlg::ListEdits(FieldGrid& grid, const char* firstLabel, int firstId, const char* secondLabel,
                                    int secondId)
{
    // The row breaks before, between and after keep each list on a row of its own even in a grid
    // with several pairs to a row. The edits are bound to m_table, so TableLists has to set it
    // before coming here.
    grid.NextRow();
    TextEdit(grid, Label(firstLabel), firstId, m_table->firstText)->setMinimumWidth(200);
    grid.NextRow();
    TextEdit(grid, Label(secondLabel), secondId, m_table->secondText)->setMinimumWidth(200);
    grid.NextRow();
}

CheckResult CBreakpointTableDlg::Check()
{
    auto checked = m_check(m_page, OpeningNumber(), m_blockNumber, Context().NumberTaken(), m_table->firstText,
                           m_table->secondText);
    // The return comes before the arrays are touched, so after a refusal the dialog's copy still
    // has its former ones.
    if (auto* refusal = std::get_if<DialogRefusal>(&checked))
        return *refusal;
    const auto& arrays = std::get<BreakpointArrays>(checked);
    // m_table points at one copy held by Own, so Apply writes these arrays and the typed texts
    // back together.
    m_table->first = arrays.first;
    m_table->second = arrays.second;
    return std::nullopt;
}

} // namespace dcs::diagram
