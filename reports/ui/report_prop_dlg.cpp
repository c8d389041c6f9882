// The report property dialogs.
#include "reports/ui/report_prop_dlg.h"

#include "reports/manage/point_chooser_source.h"
#include "reports/manage/point_lines.h"
#include "reports/manage/template_titles.h"
#include "reports/ui/manage_dlgs.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dcs::reports {

namespace {

// Edits the properties of one report in a dialog whose fields depend on the report's kind.
// EditReportProperties gives the dialog a copy of the properties, the controls work on that copy
// in m_values, and it goes back to the report only after OnOK has accepted it. Choices reach
// m_values through signals, the name and the numbers when OK is pressed. Points are the exception:
// they are added to and removed from the report in the document at once. The controls must be
// built before the lists are filled, since the fill methods use them.
constexpr int kGroupListMinWidth = 157;

QLabel* label(QWidget* parent, std::string_view text) { return new QLabel(qs(text), parent); }

} // namespace

CReportPropDlg::CReportPropDlg(TabuloContext& ctx, ReportKind kind, PropertyValues values, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_shape(propertyDialogShape(kind)), m_values(std::move(values))
{
    setObjectName(QString::number(m_shape.resource));
    setWindowTitle(qs(m_shape.title));
    // Two copies of the name serve two ends: this one stays as it was for the name check at OK,
    // while m_formName is what Definition searches for.
    m_nameAtOpening = m_values.name;
    m_formName = m_values.name;
    BuildControls();

    if (m_shape.pointList)
        FillPointList();
    // The interval edit 1037 is built only together with the two mode buttons, so a shape with an
    // interval unit must name its modes too; otherwise at() throws.
    if (!m_shape.intervalUnit.empty()) {
        // Whatever the stored mode, the points per row start disabled and the interval enabled.
        m_controls.at(1036)->setEnabled(false);
        m_controls.at(1037)->setEnabled(true);
    }
    if (m_shape.recallGroup)
        FillGroupList();
    FillTemplateList();
}

// Gives null for a control that the report's kind does not have.
QWidget* CReportPropDlg::Control(int id) const
{
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

void CReportPropDlg::BuildControls()
{
    auto* outer = new QHBoxLayout(this);
    auto* fields = new QVBoxLayout;
    outer->addLayout(fields);

    // One row of labels and controls.
    const auto row = [&](std::initializer_list<QWidget*> widgets) {
        auto* line = new QHBoxLayout;
        for (QWidget* w : widgets)
            line->addWidget(w);
        line->addStretch(1);
        fields->addLayout(line);
    };
    // Makes a number edit and ties it to its value: the control is found by number in m_controls,
    // and m_numbers keeps the address that TakeNumbers writes to.
    const auto number = [&](int id, std::int32_t& value, int width = 48) {
        QLineEdit* edit = numberEdit(this, id, width);
        edit->setText(QString::number(value));
        m_controls[id] = edit;
        // The address points into m_values, so m_values must stay in place as long as the dialog
        // lives; assigning to it is fine, moving it elsewhere is not.
        m_numbers[id] = &value;
        return edit;
    };

    m_name = numbered(new QLineEdit(qs(m_values.name), this), 1041);
    m_name->setMinimumWidth(180);
    m_controls[1041] = m_name;
    row({label(this, "请输入报表名称："), m_name});
    m_templates = numbered(new QComboBox(this), 1028);
    m_templates->setMinimumWidth(180);
    m_controls[1028] = m_templates;
    row({label(this, "请选择打印模板："), m_templates});
    // A braced list is evaluated from left to right, so the edits are created in the order they
    // are shown, and the Tab key follows that order.
    row({label(this, "行起始位置："), number(1034, m_values.startRow), label(this, "行"), label(this, "   列起始位置："),
         number(1035, m_values.startCol), label(this, "列")});

    if (m_shape.recallGroup) {
        m_groupList = numbered(new QComboBox(this), 1040);
        m_groupList->setMinimumWidth(180);
        m_groupList->view()->setMinimumWidth(kGroupListMinWidth);
        m_controls[1040] = m_groupList;
        row({label(this, "请选择追忆组："), m_groupList});
    }
    if (m_shape.shiftFields) {
        row({label(this, "每值间隔时间："), number(1029, m_values.shiftHours), label(this, "小时")});
        row({label(this, "值参考起点时间："), number(1030, m_values.shiftStart), label(this, "小时")});
    }
    // The count adds fields from the left: 1 gives the year, 2 the year and month, 3 the full
    // date. A shift report gets the shift number on the same line.
    if (m_shape.dateEdits > 0) {
        QList<QWidget*> date{label(this, "日期："), number(1031, m_values.year, 56), label(this, "年")};
        if (m_shape.dateEdits >= 2)
            date << number(1032, m_values.month, 36) << label(this, "月");
        if (m_shape.dateEdits >= 3)
            date << number(1033, m_values.day, 36) << label(this, "日");
        if (m_shape.shiftFields)
            date << label(this, "   第") << number(1023, m_values.shiftNo, 36) << label(this, "值");
        auto* line = new QHBoxLayout;
        for (QWidget* w : date)
            line->addWidget(w);
        line->addStretch(1);
        fields->addLayout(line);
    }
    if (!m_shape.modeFirst.empty()) {
        auto* first = numbered(new QRadioButton(qs(m_shape.modeFirst), this), 1012);
        auto* second = numbered(new QRadioButton(qs(m_shape.modeSecond), this), 1013);
        // The radio buttons share the dialog as parent, and Qt lets only one of such siblings be
        // checked. A group of their own keeps the mode apart from the automatic printing choice.
        auto* group = new QButtonGroup(this);
        group->addButton(first);
        group->addButton(second);
        (m_values.dataMode == 0 ? first : second)->setChecked(true);
        m_controls[1012] = first;
        m_controls[1013] = second;
        // clicked comes from the user and not from setChecked, so marking the stored mode above
        // does not run OnDataMode.
        connect(first, &QRadioButton::clicked, this, [this] { OnDataMode(0); });
        connect(second, &QRadioButton::clicked, this, [this] { OnDataMode(1); });
        row({first});
        row({label(this, "    "), label(this, m_shape.perRowLabel), number(1036, m_values.perRow)});
        row({second});
        row({label(this, "    "), label(this, "取数据间隔时间："), number(1037, m_values.dataInterval),
             label(this, m_shape.intervalUnit)});
    } else {
        row({label(this, m_shape.perRowLabel), number(1036, m_values.perRow)});
    }
    // The stored value is reversed from what one might expect: 0 is "是" and prints automatically,
    // 1 is "否".
    if (m_shape.autoPrint) {
        auto* yes = numbered(new QRadioButton(qs("是"), this), 1024);
        auto* no = numbered(new QRadioButton(qs("否"), this), 1025);
        auto* group = new QButtonGroup(this);
        group->addButton(yes);
        group->addButton(no);
        (m_values.autoPrint == 0 ? yes : no)->setChecked(true);
        m_controls[1024] = yes;
        m_controls[1025] = no;
        connect(yes, &QRadioButton::clicked, this, [this] { m_values.autoPrint = 0; });
        connect(no, &QRadioButton::clicked, this, [this] { m_values.autoPrint = 1; });
        row({label(this, "是否自动打印："), yes, no});
    }
    fields->addStretch(1);

    if (m_shape.pointList) {
        auto* box = new QGroupBox(qs("数据点"), this);
        auto* boxLayout = new QVBoxLayout(box);
        m_points = numbered(new QListWidget(box), 1009);
        m_points->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_points->setMinimumSize(220, 200);
        usePointLineFont(*m_points);
        boxLayout->addWidget(m_points, 1);
        auto* pointButtons = new QHBoxLayout;
        auto* add = numbered(new QPushButton(qs("添加"), box), 1010);
        auto* remove = numbered(new QPushButton(qs("删除"), box), 1011);
        // Neither point button takes over as default when it has the focus, so Enter keeps meaning
        // "确定".
        add->setAutoDefault(false);
        remove->setAutoDefault(false);
        pointButtons->addWidget(add);
        pointButtons->addWidget(remove);
        boxLayout->addLayout(pointButtons);
        outer->addWidget(box, 1);
        m_controls[1009] = m_points;
        m_controls[1010] = add;
        m_controls[1011] = remove;
        connect(m_points, &QListWidget::currentRowChanged, this, &CReportPropDlg::OnSelchangePoint);
        connect(add, &QPushButton::clicked, this, &CReportPropDlg::OnAddPoint);
        connect(remove, &QPushButton::clicked, this, &CReportPropDlg::OnDeletePoint);
    }

    auto* buttons = new QVBoxLayout;
    outer->addLayout(buttons);
    const DialogButtons b = addDialogButtons(*this, *buttons, qs("确定"), true, true);
    buttons->addStretch(1);
    connect(b.ok, &QPushButton::clicked, this, &CReportPropDlg::OnOK);
    connect(m_templates, &QComboBox::currentIndexChanged, this, &CReportPropDlg::OnSelchangeTemplate);
    // The group box exists only for kinds with a recall group; for the others the pointer is null.
    if (m_groupList)
        connect(m_groupList, &QComboBox::currentIndexChanged, this, &CReportPropDlg::OnSelchangeGroup);
}

// The report is searched anew at each call instead of being held, and the pointer returned belongs
// to the document's list. Null means that no report has this name and kind, or that its class
// keeps no points; callers must test for it.
ReportPointList* CReportPropDlg::Definition() const
{
    for (const auto& form : m_ctx.doc.m_FormList)
        if (form && form->m_strFormName == m_formName && form->kind() == m_shape.kind)
            return dynamic_cast<ReportPointList*>(form.get());
    return nullptr;
}

void CReportPropDlg::FillPointList()
{
    m_points->clear();
    // Names and descriptions lie in two arrays with the same index, and m_nPointCount tells how
    // many entries are in use. Without a definition the list stays empty.
    if (const ReportPointList* points = Definition())
        for (std::int32_t i = 0; i < points->m_nPointCount; ++i)
            m_points->addItem(qs(PointLine(points->m_pPointName[static_cast<std::size_t>(i)],
                                           points->m_pPointDesc[static_cast<std::size_t>(i)])));
}

void CReportPropDlg::FillTemplateList()
{
    // The first item added to an empty combo box becomes current. Without the blocker
    // OnSelchangeTemplate would then overwrite the stored title: with "B" stored and the titles
    // "A" and "B", the value would already be "A" when it is searched below.
    const QSignalBlocker block(m_templates);
    m_templates->clear();
    const auto titles = TemplateTitles(m_ctx.workDir);
    // When the titles cannot be had, the box stays empty and the stored title is kept in m_values.
    if (!titles) {
        m_ctx.log.Show(Message{kTemplatesPathError, "", MessageKind::Warning});
        return;
    }
    for (const std::string& title : *titles)
        m_templates->addItem(qs(title));
    // findText gives -1 for a title that no longer exists; the box then shows no choice, and the
    // stored title remains until the user picks another.
    m_templates->setCurrentIndex(m_templates->findText(qs(m_values.templateTitle), Qt::MatchExactly));
}

void CReportPropDlg::FillGroupList()
{
    // A file that cannot be read is named; the list stays empty.
    std::vector<std::string> messages;
    m_groups = ReadChooserDefinitions(m_ctx.workDir, messages);
    for (const std::string& message : messages)
        m_ctx.Refuse(message);
    // Blocked for the same reason as in FillTemplateList: the first entry added would otherwise
    // replace the stored group.
    const QSignalBlocker block(m_groupList);
    for (const std::string& entry : RecallGroupEntries(m_groups))
        m_groupList->addItem(qs(entry));
    // The entry is made from number and description together, so a group whose description has
    // changed since is not selected, though its stored number and description stay.
    m_groupList->setCurrentIndex(
        m_groupList->findText(qs(RecallGroupEntry(m_values.memGroup, m_values.memGroupDesc)), Qt::MatchExactly));
}

void CReportPropDlg::OnSelchangeTemplate()
{
    // An index of -1 means no choice and must not empty the stored title.
    if (m_templates->currentIndex() >= 0)
        m_values.templateTitle = us(m_templates->currentText());
}

void CReportPropDlg::OnSelchangeGroup()
{
    const std::string entry = us(m_groupList->currentText());
    // The shown entry is compared with the entry made for each group, so number and description
    // come from the definitions and no text has to be taken apart. An entry without a match
    // changes nothing.
    for (const auto& group : m_groups.m_MemList) {
        if (group && RecallGroupEntry(group->m_nGroup, group->m_strDesc) == entry) {
            m_values.memGroup = group->m_nGroup;
            m_values.memGroupDesc = group->m_strDesc;
            return;
        }
    }
}

void CReportPropDlg::OnSelchangePoint()
{
    const QListWidgetItem* item = m_points->currentItem();
    const ReportPointList* points = Definition();
    if (!item || !points)
        return;
    const std::string line = us(item->text());
    // The list holds only texts, so the point is found by making each line again and comparing. If
    // two points give the same line, the first one counts.
    for (std::int32_t i = 0; i < points->m_nPointCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (PointLine(points->m_pPointName[at], points->m_pPointDesc[at]) == line) {
            m_selectedPoint = points->m_pPointName[at];
            return;
        }
    }
}

void CReportPropDlg::OnAddPoint()
{
    CSelectPointDlg chooser(m_ctx, m_formName, m_shape.records, this);
    if (m_ctx.runModal(chooser) != QDialog::Accepted)
        return;
    // The point goes straight into the document's report, so a later "取消" in this dialog does not
    // take it back; that is why the save flag is set here and not at OK.
    if (ReportPointList* points = Definition()) {
        const ChosenPoint& p = chooser.m_point;
        points->AddPoint(p.name, p.desc, p.unit, p.number, p.kind);
    }
    m_ctx.doc.SetNeedSave(1);
    FillPointList();
}

void CReportPropDlg::OnDeletePoint()
{
    // OnSelchangePoint fills m_selectedPoint; it is empty until a point has been selected.
    if (m_selectedPoint.empty()) {
        m_ctx.Refuse(kChoosePoint);
        return;
    }
    if (ReportPointList* points = Definition())
        points->RemovePoint(m_selectedPoint);
    m_ctx.doc.SetNeedSave(1);
    FillPointList();
}

void CReportPropDlg::OnDataMode(int mode)
{
    m_values.dataMode = mode;
    // Just one of the two edits is open at a time: mode 0 uses the points per row, mode 1 the
    // interval. The closed edit keeps its text, and TakeNumbers still reads it.
    m_controls.at(1036)->setEnabled(mode == 0);
    m_controls.at(1037)->setEnabled(mode == 1);
}

bool CReportPropDlg::TakeNumbers()
{
    // Values are stored one after another, so when an edit is refused, those read before it have
    // already changed in m_values. The report itself is untouched, as it gets the values only
    // after acceptance.
    for (const auto& [id, value] : m_numbers) {
        // The cast holds because the numbers in m_numbers are entered only together with a
        // QLineEdit under the same number in m_controls.
        auto* edit = static_cast<QLineEdit*>(m_controls.at(id));
        const auto number = numberOf(*edit);
        // A lone "-" or an empty field gets this far, because the edit's validator lets both
        // through.
        if (!number) {
            m_ctx.log.Show(Message{kNotAnInteger, "", MessageKind::Warning});
            edit->setFocus();
            edit->selectAll();
            return false;
        }
        *value = *number;
    }
    return true;
}

void CReportPropDlg::OnOK()
{
    m_values.name = us(m_name->text());
    m_formName = m_values.name;
    // The numbers come before the rules, since CheckProperties judges the values in m_values and
    // not the texts in the edits.
    if (!TakeNumbers())
        return;
    // The name at opening goes along so that a report keeping its own name can be told from one
    // taking another's.
    if (const auto refusal = CheckReportName(m_ctx.doc.m_FormList, m_values.name, m_nameAtOpening)) {
        m_ctx.Refuse(*refusal);
        m_name->clear();
        m_name->setFocus();
        return;
    }
    // Unlike a refused name, refused values stay in their edits to be corrected.
    if (const auto refusal = CheckProperties(m_shape.kind, m_values)) {
        m_ctx.Refuse(*refusal);
        return;
    }
    accept();
}

// Each case moves the values into its own dialog, and only one case runs. A kind outside the list
// gives null, which EditReportProperties treats like a cancelled dialog.
std::unique_ptr<CReportPropDlg> MakePropertyDialog(TabuloContext& ctx, ReportKind kind, PropertyValues values,
                                                   QWidget* parent)
{
    switch (kind) {
    case ReportKind::Shift: return std::make_unique<CShiftPropDlg>(ctx, std::move(values), parent);
    case ReportKind::Day: return std::make_unique<CDayPropDlg>(ctx, std::move(values), parent);
    case ReportKind::Month: return std::make_unique<CMonthPropDlg>(ctx, std::move(values), parent);
    case ReportKind::Year: return std::make_unique<CYearPropDlg>(ctx, std::move(values), parent);
    case ReportKind::Current: return std::make_unique<CInstantPropDlg>(ctx, std::move(values), parent);
    case ReportKind::Memory: return std::make_unique<CRecallPropDlg>(ctx, std::move(values), parent);
    case ReportKind::Soe: return std::make_unique<CSoePropDlg>(ctx, std::move(values), parent);
    case ReportKind::System: return std::make_unique<CSysEventPropDlg>(ctx, std::move(values), parent);
    }
    return nullptr;
}

bool EditReportProperties(TabuloContext& ctx, CForm& form, QWidget* parent)
{
    // The dialog is owned here and destroyed on return, even though it has a parent; Qt removes a
    // deleted child from its parent.
    const auto dialog = MakePropertyDialog(ctx, form.kind(), HandOver(form), parent);
    if (!dialog || ctx.runModal(*dialog) != QDialog::Accepted)
        return false;
    // Reached only after acceptance; the caller learns from the result whether to set the save
    // flag, which is not done here.
    TakeBack(form, dialog->Values());
    return true;
}

} // namespace dcs::reports
