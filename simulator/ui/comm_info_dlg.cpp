// The communication message list dialog.
#include "simulator/ui/comm_info_dlg.h"
#include "simulator/messages/qt/message_list_lines.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace dcs::simulator {

CCommInfoDlg::CCommInfoDlg(CommInfoList& lines, QWidget* parent) : QDialog(parent), m_lines(lines)
{
    setObjectName("dialog134");
    setWindowTitle(QString::fromUtf8(CommInfoList::kCaption));
    setModal(false);
    m_list = new QListWidget(this);
    m_list->setObjectName(QString("list%1").arg(kList));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Each line is as wide as its own text (with one size for all, the last line's would cut every
    // longer line before it); the list holds at most 500 lines.
    m_list->setUniformItemSizes(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 7, 7, 7);
    layout->addWidget(m_list);
    resize(420, 260);
}

void CCommInfoDlg::Refresh()
{
    const auto& lines = m_lines.lines();
    const std::uint64_t fresh = std::min<std::uint64_t>(m_lines.appended() - m_shown, lines.size());
    m_shown = m_lines.appended();
    if (fresh > 0) {
        // The lines the list let go leave from the top, the new ones come at the end, each in
        // one step.
        QStringList added;
        added.reserve(static_cast<qsizetype>(fresh));
        for (std::size_t i = lines.size() - static_cast<std::size_t>(fresh); i < lines.size(); ++i)
            added << QString::fromStdString(lines[i]);
        AppendMessageLines(*m_list, added, static_cast<int>(CommInfoList::kMaxLines));
    }
    if (m_lines.visible() != isVisible())
        setVisible(m_lines.visible());
}

void CCommInfoDlg::closeEvent(QCloseEvent* event)
{
    m_lines.OnClose();
    QDialog::closeEvent(event);
}

void CCommInfoDlg::reject()
{
    // Escape too only hides the list.
    m_lines.OnClose();
    QDialog::reject();
}

} // namespace dcs::simulator
