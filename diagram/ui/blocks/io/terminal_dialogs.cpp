// The terminals' dialogs.
#include "diagram/ui/blocks/io/terminal_dialogs.h"

#include "diagram/blocks/io/io_dialog_rules.h"
#include "diagram/model/dovo_doc.h"
#include "pointdb/point_database.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dcs::diagram {

namespace {

using runfile::TypeCode;
using runfile::code;

// Builds the dialogs that bind a terminal to one of the station's points. The base keeps the bound
// point as number and name, fills a list with the points on offer, binds on selection and unbinds
// on a double click; Check, Restore and Apply then refuse, roll back or store that pair. The list
// shows the entries offered, while m_table keeps all the station's points of the kind, so that a
// row's text can be turned back into a point. The analog input dialog adds buttons that change the
// kind and refill the list.
QString u(const char* s) { return QString::fromUtf8(s); }

// Calls f with the point list of the terminal type (for type 20 of the kind).
template <class F>
auto WithList(const PointDatabase& db, int type, int kind, F&& f)
{
    // The kind counts for ANIN only: 1 gives the RT list, 2 the TC list, and any other value the
    // AI list. Types not named here use the time list. Since the return type is deduced, f must
    // return the same type for each list.
    switch (static_cast<TypeCode>(type)) {
    case TypeCode::ANIN: return kind == 1 ? f(db.listDataRT) : kind == 2 ? f(db.listDataTC) : f(db.listDataAI);
    case TypeCode::ANOP: return f(db.listDataAO);
    case TypeCode::DGIN: return f(db.listDataDI);
    case TypeCode::DGOP: return f(db.listDataDO);
    case TypeCode::IOAM: return f(db.listDataAM);
    case TypeCode::IODM: return f(db.listDataDM);
    default: return f(db.listDataTM);
    }
}

} // namespace

// The point is kept twice, as the current choice and as it was at opening, so that Restore can go
// back. m_self lets the check tell this terminal from the others in the document.
CTerminalDlg::CTerminalDlg(const char* className, const char* caption, int listId, const char* listTitle,
                           const char* initialValue, const CIoTerminal& block, const BlockDialogContext& context,
                           QWidget* parent)
    : CBlockDlg(className, u(caption), block, context, parent), m_pointNumber(block.m_point.number),
      m_pointName(block.m_point.tag), m_typeCode(block.m_typeCode), m_self(&block),
      m_pointAtOpening(block.m_point.number), m_nameAtOpening(block.m_point.tag)
{
    // Must come before the list is filled, because the kind decides which points are read.
    if (const auto* ai = dynamic_cast<const CIoAi*>(&block))
        m_kind = ai->m_subKind;
    // Input terminals pass null and get no initial value group.
    if (initialValue) {
        FieldGrid& value = Group(u("输入初值："), 1);
        // The block's analog input count decides between edit and list, not the label's wording.
        if (block.m_aiCount > 0)
            AnalogInputEdit(value, u(initialValue), 1070, 0);
        else
            DigitalInputList(value, u(initialValue), 1251, 0);
    }
    auto* group = new QGroupBox(u(listTitle), this);
    auto* layout = new QGridLayout(group);
    m_tagHeader = new QLabel(u("点名"));
    layout->addWidget(m_tagHeader, 0, 0);
    layout->addWidget(new QLabel(u("附加说明")), 0, 1);
    // With no gap between the columns, the description header starts exactly where the fixed width
    // of the tag header ends.
    layout->setHorizontalSpacing(0);
    m_list = new QListWidget(group);
    m_list->setObjectName(QString("list%1").arg(listId));
    m_list->setMinimumSize(300, 160);
    layout->addWidget(m_list, 1, 0, 1, 3);
    layout->setColumnStretch(2, 1);
    AddToBody(group);
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_filling)
            OnSelchangePointList();
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OnDblclkPointList(); });
    Fill(TerminalDialogEntries(m_typeCode, StationPointsOfKind(), Context().document.Objects(), m_pointNumber, m_kind));
    // Runs after Fill because it searches the rows now in the list.
    SelectBound();
}

