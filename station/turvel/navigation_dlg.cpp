// The navigation map.
#include "station/turvel/navigation_dlg.h"

#include "station/turvel/turvel_texts.h"
#include "station/ui/confirm_dlg.h"
#include "station/ui/dialog_units.h"
#include "station/ui/message_box.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace dcs::station {

namespace {

// The control id becomes the object name, by which a button can be looked up. Auto-default is
// turned off because Qt turns it on for buttons in a dialog, and a focused button would then take
// the default role from the one given setDefault. The parent owns the button.
QPushButton* AddButton(QWidget* parent, int id, std::string_view text, QRect at)
{
    auto* b = new QPushButton(QText(text), parent);
    b->setObjectName(QString::number(id));
    b->setGeometry(at);
    b->setAutoDefault(false);
    return b;
}

} // namespace

CNavigationDlg::CNavigationDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QText(kNavigationCaption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont font("宋体");
    font.setPointSize(9);
    setFont(font);
    // The units are computed from the font, so the font must be settled first; the positions and
    // the fixed size below are all converted through them.
    const ui::DialogUnits du(font);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QString::number(kNavigationTreeId));
    m_tree->setHeaderHidden(true);
    m_tree->setGeometry(du.rect(7, 7, 160, 190));
    connect(AddButton(this, kNavigationOpenId, kNavigationOpen, du.rect(176, 7, 50, 14)), &QPushButton::clicked, this,
            [this] { OnOpen(); });
    auto* ok = AddButton(this, ui::IDOK, "确定", du.rect(176, 26, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(AddButton(this, ui::IDCANCEL, "取消", du.rect(176, 45, 50, 14)), &QPushButton::clicked, this,
            &QDialog::reject);
    setFixedSize(du.rect(0, 0, 233, 204).size());
}

void CNavigationDlg::Insert(QTreeWidgetItem* parent, const NavigationItem& item)
{
    // The node is created under an item already in the tree, because expanding has an effect only
    // on an item that belongs to a tree widget.
    auto* node = new QTreeWidgetItem(parent, {QString::fromStdString(item.name)});
    node->setIcon(0, m_icon);
    for (const NavigationItem& child : item.children)
        Insert(node, child);
    node->setExpanded(true);
}

bool CNavigationDlg::OnInitDialog()
{
    // Emptied first, so a second call does not add a second top item and a failure leaves the tree
    // empty.
    m_tree->clear();
    const NavigationTree tree = BuildNavigationTree(pictureFolder);
    if (tree.failure == NavigationTree::Failure::FolderMissing) {
        ui::ShowMessage(this, std::string(kNavigationFolderError));
        return false;
    }
    if (tree.failure == NavigationTree::Failure::FileUnreadable) {
        ui::ShowMessage(this, std::string(kNavigationFileError));
        return false;
    }
    // Image 0 for an item, image 1 for the selected one.
    m_icon = QIcon();
    // The icon is filled before the first item is made, since Insert gives m_icon to each node.
    // The view picks the open folder for the selected item through the icon's Selected mode.
    const QStyle* style = QApplication::style();
    m_icon.addPixmap(style->standardIcon(QStyle::SP_DirClosedIcon).pixmap(16, 16), QIcon::Normal);
    m_icon.addPixmap(style->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16, 16), QIcon::Selected);
    m_tree->setIconSize({16, 16});
    // Without a level-0 picture this item has an empty text but still carries the level-1
    // pictures.
    auto* top = new QTreeWidgetItem(m_tree, {QString::fromStdString(tree.top.name)});
    top->setIcon(0, m_icon);
    for (const NavigationItem& child : tree.top.children)
        Insert(top, child);
    top->setExpanded(true);
    return true;
}

void CNavigationDlg::OnOpen()
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    // With no current item the choice is an empty string and the dialog still ends with OK, so the
    // caller must test for it. The text is a bare file name without its folder.
    chosenPicture = item ? item->text(0).toStdString() : std::string();
    accept();
}

int CNavigationDlg::DoModal()
{
    // pictureFolder must be set before this call. Closing the dialog by its close box counts as a
    // rejection and gives IDCANCEL.
    OnInitDialog();
    return exec() == QDialog::Accepted ? ui::IDOK : ui::IDCANCEL;
}

} // namespace dcs::station
