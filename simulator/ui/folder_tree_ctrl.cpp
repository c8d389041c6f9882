// The folder tree control.
#include "simulator/ui/folder_tree_ctrl.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileIconProvider>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace dcs::simulator {

namespace {

// Shows folders as a tree that is read from disk one level at a time. An item whose folder has
// something to show gets an empty placeholder child, which makes Qt draw the expand mark;
// expanding replaces it with the real entries, and collapsing throws the entries away and puts a
// placeholder back. Each expansion therefore reads the disk afresh, and item pointers below a
// folder die when it collapses. Paths are rebuilt from the item texts, so a top item carries a
// full path and the items below it carry plain names.
constexpr int kFolderPathRole = Qt::UserRole;
constexpr int kFolderPlaceholderRole = Qt::UserRole + 1;

// A hidden file's name begins with ".".
bool hiddenName(const QString& name) { return name.startsWith('.'); }

// Every entry of a folder but "." and "..".
QFileInfoList folderEntries(const QString& path)
{
    // Left unsorted because readFolder sorts folders and files separately.
    return QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::NoSort);
}

QString joinedPath(const QString& folder, const QString& name)
{
    // The root already ends in a slash: "/" and "usr" give "/usr", not "//usr".
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The wait cursor, with the tree's drawing switched off, while a folder is read.
class FolderReading {
public:
    // Restores drawing and cursor in the destructor, so the early return in readFolder undoes them
    // too.
    explicit FolderReading(QWidget* tree) : m_tree(tree)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_tree->setUpdatesEnabled(false);
    }
    ~FolderReading()
    {
        m_tree->setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    FolderReading(const FolderReading&) = delete;
    FolderReading& operator=(const FolderReading&) = delete;

private:
    QWidget* m_tree;
};

} // namespace

CFolderTreeCtrl::CFolderTreeCtrl(QWidget* parent) : QTreeWidget(parent), m_icons(new QFileIconProvider)
{
    setObjectName("CFolderTreeCtrl");
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { onExpanded(item); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { onCollapsed(item); });
}

CFolderTreeCtrl::~CFolderTreeCtrl() { delete m_icons; }

bool CFolderTreeCtrl::isPlaceholder(const QTreeWidgetItem* item)
{
    return item && item->data(0, kFolderPlaceholderRole).toBool();
}

bool CFolderTreeCtrl::DisplayTree(const QString& startFolder, bool showFiles)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    clear();
    // Must be set before the first addItem, because hasChildren reads it to decide on the
    // placeholder.
    m_bFiles = showFiles;
    m_strRoot = startFolder;
    if (m_icons->icon(QFileIconProvider::Folder).isNull())
        m_strError = kNoImageList; // the tree still works, without pictures
    if (startFolder.isEmpty()) {
        QStringList tops{"/"};
        const QString home = QDir::homePath();
        // A home folder of "/" would repeat the first top item.
        if (home != "/" && QFileInfo(home).isDir())
            tops << home;
        int shown = 0;
        for (const QString& top : tops) {
            if (!QFileInfo(top).isReadable())
                continue;
            addItem(nullptr, top, top, true);
            ++shown;
        }
        if (shown == 0) {
            m_strError = kNoDrives;
            return false;
        }
        return true;
    }
    // Cleaning drops a trailing slash, so "/data/" becomes "/data" and the top item's text matches
    // the paths that SetSelPath compares.
    QString root = QDir::cleanPath(startFolder);
    if (!QFileInfo(root).isDir() || !QFileInfo(root).isReadable()) {
        m_strError = kNoFileInfo;
        return false;
    }
    QTreeWidgetItem* top = addItem(nullptr, root, root, true);
    // Expanding emits itemExpanded, which ends in readFolder.
    top->setExpanded(true); // reads it
    return true;
}

// Walks up to the top item and joins the texts from there down: "/", "usr" and "lib" give
// "/usr/lib". A null item gives an empty string.
QString CFolderTreeCtrl::GetFullPath(const QTreeWidgetItem* item) const
{
    QStringList parts;
    for (const QTreeWidgetItem* i = item; i; i = i->parent())
        parts.prepend(i->text(0));
    if (parts.isEmpty())
        return {};
    QString path = parts.takeFirst();
    for (const QString& part : parts)
        path = joinedPath(path, part);
    // The length check keeps the root "/" from being cut to nothing.
    if (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

QTreeWidgetItem* CFolderTreeCtrl::addItem(QTreeWidgetItem* parent, const QString& text, const QString& path,
                                          bool folder)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    item->setData(0, kFolderPathRole, path);
    const QFileInfo info(path);
    item->setIcon(0, m_icons->icon(info));
    if (folder && hasChildren(path)) {
        auto* placeholder = new QTreeWidgetItem(item);
        placeholder->setData(0, kFolderPlaceholderRole, true);
    }
    return item;
}

// Stops at the first entry that counts. A folder counts even when hidden, a file just when files
// are shown and its name has no leading dot, so a folder holding nothing but hidden files gets no
// expand mark.
bool CFolderTreeCtrl::hasChildren(const QString& path) const
{
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isDir() || (m_bFiles && !hiddenName(info.fileName())))
            return true;
    }
    return false;
}