std::vector<PointChoice> CTerminalDlg::StationPointsOfKind() const
{
    return WithList(Context().points, m_typeCode, m_kind,
                    [&](const auto& list) { return StationPoints(list, Context().Station()); });
}

void CTerminalDlg::Fill(const std::vector<PointChoice>& entries)
{
    // Read again at each fill, so m_kind must already have its new value. The table may hold
    // points that entries leaves out.
    m_table = StationPointsOfKind();
    m_filling = true;
    m_list->clear();
    // The header "附加说明" stands over the descriptions: after the widest tag and its blanks.
    const QFontMetrics metrics(m_list->font());
    // Starts from the header's own text with ten blanks, so the label is not cut off when the list
    // is empty or all tags are short.
    int tagWidth = metrics.horizontalAdvance(m_tagHeader->text() + QString(10, ' '));
    for (const auto& p : entries) {
        m_list->addItem(QString::fromStdString(p.Text()));
        tagWidth = std::max(tagWidth, metrics.horizontalAdvance(QString::fromStdString(p.tag + std::string(10, ' '))));
    }
    m_tagHeader->setFixedWidth(tagWidth + m_list->frameWidth() + 4);
    m_filling = false;
}

void CTerminalDlg::SelectBound()
{
    // The row is selected by code here, so the handler must not treat it as a new choice by the
    // user.
    m_filling = true;
    m_list->clearSelection();
    m_list->setCurrentItem(nullptr);
    // Searches the database list by number, not the visible rows, so a bound point is found even
    // if it has no row.
    const auto found = WithList(Context().points, m_typeCode, m_kind, [&](const auto& list) {
        return FindPoint(list, m_pointNumber, TerminalPointMatch(m_typeCode));
    });
    if (found) {
        // The first entry that begins with the point's text, letter case ignored.
        const QString text = QString::fromStdString(found->Text());
        for (int i = 0; i < m_list->count(); ++i)
            if (m_list->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
                m_list->setCurrentRow(i);
                break;
            }
        // The tag is refreshed even when no row matched. If the point's record now has another
        // tag, the dialog goes on with the record's tag; without a record the stored name stays.
        m_pointName = found->tag;
    }
    m_filling = false;
}

void CTerminalDlg::OnSelchangePointList()
{
    const auto selected = m_list->selectedItems();
    // Losing the selection keeps the binding; unbinding is left to the double click.
    if (selected.isEmpty())
        return;
    // Looks in the full table for the row's text; if nothing matches, number and name both stay as
    // they were.
    if (const auto p = PointByText(m_table, selected.front()->text().toStdString(), TerminalPointMatch(m_typeCode))) {
        m_pointNumber = p->pointNumber;
        m_pointName = p->tag;
    }
}

void CTerminalDlg::OnDblclkPointList()
{
    const auto selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    std::string bound;
    for (const auto& p : m_table)
        if (p.pointNumber == m_pointNumber || p.tag == m_pointName) {
            bound = p.Text();
            break;
        }
    // If no point matched, bound is empty and differs from a row's text, so nothing is unbound.
    if (selected.front()->text().toStdString() != bound)
        return;
    m_pointNumber = 0;
    m_pointName.clear();
    // Keeps the selection handler quiet, so it cannot bind a point again while the selection is
    // being cleared.
    m_filling = true;
    m_list->clearSelection();
    m_list->setCurrentItem(nullptr);
    m_filling = false;
}

CheckResult CTerminalDlg::Check()
{
    if (auto r = CommonCheck())
        return r;
    // Reached only when the common check passed. The point at opening goes along with the current
    // one, so the rule can compare the two.
    return CheckTerminalDialog(m_typeCode, Context().document.Objects(), m_self, m_pointAtOpening, m_pointNumber);
}

void CTerminalDlg::Restore(RestoreField field)
{
    CBlockDlg::Restore(field);
    if (field != RestoreField::PointAtOpening)
        return;
    m_pointNumber = m_pointAtOpening;
    // Number and name go back as a pair: a dialog opened with number 0 returns to 0 with an empty
    // name, even if the block carried a leftover tag.
    m_pointName = m_pointNumber != 0 ? m_nameAtOpening : std::string();
    SelectBound();
}

void CTerminalDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    auto& t = static_cast<CIoTerminal&>(block);
    t.m_point.number = m_pointNumber;
    t.m_point.tag = m_pointName;
    // For the other terminal types the cast gives null, and no kind is stored.
    if (auto* ai = dynamic_cast<CIoAi*>(&block))
        ai->m_subKind = m_kind;
}

// ---------------------------------------------------------------------------------------------

CIoAiDlg::CIoAiDlg(const CIoAi& b, const BlockDialogContext& c, QWidget* parent)
    : CTerminalDlg("CIoAiDlg", "模拟量输入端功能块", 1185, "请选择输入点", nullptr, b, c, parent)
{
    auto* kinds = new QWidget(this);
    auto* row = new QHBoxLayout(kinds);
    auto* group = new QButtonGroup(this);
    const char* names[] = {"模入量", "热电阻", "热电偶"};
    for (int k = 0; k < 3; ++k) {
        auto* r = new QRadioButton(u(names[k]), kinds);
        r->setObjectName(QString("radio%1").arg(1223 + k));
        // The button index is the kind itself, so the order of the names must stay 0, 1, 2 as
        // WithList reads it. Checking a button here emits no clicked signal and leaves the point
        // alone.
        r->setChecked(k == m_kind);
        group->addButton(r);
        row->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this, k] { OnKind(k); });
    }
    row->addStretch();
    // The base constructor has already added the list, so the buttons are inserted at position 0
    // to stand above it.
    Body()->insertWidget(0, kinds);
}

void CIoAiDlg::OnKind(int kind)
{
    // The old kind is saved first because StationPointsOfKind reads m_kind, which must already be
    // the new one. Going from 0 to 2, the switch gets 0 and 2 along with the TC points.
    const int before = m_kind;
    m_kind = kind;
    const AnalogInputKindSwitch s = SwitchAnalogInputKind(before, kind, m_pointNumber, StationPointsOfKind());
    m_pointNumber = s.point;
    Fill(s.entries);
    // The row is selected again only when the same kind was clicked and a point is still bound;
    // after a change of kind the refilled list starts without a selection.
    if (kind == before && m_pointNumber != 0)
        SelectBound();
}

// Passing a label for the initial value is what gives this and the later output and value
// terminals the value group above the list.
CIoAoDlg::CIoAoDlg(const CIoAo& b, const BlockDialogContext& c, QWidget* parent)
    : CTerminalDlg("CIoAoDlg", "模拟量输出端功能块", 1187, "请选择模拟量输出点", "模拟量输入：", b, c, parent)
{
}

CIoDiDlg::CIoDiDlg(const CIoDi& b, const BlockDialogContext& c, QWidget* parent)
    : CTerminalDlg("CIoDiDlg", "数字量输入端功能块", 1189, "请选择数字量输入点", nullptr, b, c, parent)
{
}

CIoDoDlg::CIoDoDlg(const CIoDo& b, const BlockDialogContext& c, QWidget* parent)
    : CTerminalDlg("CIoDoDlg", "数字量输出端功能块", 1191, "请选择数字量输入点", "数字量输入：", b, c, parent)
{
}

// The value terminals need no code of their own: the block's type code alone leads the base to the
// numeric, logic or time list.
CIoAmDlg::CIoAmDlg(const CIoAm& b, const BlockDialogContext& c, QWidget* parent)
    : CTerminalDlg("CIoAmDlg", "数值量功能块", 1275, "请选择数值量点", "模拟量输入：", b, c, parent)
{
}

CIoDmDlg::CIoDmDlg(const CIoDm& b, const BlockDialogContext& c, QWidget* parent)
    : CTerminalDlg("CIoDmDlg", "逻辑量功能快", 1277, "请选择数值量点", "模拟量输入：", b, c, parent)
{
}

CIoTmDlg::CIoTmDlg(const CIoTm& b, const BlockDialogContext& c, QWidget* parent)
    : CTerminalDlg("CIoTmDlg", "时间量功能块", 1279, "请选择数值量点", "模拟量输入：", b, c, parent)
{
}

} // namespace dcs::diagram
