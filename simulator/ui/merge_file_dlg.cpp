// Dialog 195 and the merge command.
#include "simulator/ui/merge_file_dlg.h"
#include "simulator/document/check_type_dlg.h"
#include "simulator/transfer/relation_merge.h"
#include "simulator/ui/folder_tree_ctrl.h"
#include "simulator/ui/main_frame.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace dcs::simulator {

namespace {

// The order of the headings is also the order of the cells in fillResults and of the widths in
// setColumnWidths; a change to one needs the other two changed as well.
constexpr const char* kMergeHeadings[6] = {"SIM点名", "SIM类型", "方向", "DCS点名", "DCS类型", "错误类型"};
// Under this role each result cell carries the index of its finding in the document's m_listCheck.
constexpr int kMergeEntryRole = Qt::UserRole;

QString mergeText(const char* s) { return QString::fromUtf8(s); }

} // namespace

QString MergeSimTypeText(char type)
{
    return mergeText(type == kSimAnalog ? "模拟量" : type == kSimDigital ? "数字量" : "ERROR");
}

// Any value other than kToDcs shows the arrow to the left; unlike the types, a direction has no
// error text.
QString MergeDirectionText(char direction) { return mergeText(direction == kToDcs ? "--->" : "<---"); }

// Upper and lower case are different kinds: 'a' is the input AI, 'A' the output AO.
QString MergeDcsKindText(char kind)
{
    switch (kind) {
    case 'a': return "AI";
    case 'd': return "DI";
    case 'r': return "RT";
    case 't': return "TC";
    case 'A': return "AO";
    case 'D': return "DO";
    default: return "ERROR";
    }
}

QString MergeErrorText(char code)
{
    switch (code) {
    case 'a': return mergeText("DCS数据点已经有输入连接");
    case 'd': return mergeText("DCS数据库中没有该点");
    case 's': return mergeText("SIM数据库中没有该点");
    case 'o': return mergeText("SIM数据点已有输入连接不能作为输出");
    case 'i': return mergeText("SIM数据点已有输出连接不能作为输入");
    case 'h': return mergeText("SIM数据点已经有输入连接");
    case 't': return mergeText("类型不匹配(警告类型)");
    case 'n': return mergeText("点名已更改(警告类型)");
    default: return mergeText("未知错误");
    }
}

