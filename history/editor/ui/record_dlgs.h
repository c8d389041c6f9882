// The record dialogs: normal record (136), hour and day record (197), recall item (143) and
// trigger point (141). Each collects values only; the caller checks them against the document and
// makes or changes the record. A caller sets the public members and then calls `OnInitDialog`,
// which shows them (the constructor shows the starting values).
#pragma once

#include "history/editor/ui/parvek_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace dcs::history {

// What every record dialog holds of its point.
struct RecordPoint {
    bool m_bProperties = false;  // editing an existing record
    std::int32_t m_nStation = 0; // station of the point last browsed
    std::string m_strBrowsedName;
    int m_nPointType = 0;        // point kind code
    std::string m_strName;
};

// Normal record: the point and its dead band in percent (edit 1019, statics 1020 and 1021).
class CNormalRecordDlg : public ParvekDialog {
public:
    CNormalRecordDlg(CParvekDoc& doc, QWidget* parent = nullptr);
    // The initial step: title, fields and enabling from the members.
    void OnInitDialog();
    void accept() override;
    void OnBrowse() override;

    RecordPoint m_point;
    double m_dDeadBand = 1.0;

private:
    void EnableDeadBand(bool on);
    QLineEdit* m_deadBand = nullptr;
    QLabel* m_deadBandLabel = nullptr;
    QLabel* m_unit = nullptr;
};

// Hour or day record: the point and its statistic code through combo 1011 (analog kinds) or 1012
// (digital kinds); the two lie on one place and only one shows.
class CHourDayRecordDlg : public ParvekDialog {
public:
    CHourDayRecordDlg(CParvekDoc& doc, bool day, QWidget* parent = nullptr);
    void OnInitDialog();
    void accept() override;
    void OnBrowse() override;
    // Edit 1000 lost the focus: the typed name's kind picks the combo.
    void OnNameKillFocus();

    RecordPoint m_point;
    bool m_bDay = false;
    int m_nCalcType = 0;
    int m_nAnalogIndex = -1;
    int m_nDigitalIndex = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowCombo(int kind);
    QComboBox* m_analog = nullptr;
    QComboBox* m_digital = nullptr;
};

// Recall item: the point, the interval (1004, 1 to 60 s) and the samples before (1002) and after
// (1003) the trigger (0 to 150).
class CRecallItemDlg : public ParvekDialog {
public:
    CRecallItemDlg(CParvekDoc& doc, QWidget* parent = nullptr);
    void OnInitDialog();
    void accept() override;
    void OnBrowse() override;

    RecordPoint m_point;
    int m_nInterval = 10;
    int m_nBefore = 50;
    int m_nAfter = 50;

private:
    QLineEdit* m_interval = nullptr;
    QLineEdit* m_before = nullptr;
    QLineEdit* m_after = nullptr;
};

// Trigger point (141 "触发点设置"): the name of a digital point and the value that fires the group
// (radio 1016 "1", radio 1017 "0").
class CTriggerPointDlg : public ParvekDialog {
public:
    CTriggerPointDlg(CParvekDoc& doc, QWidget* parent = nullptr);
    void OnInitDialog();
    void accept() override;
    void OnBrowse() override;

    RecordPoint m_point;
    std::int32_t m_nValue = 1;

private:
    QRadioButton* m_one = nullptr;
    QRadioButton* m_zero = nullptr;
};

} // namespace dcs::history
