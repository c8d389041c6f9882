// The jump dialogs.
#include "diagram/ui/jump_dialogs.h"

#include "diagram/ui/dialog_buttons.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace dcs::diagram {

// Lists blocks as text lines and hands back the page and block of the line chosen. JumpLine()
// writes both numbers into the line, and the selection handler of CJumpListDlg reads them back
// from it, so the two must keep to the same order. The two derived dialogs differ only in names,
// title and sorting.
QString JumpLine(const PageBlock& e)
{
    return QString("Page  %1            Block  %2").arg(e.page).arg(e.block);
}

CJumpListDlg::CJumpListDlg(const char* objectName, const char* title, const char* listName, bool sorted,
                           const std::vector<PageBlock>& entries, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(QString::fromUtf8(title));
    auto* group = new QGroupBox(this);
    m_list = new QListWidget(group);
    m_list->setObjectName(listName);
    m_list->setMinimumSize(260, 160);
    for (const auto& e : entries)
        m_list->addItem(JumpLine(e));
    // Sorting compares the texts, so page 10 comes before page 2. A row then no longer matches its
    // place in entries, which is why the handler below reads the text and not the row.
    if (sorted)
        m_list->sortItems();
    auto* g = new QVBoxLayout(group);
    g->addWidget(m_list);
    auto* buttons = new QVBoxLayout;
    AddDialogButtons(*this, *buttons);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
    // A chosen line (the selection, not the item a list makes current on taking the focus): its
    // first number is the page, the second the block number.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        const auto selected = m_list->selectedItems();
        if (selected.isEmpty())
            return;
        const QString text = selected.front()->text();
        // The line for page 3, block 12 yields 3 and 12; a minus sign is kept with its number.
        const auto numbers = QRegularExpression("-?\\d+").globalMatch(text);
        std::vector<int> v;
        for (auto it = numbers; it.hasNext();)
            v.push_back(it.next().captured().toInt());
        if (v.size() >= 2)
            m_chosen = PageBlock{v[0], v[1]};
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

void CJumpListDlg::accept()
{
    // m_chosen outlives a cleared selection, so this tests whether a line was ever chosen.
    if (!m_chosen) {
        reject();
        return;
    }
    QDialog::accept();
}

CJumpSourceDlg::CJumpSourceDlg(const std::vector<PageBlock>& entries, QWidget* parent)
    : CJumpListDlg("CJumpSourceDlg", "请选择需要跳转的模块", "list1197", true, entries, parent)
{
}

CJumpToBlockDlg::CJumpToBlockDlg(const std::vector<PageBlock>& entries, QWidget* parent)
    : CJumpListDlg("CJumpToBlockDlg", "请选择跳转到哪个模块", "list1195", false, entries, parent)
{
}

} // namespace dcs::diagram