CMergeFileDlg::CMergeFileDlg(NexloSession& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName("CMergeFileDlg");
    setWindowTitle(mergeText(kCaption));
    // Gives a control an object name made from its id, "ctrl" and the number, by which it can be
    // found among the dialog's children.
    const auto named = [](QWidget* w, int id) {
        w->setObjectName(QString("ctrl%1").arg(id));
        return w;
    };

    m_tree = new CFolderTreeCtrl(this);
    named(m_tree, kTree);
    m_add = new QPushButton(mergeText("选入>"), this);
    named(m_add, kAdd);
    m_remove = new QPushButton(mergeText("<删除"), this);
    named(m_remove, kRemove);
    m_files = new QListWidget(this);
    named(m_files, kFiles);
    m_merge = new QPushButton(mergeText("开始合并"), this);
    named(m_merge, kMerge);
    m_merge->setDefault(true);
    m_cancel = new QPushButton(mergeText("取消合并"), this);
    named(m_cancel, kCancel);
    // Push buttons in a dialog are auto-default from the start, and the one with the focus would
    // then take the Enter key. Switching that off leaves Enter to the merge button, which gets the
    // property back below.
    for (QPushButton* b : {m_add, m_remove, m_merge, m_cancel})
        b->setAutoDefault(false);
    m_merge->setAutoDefault(true);
    m_progress = new QProgressBar(this);
    named(m_progress, kProgress);
    m_progress->setTextVisible(false);
    m_results = new QTableWidget(this);
    named(m_results, kResults);
    m_results->setSelectionMode(QAbstractItemView::SingleSelection);
    m_results->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_results->setShowGrid(true);
    m_results->verticalHeader()->hide();
    m_results->horizontalHeader()->setStretchLastSection(false);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(mergeText("选择需要合并的文件："), this), 0, 0);
    top->addWidget(new QLabel(mergeText("已经选择的需要合并的文件"), this), 0, 2);
    top->addWidget(m_tree, 1, 0);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(m_add);
    middle->addWidget(m_remove);
    middle->addStretch();
    top->addLayout(middle, 1, 1);
    top->addWidget(m_files, 1, 2);
    top->setColumnStretch(0, 1);
    top->setColumnStretch(2, 1);

    auto* choices = new QHBoxLayout;
    const char* titles[2] = {"仿真机侧点确认", "DCS侧点确认"};
    for (int g = 0; g < 2; ++g) {
        auto* box = new QGroupBox(mergeText(titles[g]), this);
        auto* inner = new QVBoxLayout(box);
        for (int b = 0; b < 2; ++b) {
            auto* r = new QRadioButton(mergeText(b == 0 ? "按点名" : "按索引号"), box);
            // The index 2 * g + b places the first box's buttons at 0 and 1 and the second's at 2
            // and 3; the odd ones choose by index number. Each box is the parent of its pair, so
            // choosing in one pair does not clear the other.
            r->setObjectName(QString("radio%1").arg(kRadios[2 * g + b]));
            inner->addWidget(r);
            m_radios[2 * g + b] = r;
        }
        choices->addWidget(box);
    }
    auto* progressBox = new QGroupBox(mergeText("合并进度"), this);
    auto* progressLayout = new QVBoxLayout(progressBox);
    progressLayout->addWidget(m_progress);
    choices->addWidget(progressBox, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_merge);
    buttons->addWidget(m_cancel);
    choices->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addLayout(choices);
    layout->addWidget(m_results, 2);
    resize(760, 640);

    // The choices as the buttons show them; the members follow every click, so that setting the
    // buttons from the members again never takes back what the user chose.
    m_radios[m_nDcsChoice == 1 ? 1 : 0]->setChecked(true);
    // Both pairs are set before the handlers are connected, so the members are not rewritten
    // halfway through. Switching a pair toggles two buttons and runs the handler twice; it reads
    // both pairs anew each time, and the last run leaves the right values.
    m_radios[m_nSimChoice == 1 ? 3 : 2]->setChecked(true);
    for (QRadioButton* r : m_radios)
        connect(r, &QRadioButton::toggled, this, [this] {
            m_nDcsChoice = m_radios[1]->isChecked() ? 1 : 0;
            m_nSimChoice = m_radios[3]->isChecked() ? 1 : 0;
        });

    // Both start disabled because the file list is empty; enableButtons takes over with the first
    // file.
    m_merge->setEnabled(false);
    m_remove->setEnabled(false);
    m_tree->DisplayTree(QString(), true);
    m_tree->SetSelPath(QDir::currentPath());
    // The path is fetched by hand here, since the handler that follows the tree's current item is
    // connected only further down.
    m_strPath = m_tree->GetFullPath(m_tree->currentItem());
    setColumnWidths();
    // The dialog watches the results table to fit the columns again whenever its size changes.
    m_results->installEventFilter(this);

    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Without a current item the path becomes empty, so OnAdd cannot pick up the path of an
        // earlier one.
        m_strPath = item ? m_tree->GetFullPath(item) : QString();
        m_radios[m_nDcsChoice == 1 ? 1 : 0]->setChecked(true);
        m_radios[m_nSimChoice == 1 ? 3 : 2]->setChecked(true);
    });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // A double click on an item with children is left to the tree, which opens or closes it.
        if (item && item->childCount() == 0)
            OnAdd();
    });
    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this] { OnRemove(); });
    connect(m_merge, &QPushButton::clicked, this, [this] { OnMerge(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Finds a button by its control id; an id that is not among the four gives nullptr.
QRadioButton* CMergeFileDlg::radio(int id) const
{
    for (int i = 0; i < 4; ++i)
        if (kRadios[i] == id)
            return m_radios[i];
    return nullptr;
}

void CMergeFileDlg::enableButtons()
{
    m_remove->setEnabled(m_files->count() > 0);
    // A merge takes at least two files, whereas one is enough for removing. OnMerge checks the
    // number again, as files may have vanished since they were chosen.
    m_merge->setEnabled(m_files->count() > 1);
}

void CMergeFileDlg::setColumnWidths()
{
    // The headings are made on the first call only; later calls just set the widths.
    if (m_results->columnCount() == 0) {
        m_results->setColumnCount(6);
        for (int c = 0; c < 6; ++c) {
            auto* heading = new QTableWidgetItem(mergeText(kMergeHeadings[c]));
            heading->setTextAlignment(Qt::AlignCenter);
            m_results->setHorizontalHeaderItem(c, heading);
        }
    }
    // The width the list shows its columns in (its client area inside the dialog's margins).
    const QScrollBar* vertical = m_results->verticalScrollBar();
    // The frame on both sides and a visible vertical scroll bar are taken off, as the columns
    // cannot use that space.
    const int w = m_results->width() - 2 * m_results->frameWidth() - (vertical->isVisible() ? vertical->width() : 0);
    const QFontMetrics metrics = m_results->horizontalHeader()->fontMetrics();
    const auto atLeast = [&](int c, int width) {
        return std::max(width, static_cast<int>(2.5 * metrics.horizontalAdvance(mergeText(kMergeHeadings[c]))));
    };
    // Shares of the width, but at least 2.5 times the heading. With w = 600 and headings of 30
    // pixels the shares 100, 60, 60, 100, 60 become 100, 75, 75, 100, 75.
    const int widths[5] = {atLeast(0, w / 6), atLeast(1, w / 10), atLeast(2, w / 10), atLeast(3, w / 6),
                           atLeast(4, w / 10)};
    int used = 0;
    for (int c = 0; c < 5; ++c) {
        m_results->setColumnWidth(c, widths[c]);
        used += widths[c];
    }
    // The last column takes what is left, 600 - 425 = 175 in that case, and no less than its own
    // heading plus 8 pixels, even if the table then has to scroll sideways.
    m_results->setColumnWidth(5, std::max(w - used, metrics.horizontalAdvance(mergeText(kMergeHeadings[5])) + 8));
}

bool CMergeFileDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the resize before the table does. Waiting for the event loop lets the table
    // lay itself out first, so that the width and the scroll bar read in setColumnWidths are the
    // new ones.
    if (watched == m_results && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { setColumnWidths(); });
    return QDialog::eventFilter(watched, event);
}

void CMergeFileDlg::OnAdd()
{
    Log& log = m_session.log();
    QTreeWidgetItem* item = m_tree->currentItem();
    // A folder is never a file to merge, also one without anything to show below it.
    if (!item || item->childCount() > 0 || QFileInfo(m_strPath).isDir()) {
        log.Show(Message{kChooseFile, {}, MessageKind::Warning});
        return;
    }
    // The comparison is case-sensitive, so a name ending in .RST also brings the question. Any
    // answer but yes leaves the file out.
    if (!m_strPath.endsWith(".rst") &&
        log.Ask(Message{kNotRst, {}, MessageKind::Question}, Buttons::YesNo) != Answer::Yes)
        return;
    // A path can stand in the list once only, so a file is not merged with itself.
    if (!m_files->findItems(m_strPath, Qt::MatchExactly).isEmpty()) {
        log.Show(Message{kAlreadyChosen, {}, MessageKind::Warning});
        return;
    }
    m_files->addItem(m_strPath);
    // The new file becomes the current one, which makes it the one a following removal takes.
    m_files->setCurrentRow(m_files->count() - 1);
    enableButtons();
}

void CMergeFileDlg::OnRemove()
{
    const int row = m_files->currentRow();
    // A list can have a current row that is not selected, so both are checked before anything is
    // removed.
    if (row < 0 || m_files->selectedItems().isEmpty()) {
        m_session.log().Show(Message{kChooseToRemove, {}, MessageKind::Warning});
        return;
    }
    // takeItem hands the item over to the caller, who has to delete it.
    delete m_files->takeItem(row);
    enableButtons();
}

void CMergeFileDlg::updateViews()
{
    if (m_session.hooks().updateAllViews)
        m_session.hooks().updateAllViews();
}

void CMergeFileDlg::OnMerge()
{
    CNexloDoc& doc = m_session.doc();
    // The choices are read from the buttons once more, so the merge uses what the dialog shows at
    // this moment.
    m_nDcsChoice = m_radios[1]->isChecked() ? 1 : 0;
    m_nSimChoice = m_radios[3]->isChecked() ? 1 : 0;
    // The relations go with their bookkeeping, their rows in the views and the rows of the
    // findings, so that nothing shown refers to what was deleted, also when no merge follows.
    doc.m_listCheck.clear();
    doc.m_listRelation.RemoveAll();
    doc.ClearPointLinks();
    doc.ClearSimulatorLinks();
    m_results->setRowCount(0);
    updateViews();

    std::vector<std::filesystem::path> files;
    // Going backwards keeps the rows still to be visited in place when one is removed, and
    // inserting at the front restores the list's order: of A, B, C with B missing, C and then A
    // are visited, giving A, C.
    for (int i = m_files->count() - 1; i >= 0; --i) {
        const std::filesystem::path path = m_files->item(i)->text().toStdString();
        std::error_code error;
        // With the error code a failed query does not throw; it counts as a missing file, and the
        // entry is removed.
        if (!std::filesystem::exists(path, error))
            delete m_files->takeItem(i);
        else
            files.insert(files.begin(), path);
    }
    enableButtons();
    // By now the old relations are gone, so ending here leaves an empty table.
    if (files.size() < 2)
        return;

    std::optional<MergeReadError> unreadable;
    MergeSources sources = ReadMergeSources(files, unreadable);
    // All sources are read before the first relation is merged, so an unreadable file ends the
    // command with a message and no half-merged table.
    if (unreadable) {
        m_session.log().Show(Message{unreadable->message(), {}, MessageKind::Error});
        return;
    }
    // The progress bar counts in int, so the total is capped at the largest one: 3000000000
    // becomes 2147483647.
    const int total = static_cast<int>(std::min<std::size_t>(sources.total, 0x7FFFFFFF));
    // A range from 0 to 0 would turn the bar into a busy indicator, hence the minimum of 1 when
    // there is nothing to merge.
    m_progress->setRange(0, std::max(total, 1));
    m_progress->setValue(0);
    // The check dialog's class is not shown here; it serves to turn the two choices into the
    // options that the merge expects.
    CCheckTypeDlg choices;
    choices.m_bNoCheck = 0;
    choices.m_nRadioA = m_nDcsChoice;
    choices.m_nRadioB = m_nSimChoice;
    int done = 0;
    // The merge writes its findings into m_listCheck, from which fillResults builds the table, and
    // the function at the end moves the bar on by one step per call.
    const std::size_t added = MergeRelations(sources, doc, doc, m_session.app().simulator().tables(), *choices.options(),
                                             doc.m_listCheck, [&] { m_progress->setValue(++done); });
    // The merged table is new work: closing asks to save it.
    if (added > 0)
        doc.SetModifiedFlag(true);
    fillResults();
    updateViews();
}

void CMergeFileDlg::fillResults()
{
    const auto& check = m_session.doc().m_listCheck;
    m_results->setRowCount(0);
    // The rows are set to 0 and then to the new number, so that no cell of an earlier merge
    // survives.
    m_results->setRowCount(static_cast<int>(check.size()));
    for (std::size_t i = 0; i < check.size(); ++i) {
        const CRelationEntry& e = check[i];
        const QString cells[6] = {QString::fromStdString(e.m_strSimName), MergeSimTypeText(e.m_cSimType),
                                  MergeDirectionText(e.m_cDirection), QString::fromStdString(e.m_strDcsName),
                                  MergeDcsKindText(e.m_cDcsKind), MergeErrorText(e.m_cCode)};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignCenter);
            // Every cell of a row holds the same index, so whichever cell is picked leads to the
            // finding. The index is good only until m_listCheck changes, which is why OnMerge
            // empties the table along with the list.
            item->setData(kMergeEntryRole, static_cast<qulonglong>(i));
            m_results->setItem(static_cast<int>(i), c, item);
        }
    }
}

