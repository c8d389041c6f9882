// The record dialogs.
#include "history/editor/ui/record_dlgs.h"

#include "history/editor/record_dialog_rules.h"
#include "history/editor/ui/point_browse_dlg.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>

namespace dcs::history {

namespace {

// Runs the browse dialog; on OK the point takes the chosen station, name and kind, and the
// result says whether the record kind may take it (record kind 0: no check).
bool browsePoint(ParvekDialog& owner, RecordPoint& point, BrowseMode mode, int recordKind)
{
    CPointBrowseDlg browse(owner.Document(), mode, point.m_nStation, {}, &owner);
    if (ParvekDialog::RunNested(browse) != QDialog::Accepted)
        return false;
    point.m_nStation = browse.Station();
    point.m_strBrowsedName = browse.Name();
    point.m_nPointType = browse.Kind();
    return AcceptBrowsedPoint(owner.Document(), recordKind, point.m_strBrowsedName);
}

QLineEdit* numberEdit(QWidget* parent, const char* id)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(id);
    edit->setFixedWidth(80);
    return edit;
}

} // namespace

// ---- CNormalRecordDlg

CNormalRecordDlg::CNormalRecordDlg(CParvekDoc& doc, QWidget* parent) : ParvekDialog(doc, parent, "136")
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(makeNameRow("点名:"));
    auto* band = new QHBoxLayout;
    m_deadBandLabel = new QLabel(QString::fromUtf8("记录不灵敏区:"), this);
    m_deadBandLabel->setObjectName("1020");
    m_deadBand = numberEdit(this, "1019");
    m_unit = new QLabel("%", this);
    m_unit->setObjectName("1021");
    band->addWidget(m_deadBandLabel);
    band->addWidget(m_deadBand);
    band->addWidget(m_unit);
    band->addStretch(1);
    layout->addLayout(band);
    layout->addLayout(makeButtonRow(kHelpNormal));
    OnInitDialog();
}

void CNormalRecordDlg::OnInitDialog()
{
    setWindowTitle(qs(NormalDialogTitle(m_point.m_bProperties)));
    m_nameEdit->setText(qs(m_point.m_strName));
    m_deadBand->setText(QString::number(m_dDeadBand, 'g', 15));
    EnableDeadBand(DeadBandEnabled(m_point.m_nPointType));
}

void CNormalRecordDlg::EnableDeadBand(bool on)
{
    m_deadBand->setEnabled(on);
    m_deadBandLabel->setEnabled(on);
    m_unit->setEnabled(on);
}

void CNormalRecordDlg::OnBrowse()
{
    if (!browsePoint(*this, m_point, BrowseMode::AllKinds, codeOf(RecordKind::Normal)))
        return;
    m_nameEdit->setText(qs(m_point.m_strBrowsedName));
    EnableDeadBand(DeadBandEnabled(m_point.m_nPointType));
}

void CNormalRecordDlg::accept()
{
    if (m_deadBand->isEnabled()) {
        const FieldValue band = ParseNumber(us(m_deadBand->text()));
        if (!band.value) {
            refuse(band.message, m_deadBand);
            return;
        }
        m_dDeadBand = *band.value;
    }
    m_point.m_strName = us(m_nameEdit->text());
    QDialog::accept();
}

// ---- CHourDayRecordDlg

CHourDayRecordDlg::CHourDayRecordDlg(CParvekDoc& doc, bool day, QWidget* parent)
    : ParvekDialog(doc, parent, "197"), m_bDay(day)
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(makeNameRow("点名:"));
    m_nameEdit->installEventFilter(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QString::fromUtf8("计算类型:"), this), 0, 0);
    m_analog = new QComboBox(this);
    m_analog->setObjectName("1011");
    m_digital = new QComboBox(this);
    m_digital->setObjectName("1012");
    for (const auto& text : ComboTexts(StatisticCombo::Analog))
        m_analog->addItem(qs(text));
    for (const auto& text : ComboTexts(StatisticCombo::Digital))
        m_digital->addItem(qs(text));
    grid->addWidget(m_analog, 0, 1);
    grid->addWidget(m_digital, 0, 1);
    grid->setColumnStretch(2, 1);
    m_digital->hide();
    m_digital->setEnabled(false);
    layout->addLayout(grid);
    layout->addLayout(makeButtonRow(day ? kHelpDay : kHelpHour));
    OnInitDialog();
}

void CHourDayRecordDlg::OnInitDialog()
{
    setWindowTitle(qs(HourDayDialogTitle(m_bDay, m_point.m_bProperties)));
    m_helpTopic = m_bDay ? kHelpDay : kHelpHour;
    m_nameEdit->setText(qs(m_point.m_strName));
    ShowCombo(m_point.m_nPointType);
    const int index = ComboIndexForCode(m_point.m_nPointType, m_nCalcType);
    (IsDigitalKind(m_point.m_nPointType) ? m_digital : m_analog)->setCurrentIndex(index);
}

void CHourDayRecordDlg::ShowCombo(int kind)
{
    const bool digital = ComboForKind(kind) == StatisticCombo::Digital;
    m_digital->setVisible(digital);
    m_digital->setEnabled(digital);
    m_analog->setVisible(!digital);
    m_analog->setEnabled(!digital);
}