void CFolderTreeCtrl::readFolder(QTreeWidgetItem* item)
{
    const FolderReading reading(this);
    // takeChildren hands the items over to the caller, so they have to be deleted here. This
    // removes the placeholder, also when the folder turns out to be unreadable.
    qDeleteAll(item->takeChildren());
    const QString folder = GetFullPath(item);
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable()) {
        m_strError = kNoFileInfo;
        return;
    }
    std::vector<QFileInfo> folders, files;
    for (const QFileInfo& entry : folderEntries(folder)) {
        if (entry.isDir())
            folders.push_back(entry);
        else if (m_bFiles)
            files.push_back(entry);
    }
    // Ignores case, so "b" and "A" come out as "A", "b"; names that differ in case alone keep the
    // order in which they were read.
    const auto byPath = [](const QFileInfo& a, const QFileInfo& b) {
        return QString::compare(a.filePath(), b.filePath(), Qt::CaseInsensitive) < 0;
    };
    std::stable_sort(folders.begin(), folders.end(), byPath);
    std::stable_sort(files.begin(), files.end(), byPath);
    for (const QFileInfo& f : folders)
        addItem(item, f.fileName(), joinedPath(folder, f.fileName()), true);
    for (const QFileInfo& f : files)
        addItem(item, f.fileName(), joinedPath(folder, f.fileName()), false);
}

void CFolderTreeCtrl::onExpanded(QTreeWidgetItem* item) { readFolder(item); }

void CFolderTreeCtrl::onCollapsed(QTreeWidgetItem* item)
{
    qDeleteAll(item->takeChildren());
    auto* placeholder = new QTreeWidgetItem(item);
    placeholder->setData(0, kFolderPlaceholderRole, true);
}

// Opens the tree level by level along the path and selects the deepest item found. It returns
// false when no top item begins the path or the path does not exist.
bool CFolderTreeCtrl::SetSelPath(const QString& path)
{
    // The top item that begins the path; the longest one when several do ("/" and the home folder).
    QTreeWidgetItem* top = nullptr;
    QString topPath;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* candidate = topLevelItem(i);
        const QString p = GetFullPath(candidate);
        // The added slash makes the match end at a folder name: "/home/u" begins "/home/u/doc" but
        // not "/home/u2".
        const bool begins = p == "/" ? path.startsWith('/') : (path == p || path.startsWith(p + '/'));
        if (begins && p.size() > topPath.size()) {
            top = candidate;
            topPath = p;
        }
    }
    if (!top || !QFileInfo::exists(path))
        return false;

    // Under the top item "/home/u" the path "/home/u/doc/a" leaves "/doc/a", so the parts are
    // "doc" and "a"; the empty part before the first slash is skipped.
    const QStringList parts = path.mid(topPath.size()).split('/', Qt::SkipEmptyParts);
    QTreeWidgetItem* current = top;
    // Collapsing deletes the folder's child items, so children must be looked up after this call
    // and not before.
    const auto open = [this](QTreeWidgetItem* folder) {
        if (folder->isExpanded())
            collapseItem(folder); // read again below
        expandItem(folder);
    };
    for (const QString& part : parts) {
        open(current);
        QTreeWidgetItem* found = nullptr;
        for (int i = 0; i < current->childCount() && !found; ++i)
            if (!isPlaceholder(current->child(i)) && current->child(i)->text(0) == part)
                found = current->child(i);
        // A part without an item, such as a file while files are not shown, ends the walk; the
        // last folder reached is selected and the result is still true.
        if (!found)
            break;
        current = found;
    }
    // A file without children is selected but not opened.
    if (current->childCount() > 0 || QFileInfo(GetFullPath(current)).isDir())
        open(current);
    setCurrentItem(current);
    scrollToItem(current);
    return true;
}

} // namespace dcs::simulator
