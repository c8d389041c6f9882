// The folder picker and the new-folder dialog.
#include "graphic_editor/ui/folder_pick_dlg.h"

#include "graphic_editor/doc/new_folder.h"
#include "graphics/ui/dialog_buttons.h"
#include "platform/ui/programs.h"

#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace dcs::graphics {

// Lets the user pick a folder in a tree or make a new one below it. The path in m_folder is the
// shared state: a change of the tree's current item, SelectFolder and OnNewFolder write it, and
// ShowFolder copies it into the read-only edit. The name dialog only hands back the typed text;
// CFolderPickDlg has the folder made and takes over the resulting path.
CNewProjectDlg::CNewProjectDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("newProjectDialog");
    setWindowTitle("创建新工程文件夹：");
    m_edit = new QLineEdit(this);
    m_edit->setObjectName("name");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("请输入新工程文件夹的名称：", this));
    layout->addWidget(m_edit);
    layout->addWidget(ui::MakeOkCancel(this));
    resize(300, sizeHint().height());
}

void CNewProjectDlg::accept()
{
    // Copied on OK only, so Cancel leaves m_name as it was.
    m_name = m_edit->text();
    QDialog::accept();
}

CFolderPickDlg::CFolderPickDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("folderPickDialog");
    setWindowTitle("选择工作路径：");
    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath("/");
    m_tree = new QTreeView(this);
    m_tree->setObjectName("folders");
    m_tree->setModel(m_model);
    // Column 0 is the folder name; the model's other columns are hidden.
    for (int c = 1; c < m_model->columnCount(); ++c)
        m_tree->hideColumn(c);
    m_tree->header()->hide();
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName("folder");
    m_edit->setReadOnly(true);
    auto* newButton = new QPushButton("新建...", this);
    newButton->setObjectName("newFolder");

    // Must follow setModel, which gives the view the selection model that this connects to.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        if (index.isValid()) {
            m_folder = m_model->filePath(index);
            ShowFolder();
        }
    });
    connect(m_tree, &QTreeView::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = m_tree->indexAt(at);
        if (!index.isValid())
            return;
        // A right click also chooses the folder: the new current item runs the handler above,
        // which updates m_folder and the edit.
        m_tree->setCurrentIndex(index);
        QMenu menu(this);
        const QString path = m_model->filePath(index);
        menu.addAction("在文件管理器中打开", [path] { dcs::ui::openDocument(path.toStdString()); });
        menu.exec(m_tree->viewport()->mapToGlobal(at));
    });
    connect(newButton, &QPushButton::clicked, this, [this] { OnNewFolder(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("文件夹及驱动器：", this));
    layout->addWidget(m_tree, 1);
    layout->addWidget(new QLabel("选中的文件夹：", this));
    layout->addWidget(m_edit);
    auto* row = new QHBoxLayout;
    row->addWidget(newButton);
    row->addStretch(1);
    row->addWidget(ui::MakeOkCancel(this));
    layout->addLayout(row);
    resize(360, 420);
}

void CFolderPickDlg::ShowFolder() { m_edit->setText(m_folder); }

void CFolderPickDlg::showEvent(QShowEvent* event)
{
    // A path set before showing is selected in the tree now; an empty one leaves the tree as it
    // is.
    if (!m_folder.isEmpty())
        SelectFolder(m_folder);
    QDialog::showEvent(event);
}

void CFolderPickDlg::SelectFolder(const QString& path)
{
    const QModelIndex index = m_model->index(path);
    if (index.isValid()) {
        m_tree->setCurrentIndex(index);
        m_tree->scrollTo(index);
    }
    // Set even when the model finds no such path, so the edit then shows the path as given while
    // the tree keeps its current item.
    m_folder = path;
    ShowFolder();
}

void CFolderPickDlg::OnNewFolder(const QString* name)
{
    QString typed;
    if (name) {
        typed = *name;
    } else {
        CNewProjectDlg dlg(this);
        if (dlg.exec() != QDialog::Accepted)
            return;
        typed = dlg.m_name;
    }
    const NewFolderResult result = CreateProjectFolder(m_folder.toStdString(), typed.toStdString());
    // A name passed by the caller skips both the name dialog and this message, so that route opens
    // no modal window here.
    if (name == nullptr)
        QMessageBox::information(this, windowTitle(), result.created ? kFolderCreated : kFolderNotCreated);
    // The folder named by the result is taken over whether or not it was created.
    m_folder = QString::fromStdString(result.folder.string());
    ShowFolder();
}

} // namespace dcs::graphics
