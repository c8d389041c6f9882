// The find window.
#include "diagram/ui/find_block_dlg.h"

#include "diagram/online/find_block.h"
#include "diagram/ui/tree_items_widget.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace dcs::diagram {

// Runs searches over the open diagram and shows their hits as a tree. Open() resets the box and
// the tree, Search() passes the box's text to FindBlocks() and fills the tree, and a double click
// turns a hit into a page and block sent out through goToBlock. The document is held by reference,
// so it must outlive the window.
CFindBlockDlg::CFindBlockDlg(const CDovoDoc& doc, QWidget* parent) : ToolWindow(parent), m_doc(doc)
{
    setObjectName("CFindBlockDlg");
    setWindowTitle(QString::fromUtf8("查找目标模块"));
    m_combo = new QComboBox(this);
    m_combo->setObjectName("combo1226");
    m_combo->setEditable(true);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setMinimumWidth(220);
    m_combo->view()->setMinimumWidth(220);
    m_findButton = new QPushButton(QString::fromUtf8("查    找"), this);
    m_findButton->setObjectName("button1227");
    m_findButton->setAutoDefault(false);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName("tree1231");
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumSize(260, 300);
    auto* top = new QHBoxLayout;
    top->addWidget(m_combo, 1);
    top->addWidget(m_findButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tree, 1);

    connect(m_findButton, &QPushButton::clicked, this, &CFindBlockDlg::Search);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { OnDoubleClick(item); });
}

void CFindBlockDlg::Open(QPoint origin)
{
    m_combo->clear();
    for (const std::string& choice : FindChoices())
        m_combo->addItem(QString::fromStdString(choice));
    // Filling an empty combo box makes its first entry current, so the index is cleared to leave
    // no search chosen.
    m_combo->setCurrentIndex(-1);
    m_combo->setEditText(QString());
    m_tree->clear();
    ShowWithKeyboard(m_combo);
    // An origin of (100, 50) puts the window at (659, 76).
    move(origin + QPoint(559, 26));
}

void CFindBlockDlg::Search()
{
    // The text shown in the box: a chosen search or a tag typed.
    FillTree(*m_tree, FindBlocks(m_doc, m_combo->currentText().toStdString()));
}

void CFindBlockDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Search();
        return;
    // Swallowed here, since QDialog would close the window on Esc.
    case Qt::Key_Escape:
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CFindBlockDlg::OnDoubleClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // The flag tells nested rows from top-level ones; a row without a target emits nothing.
    if (const auto place = FindItemTarget(TreeItemOf(*item), item->parent() != nullptr))
        emit goToBlock(place->page, place->block);
}

} // namespace dcs::diagram