void CMergeFileDlg::reject()
{
    // Cancelling, also with Esc, drops the merged relations together with their links. The
    // modified flag is cleared because an empty table is left, for which no save question is due.
    CNexloDoc& doc = m_session.doc();
    doc.m_listRelation.RemoveAll();
    doc.ClearPointLinks();
    doc.ClearSimulatorLinks();
    doc.SetModifiedFlag(false);
    updateViews();
    QDialog::reject();
}

void CMergeFileDlg::closeEvent(QCloseEvent* event)
{
    // The close box ends the dialog as OK would.
    if (isVisible())
        accept();
    event->accept();
}

void OnMergeFiles(CMainFrame& frame)
{
    NexloSession& session = frame.session();
    // The exchange ends before the document is replaced, so it does not run on while the relations
    // are being dropped.
    session.StopExchange();
    CNexloDoc& doc = session.doc();
    if (!doc.m_listRelation.IsEmpty()) {
        // Saving can be cancelled or fail without a return value, so the modified flag tells
        // afterwards whether the table is still unsaved.
        frame.OnFileSave();
        if (doc.IsModified())
            return; // not saved: nothing is dropped
    }
    // The merged table is a new one: "保存" no longer writes the file the last table came from.
    session.NewDocument();
    frame.setDocumentPath({});
    CMergeFileDlg dialog(session, &frame);
    // Only an accepted dialog needs the refresh here, because reject() has already updated the
    // views itself.
    if (dialog.exec() == QDialog::Accepted && session.hooks().updateAllViews)
        session.hooks().updateAllViews();
}

} // namespace dcs::simulator
