// The station connectors' dialogs.
#include "diagram/ui/blocks/io/net_dialogs.h"

#include "diagram/blocks/io/io_dialog_rules.h"
#include "diagram/ui/hext_list_box.h"
#include "pointdb/point_database.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dcs::diagram {

namespace {

using runfile::TypeCode;
using runfile::code;

// Builds the dialogs of the station connectors. The input base edits a source in one of two modes:
// an output connector given by station, page and number, or an external point picked from a list
// and held by its number in m_partnerKey. Switching modes resets the source fields, so values of
// one mode do not carry over into the other. On OK, Check validates the members and may replace
// the key, and Apply writes them to the block. While code itself changes the list, m_filling keeps
// the selection handler from altering the key.
QString u(const char* s) { return QString::fromUtf8(s); }

} // namespace

// The block stores no mode: it is derived from the source station. The external data station opens
// in mode 1, any other number, such as 3, in mode 0.
CNetInputDlg::CNetInputDlg(const char* className, const char* caption, int listId, const CIoNetInput& b,
                           const BlockDialogContext& c, QWidget* parent)
    : CBlockDlg(className, u(caption), b, c, parent), m_mode(b.m_sourceStation == kExternalDataStation ? 1 : 0),
      m_station(b.m_sourceStation), m_partnerPage(b.m_partnerPage), m_partnerBlock(b.m_partnerBlock),
      m_partnerKey(b.m_partnerKey), m_typeCode(b.m_typeCode)
{
    auto* modes = new QWidget(this);
    auto* modeRow = new QHBoxLayout(modes);
    auto* group = new QButtonGroup(this);
    m_otherStation = new QRadioButton(u("来自其他站模块"), modes);
    m_otherStation->setObjectName("radio1418");
    m_externalPoint = new QRadioButton(u("来自外部数据点"), modes);
    m_externalPoint->setObjectName("radio1419");
    group->addButton(m_otherStation);
    group->addButton(m_externalPoint);
    modeRow->addWidget(m_otherStation);
    modeRow->addWidget(m_externalPoint);
    modeRow->addStretch();
    AddToBody(modes);
    // Showing the mode uses setChecked, which does not emit clicked, so a refresh through
    // ShowValues does not run the handlers below and wipe the source fields.
    AddField(modes, [this] { (m_mode == 1 ? m_externalPoint : m_otherStation)->setChecked(true); }, {});
    connect(m_otherStation, &QRadioButton::clicked, this, [this] { OnFromOtherStation(); });
    connect(m_externalPoint, &QRadioButton::clicked, this, [this] { OnFromExternalPoint(); });

    FieldGrid& partner = Area(3);
    m_stationEdit = IntegerEdit(partner, u("站号："), 1023, m_station);
    m_pageEdit = IntegerEdit(partner, u("页号："), 1072, m_partnerPage);
    m_blockEdit = IntegerEdit(partner, u("页内序号："), 1071, m_partnerBlock);
    m_list = new CHExtListBox(this);
    m_list->setObjectName(QString("list%1").arg(listId));
    m_list->setMinimumSize(320, 140);
    AddToBody(m_list);
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_filling)
            OnSelchangePointList();
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OnDblclkPointList(); });
    // In mode 0 the list stays empty; OnFromExternalPoint fills it on the first switch.
    if (m_mode == 1)
        FillPoints();
    EnableForMode();
}

void CNetInputDlg::EnableForMode()
{
    // Exactly one way of naming the source is open at a time: the three edits or the list.
    const bool external = m_mode == 1;
    for (QLineEdit* e : {m_stationEdit, m_pageEdit, m_blockEdit})
        e->setEnabled(!external);
    m_list->setEnabled(external);
}

void CNetInputDlg::FillPoints()
{
    const PointDatabase& db = Context().points;
    // The points are filtered by m_station, so it must already hold the external data station when
    // this runs.
    m_candidates = m_typeCode == code(TypeCode::NETAI) ? StationPoints(db.listDataAM, m_station)
                                                       : StationPoints(db.listDataDM, m_station);
    // Setting the current item below emits itemSelectionChanged; without the flag,
    // OnSelchangePointList would run in the middle of the fill.
    m_filling = true;
    m_list->ResetContent();
    for (const auto& p : ExternalPointEntries(m_candidates))
        m_list->AddString(QString::fromStdString(ExternalPointText(p)));
    // Finds the row of the stored key. A key without a matching candidate or row selects nothing
    // and is kept as it is.
    for (const auto& p : m_candidates)
        if (p.pointNumber == m_partnerKey) {
            const auto found = m_list->findItems(QString::fromStdString(ExternalPointText(p)), Qt::MatchStartsWith);
            if (!found.isEmpty())
                m_list->setCurrentItem(found.front());
            break;
        }
    m_filling = false;
}

