// The main frame's "文件合并" and its dialog 195 "合并文件设置对话框" (CMergeFileDlg): relation table
// files picked in a folder tree into a list, then merged into the freshly reset document with the
// open check's rules, each finding a row of the result list.
#pragma once

#include "simulator/points/open_check.h"

#include <QDialog>
#include <QString>

#include <cstdint>

class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTreeWidgetItem;

namespace dcs::simulator {

class CFolderTreeCtrl;
class CMainFrame;
class NexloSession;

// The texts of a result row's cells.
QString MergeSimTypeText(char type);
QString MergeDirectionText(char direction);
QString MergeDcsKindText(char kind);
QString MergeErrorText(char code);

class CMergeFileDlg : public QDialog {
public:
    static constexpr int kDialog = 195;
    static constexpr const char* kCaption = "合并文件设置对话框";
    static constexpr int kTree = 1148, kAdd = 1029, kRemove = 1030, kFiles = 1146, kMerge = 1176, kCancel = 2;
    // "按点名" and "按索引号" in the box "仿真机侧点确认", then in the box "DCS侧点确认".
    static constexpr int kRadios[4] = {1024, 1025, 1026, 1027};
    static constexpr int kProgress = 1130, kResults = 1032;
    static constexpr const char* kChooseFile = "请选中需要合并的文件!";
    static constexpr const char* kNotRst = "不是rst文件,是否继续?";
    static constexpr const char* kAlreadyChosen = "该文件已经选入!";
    static constexpr const char* kChooseToRemove = "请选择一个要从合并文件列表里移除的文件!";

    CMergeFileDlg(NexloSession& session, QWidget* parent = nullptr);

    CFolderTreeCtrl* tree() const { return m_tree; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeButton() const { return m_remove; }
    QListWidget* fileList() const { return m_files; }
    QPushButton* mergeButton() const { return m_merge; }
    QPushButton* cancelButton() const { return m_cancel; }
    QRadioButton* radio(int id) const;
    QProgressBar* progressBar() const { return m_progress; }
    QTableWidget* resultList() const { return m_results; }

    // "选入>" (and a double-click on a tree item without children).
    void OnAdd();
    // "<删除" (and a double-click in the file list).
    void OnRemove();
    // "开始合并".
    void OnMerge();
    // "取消合并" and Escape: the relations deleted and the dialog closed with Cancel.
    void reject() override;

    // The path of the tree item last selected.
    QString m_strPath;
    // 1024/1025: DCS points by tag (0) or by number (1); 1026/1027: simulator points by index (0)
    // or by name (1), as in the check choice dialog.
    std::int32_t m_nDcsChoice = 0;
    std::int32_t m_nSimChoice = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enableButtons();
    void setColumnWidths();
    void fillResults();
    void updateViews();

    NexloSession& m_session;
    CFolderTreeCtrl* m_tree = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QListWidget* m_files = nullptr;
    QPushButton* m_merge = nullptr;
    QPushButton* m_cancel = nullptr;
    QRadioButton* m_radios[4] = {};
    QProgressBar* m_progress = nullptr;
    QTableWidget* m_results = nullptr;
};

// "文件合并": the exchange stopped, a table with relations saved first (the command ends when it
// is not saved), the document reset, then dialog 195.
void OnMergeFiles(CMainFrame& frame);

} // namespace dcs::simulator
