// The layer table and the cursor-position window.
#include "graphic_editor/ui/layer_table_dlg.h"

#include "graphic_editor/doc/editing_texts.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace dcs::graphics {

namespace {

// Shows a folder's layer tree for picking a picture, and a small window with the cursor's
// coordinates. On each show the tree is rebuilt from m_folder, so the folder must be set before;
// AddNode adds a node and then its children recursively. Only the open button stores the current
// item's text in m_selected; the OK button accepts without touching it.
void AddNode(QTreeWidgetItem* parent, const LayerNode& node)
{
    auto* item = new QTreeWidgetItem(parent, {QString::fromStdString(node.name)});
    item->setIcon(0, QIcon::fromTheme("image-x-generic"));
    for (const LayerNode& child : node.children)
        AddNode(item, child);
    item->setExpanded(true);
}

} // namespace

CLayerTableDlg::CLayerTableDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("layerTableDialog");
    setWindowTitle(kLayerTableTitle);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName("levels");
    m_tree->setHeaderHidden(true);
    auto* open = new QPushButton(kLayerTableOpen, this);
    open->setObjectName("open");
    auto* ok = new QPushButton("确定", this);
    ok->setObjectName("ok");
    auto* cancel = new QPushButton("取消", this);
    cancel->setObjectName("cancel");
    connect(open, &QPushButton::clicked, this, [this] {
        // With no current item the dialog is still accepted and m_selected keeps its earlier
        // value.
        if (QTreeWidgetItem* item = m_tree->currentItem())
            m_selected = item->text(0);
        accept();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(open);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);
    resize(360, 300);
}

void CLayerTableDlg::showEvent(QShowEvent* event)
{
    OnInitDialog();
    QDialog::showEvent(event);
}

void CLayerTableDlg::OnInitDialog()
{
    // Clearing deletes the old items, so showing the dialog again does not double the tree.
    m_tree->clear();
    const LayerTable table = BuildLayerTable(m_folder);
    auto* top = new QTreeWidgetItem(m_tree, {QString::fromStdString(table.top.name)});
    for (const LayerNode& child : table.top.children)
        AddNode(top, child);
    top->setExpanded(true);
    // The tree is filled even when there is a message; an empty one means nothing to report.
    if (!table.message.empty())
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(table.message));
}

CCursorPosDlg::CCursorPosDlg(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName("cursorPosDialog");
    setWindowTitle(kCursorPosTitle);
    setFixedSize(110, 28);
    setModal(false);
}

void CCursorPosDlg::SetPosition(int x, int y)
{
    m_x = x;
    m_y = y;
    // Only schedules a repaint, so quick successive positions can share one.
    update();
}

QString CCursorPosDlg::Text() const { return QString("%1,%2").arg(m_x).arg(m_y); }

void CCursorPosDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QString text = Text();
    const QRect box = p.fontMetrics().boundingRect(text);
    // Only the size of the text's bounds is used: a 50 x 16 text in the 110 x 28 window starts at
    // 30,6.
    const QRect at(QPoint((width() - box.width()) / 2, (height() - box.height()) / 2), box.size());
    p.fillRect(at, QColor(0xC0, 0xC0, 0xC0));
    p.drawText(at, Qt::AlignCenter, text);
}

} // namespace dcs::graphics
