// The module statistics window.
#include "diagram/ui/block_stat_dlg.h"

#include "diagram/online/block_statistics.h"
#include "diagram/ui/tree_items_widget.h"

#include <QVBoxLayout>

namespace dcs::diagram {

// Shows the block counts of a diagram as a tree and turns a double click on an entry into a signal
// with its page and block. The window keeps a reference to the document, which must therefore
// outlive it. The constructor leaves the tree empty; ShowCounts counts and fills it.
CBlockStatDlg::CBlockStatDlg(const CDovoDoc& doc, QWidget* parent) : ToolWindow(parent), m_doc(doc)
{
    setObjectName("CBlockStatDlg");
    setWindowTitle(QString::fromUtf8("模块统计"));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName("tree1335");
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumSize(380, 360);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (!item)
            return;
        // Whether the item has a parent tells nested entries from top-level ones. Entries without
        // a target emit nothing.
        if (const auto place = StatisticsItemTarget(TreeItemOf(*item), item->parent() != nullptr))
            emit statisticsTarget(place->page, place->block);
    });
}

void CBlockStatDlg::ShowCounts()
{
    FillTree(*m_tree, {BlockStatistics(m_doc)});
    ShowWithKeyboard(m_tree);
}

} // namespace dcs::diagram