void CHourDayRecordDlg::OnBrowse()
{
    const int recordKind = codeOf(m_bDay ? RecordKind::Day : RecordKind::Hour);
    if (!browsePoint(*this, m_point, BrowseMode::AllKinds, recordKind))
        return;
    m_nameEdit->setText(qs(m_point.m_strBrowsedName));
    ShowCombo(m_point.m_nPointType);
    m_analog->setCurrentIndex(0);
    m_digital->setCurrentIndex(0);
}

void CHourDayRecordDlg::OnNameKillFocus()
{
    m_point.m_nPointType = KindOfTypedName(m_doc, us(m_nameEdit->text()));
    ShowCombo(m_point.m_nPointType);
}

bool CHourDayRecordDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_nameEdit && event->type() == QEvent::FocusOut)
        OnNameKillFocus();
    return ParvekDialog::eventFilter(watched, event);
}

void CHourDayRecordDlg::accept()
{
    m_point.m_strName = us(m_nameEdit->text());
    m_nAnalogIndex = m_analog->currentIndex();
    m_nDigitalIndex = m_digital->currentIndex();
    const bool digital = IsDigitalKind(m_point.m_nPointType);
    m_nCalcType = StatisticCodeFromCombo(m_point.m_nPointType, digital ? m_nDigitalIndex : m_nAnalogIndex);
    QDialog::accept();
}

// ---- CRecallItemDlg

CRecallItemDlg::CRecallItemDlg(CParvekDoc& doc, QWidget* parent) : ParvekDialog(doc, parent, "143")
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(makeNameRow("点名:"));
    auto* grid = new QGridLayout;
    m_interval = numberEdit(this, "1004");
    m_before = numberEdit(this, "1002");
    m_after = numberEdit(this, "1003");
    grid->addWidget(new QLabel(QString::fromUtf8("采样时间间隔:"), this), 0, 0);
    grid->addWidget(m_interval, 0, 1);
    grid->addWidget(new QLabel(QString::fromUtf8("秒"), this), 0, 2);
    grid->addWidget(new QLabel(QString::fromUtf8("触发前的采样点数:"), this), 1, 0);
    grid->addWidget(m_before, 1, 1);
    grid->addWidget(new QLabel(QString::fromUtf8("触发后的采样点数:"), this), 2, 0);
    grid->addWidget(m_after, 2, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    layout->addLayout(makeButtonRow(kHelpRecall));
    OnInitDialog();
}

void CRecallItemDlg::OnInitDialog()
{
    setWindowTitle(qs(RecallItemDialogTitle(m_point.m_bProperties)));
    m_nameEdit->setText(qs(m_point.m_strName));
    m_interval->setText(QString::number(m_nInterval));
    m_before->setText(QString::number(m_nBefore));
    m_after->setText(QString::number(m_nAfter));
}

void CRecallItemDlg::OnBrowse()
{
    if (browsePoint(*this, m_point, BrowseMode::AllKinds, codeOf(RecordKind::RecallItems)))
        m_nameEdit->setText(qs(m_point.m_strBrowsedName));
}

void CRecallItemDlg::accept()
{
    struct Field {
        QLineEdit* edit;
        int lo, hi;
    };
    const Field fields[] = {{m_interval, kIntervalMin, kIntervalMax}, {m_before, kSamplesMin, kSamplesMax},
                            {m_after, kSamplesMin, kSamplesMax}};
    int values[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const FieldValue v = ParseIntInRange(us(fields[i].edit->text()), fields[i].lo, fields[i].hi);
        if (!v.value) {
            refuse(v.message, fields[i].edit);
            return;
        }
        values[i] = static_cast<int>(*v.value);
    }
    m_nInterval = values[0];
    m_nBefore = values[1];
    m_nAfter = values[2];
    m_point.m_strName = us(m_nameEdit->text());
    QDialog::accept();
}

// ---- CTriggerPointDlg

CTriggerPointDlg::CTriggerPointDlg(CParvekDoc& doc, QWidget* parent) : ParvekDialog(doc, parent, "141")
{
    setWindowTitle(QString::fromUtf8("触发点设置"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(makeNameRow("触发点名:"));
    auto* box = new QGroupBox(QString::fromUtf8("触发值"), this);
    auto* radios = new QHBoxLayout(box);
    m_one = new QRadioButton("1", box);
    m_one->setObjectName("1016");
    m_zero = new QRadioButton("0", box);
    m_zero->setObjectName("1017");
    radios->addWidget(m_one);
    radios->addWidget(m_zero);
    radios->addStretch(1);
    layout->addWidget(box);
    layout->addLayout(makeButtonRow(kHelpRecall));
    OnInitDialog();
}

void CTriggerPointDlg::OnInitDialog()
{
    m_nameEdit->setText(qs(m_point.m_strName));
    (m_nValue != 0 ? m_one : m_zero)->setChecked(true);
}

void CTriggerPointDlg::OnBrowse()
{
    if (browsePoint(*this, m_point, BrowseMode::DigitalKinds, 0))
        m_nameEdit->setText(qs(m_point.m_strBrowsedName));
}

void CTriggerPointDlg::accept()
{
    m_point.m_strName = us(m_nameEdit->text());
    m_nValue = m_one->isChecked() ? 1 : 0;
    QDialog::accept();
}

} // namespace dcs::history