void CNetInputDlg::OnFromOtherStation()
{
    m_mode = 0;
    m_partnerKey = 0;
    m_filling = true;
    // Emptying the list also makes its count 0, which is what lets OnFromExternalPoint fill it
    // again.
    m_list->ResetContent();
    m_filling = false;
    m_station = m_partnerPage = m_partnerBlock = 0;
    EnableForMode();
    ShowValues();
}

void CNetInputDlg::OnFromExternalPoint()
{
    m_mode = 1;
    m_partnerKey = 0;
    // Set before FillPoints, which reads the station to choose the points.
    m_station = kExternalDataStation;
    m_partnerPage = m_partnerBlock = 0;
    EnableForMode();
    if (m_list->count() == 0)
        FillPoints();
    ShowValues();
}

void CNetInputDlg::OnSelchangePointList()
{
    const auto selected = m_list->selectedItems();
    // An empty selection does not unbind the point; OnDblclkPointList does that.
    if (selected.isEmpty())
        return;
    const std::string text = selected.front()->text().toStdString();
    // Rows carry only text, so the point is found by comparing the whole text. The first equal
    // candidate wins, and without one the key stays unchanged.
    for (const auto& p : m_candidates)
        if (ExternalPointText(p) == text) {
            m_partnerKey = p.pointNumber;
            return;
        }
}

void CNetInputDlg::OnDblclkPointList()
{
    const auto selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    for (const auto& p : m_candidates)
        if (p.pointNumber == m_partnerKey) {
            // Only a double click on the row of the bound point unbinds it; on another row the key
            // stays.
            if (ExternalPointText(p) == selected.front()->text().toStdString()) {
                m_partnerKey = 0;
                // Clearing the selection emits the selection signal too, so it is held off as in
                // FillPoints.
                m_filling = true;
                m_list->clearSelection();
                m_list->setCurrentItem(nullptr);
                m_filling = false;
            }
            return;
        }
}

CheckResult CNetInputDlg::Check()
{
    NetInputDialog d;
    d.typeCode = m_typeCode;
    d.mode = m_mode;
    d.page = m_page;
    // Both the number at opening and the current one are passed, so the rule can tell a renumbered
    // block from one that kept its number.
    d.oldBlock = OpeningNumber();
    d.block = m_blockNumber;
    d.station = m_station;
    d.ownStation = Context().Station();
    d.partnerPage = m_partnerPage;
    d.partnerBlock = m_partnerBlock;
    d.partnerKey = m_partnerKey;
    auto refusal = CheckNetInputDialog(d, Context().NumberTaken(), Context().programFolder);
    // The check works on the copy d and may put the partner's key there. It is taken over only
    // when nothing was refused, so a refusal leaves m_partnerKey as it was.
    if (!refusal)
        m_partnerKey = d.partnerKey;
    return refusal;
}

void CNetInputDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    // The common base type serves both the analog and the digital connector. The mode is not
    // written, since the station implies it at the next opening.
    auto& b = static_cast<CIoNetInput&>(block);
    b.m_sourceStation = m_station;
    b.m_partnerPage = m_partnerPage;
    b.m_partnerBlock = m_partnerBlock;
    b.m_partnerKey = m_partnerKey;
}

CIoNetAiDlg::CIoNetAiDlg(const CIoNetAi& b, const BlockDialogContext& c, QWidget* parent)
    : CNetInputDlg("CIoNetAiDlg", "站与站之间传递数据用的模拟量输入端功能块", 1275, b, c, parent)
{
}

CIoNetDiDlg::CIoNetDiDlg(const CIoNetDi& b, const BlockDialogContext& c, QWidget* parent)
    : CNetInputDlg("CIoNetDiDlg", "站与站之间传递数据用的数字量输入功能块", 1277, b, c, parent)
{
}

// An output connector names no partner, so this dialog needs neither the mode buttons nor its own
// Apply.
CIoNetAoDlg::CIoNetAoDlg(const CIoNetAo& b, const BlockDialogContext& c, QWidget* parent)
    : CBlockDlg("CIoNetAoDlg", u("站与站之间传递数据用的模拟量输出功能块"), b, c, parent)
{
    AnalogInputEdit(Group(u("输入初值："), 1), u("模拟量输入："), 1070, 0);
}

CIoNetDoDlg::CIoNetDoDlg(const CIoNetDo& b, const BlockDialogContext& c, QWidget* parent)
    : CBlockDlg("CIoNetDoDlg", u("站与站之间传递数据用的数字量输出功能块"), b, c, parent)
{
    DigitalInputList(Group(u("输入初值："), 1), u("数字量输入："), 1251, 0);
}

} // namespace dcs::diagram
