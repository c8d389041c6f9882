// The fault dialog "故障编辑\添加对话框" (364) over its model (FailureEditDialog): the controls show
// the model's values and enabled states, the reactions go to the model and the controls are shown
// anew; "确定" reads the controls and closes when the model's check passes. And the point choice
// "数据选择对话框" (366) that its "选择点" opens.
#pragma once

#include "diagram/online/failure_edit.h"
#include "platform/log/log.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <optional>

namespace dcs::diagram {

class CFailureEditDlg : public QDialog {
    Q_OBJECT
public:
    // The model opened by the caller (add, edit or free).
    CFailureEditDlg(FailureEditDialog& model, const PointDatabase& points, Log& log, QWidget* parent = nullptr);

    // Shows the model's values and enabled states in the controls.
    void Load();
    // Reads the controls into the model in their order; the first field that cannot be read is
    // told and ends the reading (false).
    bool ReadControls();

    void accept() override;

    FailureEditDialog& Model() const { return m_model; }

private:
    void OnMode(int mode);
    void OnConditionObject(int object);
    void OnLeaveSequence();
    void OnChoosePoint();

    FailureEditDialog& m_model;
    const PointDatabase& m_points;
    Log& m_log;
    QComboBox* m_group;
    QLineEdit* m_sequence;
    QLineEdit* m_station;
    QLineEdit* m_page;
    QComboBox* m_outputPin;
    QButtonGroup* m_mode;
    QButtonGroup* m_object;
    QComboBox* m_port;
    QPushButton* m_choosePoint;
    QLineEdit* m_pointTag;
    QButtonGroup* m_digital;
    QButtonGroup* m_analog;
    QLineEdit* m_forced;
    QLineEdit* m_rampInitial;
    QLineEdit* m_rampFinal;
    QLineEdit* m_startTime;
    QLineEdit* m_endTime;
};

class CDataSelectDlg : public QDialog {
    Q_OBJECT
public:
    // The points of `station` are offered.
    CDataSelectDlg(const PointDatabase& points, int station, QWidget* parent = nullptr);

    // After "确定": the kind chosen (-1: none), the point's number (0: none) and tag.
    ChosenPoint m_chosen{-1, 0, {}, {}};

    QListWidget* List() const { return m_list; }
    QButtonGroup* Kinds() const { return m_kinds; }

private:
    void OnKind(int kind);
    void OnEntry();

    const PointDatabase& m_points;
    int m_station;
    QButtonGroup* m_kinds;
    QListWidget* m_list;
    QLineEdit* m_chosenEdit;
};

} // namespace dcs::diagram
