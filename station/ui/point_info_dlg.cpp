// Dialog 137, laid out in pixels.
#include "station/ui/point_info_dlg.h"

#include "graphics/model/type_codes.h"
#include "station/ui/dialog_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dcs::station::ui {

namespace {

// Builds a read-only dialog of labelled fields and fills it from `info`. AddField gives each edit
// its number as object name, and OnInitDialog and ControlText find the edits again by that name.
// FieldId shifts the station form's numbers to those of the form in use, so one layout serves
// forms with different numbering. ShowPointWindow goes from a drawn object to its looked-up point
// and runs the dialog on it.
void AddField(QWidget* parent, int id, const QString& label, int x, int y, int labelWidth = 84, int editWidth = 110)
{
    auto* l = new QLabel(label, parent);
    l->setGeometry(x, y + 3, labelWidth, 18);
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::number(id));
    e->setReadOnly(true);
    e->setGeometry(x + labelWidth, y, editWidth, 22);
}

QString Number(double v)
{
    // At most ten significant digits without trailing zeros: 100.0 gives "100", 0.25 gives "0.25",
    // and 12345678901 turns to exponent form, "1.23456789e+10".
    return QString::number(v, 'g', 10);
}

} // namespace

CPointInfoDlg::CPointInfoDlg(const PointInfoForm& form, QWidget* parent) : QDialog(parent), m_form(form)
{
    const auto id = [this](int field) { return FieldId(field); };
    setWindowTitle(form.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(StationDialogFont());
    auto* point = new QGroupBox("点信息：", this);
    point->setGeometry(8, 6, 434, 134);
    AddField(point, id(kPointNameId), "点名：", 10, 22, 60, 140);
    AddField(point, id(kDescriptionId), "描述：", 214, 22, 50, 160);
    AddField(point, id(kDataTypeId), "数据类型：", 10, 52, 60, 140);
    AddField(point, id(kStationId), "站号：", 214, 52, 50, 160);
    AddField(point, id(kCardId), "卡件号：", 10, 82, 60, 140);
    AddField(point, id(kAlarmGroupId), "报警组号：", 214, 82, 70, 140);
    AddField(point, id(kAlarmLevelId), "报警级别：", 10, 108, 60, 140);
    m_analog = new QGroupBox("模拟量报警：", this);
    m_analog->setGeometry(8, 146, 434, 82);
    AddField(m_analog, id(kHighLimitId), "报警上限：", 10, 22, 80, 120);
    AddField(m_analog, id(kHighHighLimitId), "报警上上限：", 220, 22, 84, 120);
    AddField(m_analog, id(kLowLimitId), "报警下限：", 10, 52, 80, 120);
    AddField(m_analog, id(kLowLowLimitId), "报警下下限：", 220, 52, 84, 120);
    m_digital = new QGroupBox("开关量报警：", this);
    m_digital->setGeometry(8, 234, 434, 52);
    AddField(m_digital, id(kAlarmValueId), "报警值：", 10, 20, 80, 120);
    auto* ok = new QPushButton("确定", this);
    ok->setObjectName(QString::number(IDOK));
    ok->setGeometry(262, 296, 84, 26);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton("取消", this);
    cancel->setObjectName(QString::number(IDCANCEL));
    cancel->setGeometry(356, 296, 84, 26);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(450, 332);
}

void CPointInfoDlg::OnInitDialog()
{
    auto set = [this](int field, const QString& text) {
        // The edits sit inside the group boxes; findChild searches below direct children too, so
        // it reaches them.
        if (auto* e = findChild<QLineEdit*>(QString::number(FieldId(field))))
            e->setText(text);
    };
    set(kPointNameId, QString::fromStdString(info.pointName));
    set(kDescriptionId, QString::fromStdString(info.description));
    set(kDataTypeId, QString::fromStdString(info.dataType));
    set(kStationId, QString::number(info.station));
    set(kCardId, QString::number(info.card));
    set(kAlarmGroupId, QString::number(info.alarmGroup));
    set(kAlarmLevelId, QString::fromStdString(info.alarmLevel));
    set(kHighLimitId, Number(info.highLimit));
    set(kHighHighLimitId, Number(info.highHighLimit));
    set(kLowLimitId, Number(info.lowLimit));
    set(kLowLowLimitId, Number(info.lowLowLimit));
    set(kAlarmValueId, QString::number(info.alarmValue));
    // Group 0 leaves the analog box enabled and greys the digital one, group 1 the reverse; both
    // boxes are filled either way.
    if (m_form.groupSelects) {
        m_analog->setEnabled(info.group == 0);
        m_digital->setEnabled(info.group == 1);
    }
}

int CPointInfoDlg::FieldId(int field) const
{
    // Relies on the twelve numbers being consecutive. A form starting at 2000 has its station
    // field, 1018 here, at 2000 + (1018 - 1015) = 2003; the station form's numbers come out
    // unchanged.
    return m_form.firstFieldId + (field - kPointNameId);
}

QString CPointInfoDlg::ControlText(int id) const
{
    // Takes the form's own number, already shifted. A number without a line edit, such as that of
    // the OK button, gives an empty text.
    if (auto* e = findChild<QLineEdit*>(QString::number(id)))
        return e->text();
    return {};
}

int CPointInfoDlg::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

bool ShowPointWindow(const graphics::CDraw& o, const PointDatabase* db, QWidget* parent)
{
    const bool data = o.typeCode == graphics::type_code::CData, sw = o.typeCode == graphics::type_code::CSwitch;
    if (!data && !sw)
        return true;
    CPointInfoDlg dlg(parent);
    // `info` must be filled before DoModal, which copies it into the edits. With a database but no
    // such point, the object's name still shows; without a database even the name is empty.
    dlg.info = db ? LookUpPointInfo(*db, sw, o.pointKind, o.station, o.pointNumber, o.pointName) : PointInfo{};
    return dlg.DoModal() != IDCANCEL;
}

} // namespace dcs::station::ui
