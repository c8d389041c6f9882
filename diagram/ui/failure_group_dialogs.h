// The fault group dialogs: defining a group ("添加故障组", 362), the group settings with the list of
// groups ("故障组设置对话框", 361) and a group with its faults ("编辑故障组", 363), from which a fault
// of the open station is edited in the fault dialog.
#pragma once

#include "diagram/online/failure_rules.h"
#include "platform/log/log.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace dcs::diagram {

class CAddFailureGroupDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAddFailureGroupDlg(Log& log, QWidget* parent = nullptr);

    // The fields after "确定": name, description and number.
    NewGroupInput m_input;

    // Name at most 49 bytes, description at most 199, number 0..10000; a refusal is told and the
    // dialog stays open.
    void accept() override;

private:
    Log& m_log;
    QLineEdit* m_name;
    QLineEdit* m_description;
    QLineEdit* m_number;
};

// What the group dialogs work on: the fault lists of the run, the open diagram and its points.
struct FaultContext {
    FaultSimulation& sim;
    const CDovoDoc& doc;
    const PointDatabase& points;
    Log& log;
};

class CFailureGroupSetDlg : public QDialog {
    Q_OBJECT
public:
    explicit CFailureGroupSetDlg(FaultContext context, QWidget* parent = nullptr);

    QListWidget* List() const { return m_list; }
    // The ID of the selected group.
    std::optional<int> SelectedId() const;

private:
    void Fill();
    void ShowSelected();
    void OnDelete();
    void OnEdit();

    FaultContext m_context;
    QListWidget* m_list;
    QLineEdit* m_fields[5];
};

class CEditFailureGroupDlg : public QDialog {
    Q_OBJECT
public:
    CEditFailureGroupDlg(FaultContext context, int groupId, QWidget* parent = nullptr);

    QListWidget* List() const { return m_list; }

private:
    void FillFaults();
    void OnAdd();
    void OnEdit();

    FaultContext m_context;
    int m_groupId;
    QListWidget* m_list;
    std::vector<FaultEntry> m_entries;
};

} // namespace dcs::diagram
