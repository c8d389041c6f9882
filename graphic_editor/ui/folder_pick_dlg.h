// The folder picker CFolderPickDlg (dialog 186 "选择工作路径："): a tree of the file system's
// folders, the chosen folder's path, a context menu that opens a folder in the file manager, and
// "新建..." that makes a folder below the chosen one through CNewProjectDlg (dialog 184
// "创建新工程文件夹：").
#pragma once

#include <QDialog>
#include <QString>

class QFileSystemModel;
class QLineEdit;
class QTreeView;

namespace dcs::graphics {

class CNewProjectDlg : public QDialog {
public:
    explicit CNewProjectDlg(QWidget* parent = nullptr);
    QString m_name;
    void accept() override;

private:
    QLineEdit* m_edit;
};

class CFolderPickDlg : public QDialog {
public:
    explicit CFolderPickDlg(QWidget* parent = nullptr);

    // The chosen folder's path; empty until one is chosen. Setting it before showing opens the
    // tree there.
    QString m_folder;
    // Selects a folder in the tree (as a click would).
    void SelectFolder(const QString& path);
    // "新建...": the new-folder dialog, then the folder; its message. `name` stands in for the
    // dialog's answer when given.
    void OnNewFolder(const QString* name = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowFolder();
    QFileSystemModel* m_model;
    QTreeView* m_tree;
    QLineEdit* m_edit;
};

} // namespace dcs::graphics
