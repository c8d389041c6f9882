// CFolderTreeCtrl: a tree of the computer's folders and (optionally) files that reads each folder
// only when it is expanded. Without a start folder the top items are the root folder "/" and the
// user's home folder (this system has no drive letters); with one, that folder is the only top
// item. A folder lists every entry but "." and ".." (hidden ones, whose names begin with ".",
// too); a folder gets its expand button when it holds a subfolder, or a file that is not hidden
// while files are shown. Paths compare exactly when a path is selected, as file names here are
// case-sensitive.
#pragma once

#include <QString>
#include <QTreeWidget>

class QFileIconProvider;

namespace dcs::simulator {

class CFolderTreeCtrl : public QTreeWidget {
public:
    static constexpr const char* kNoImageList = "Cannot retrieve the Handle of SystemImageList!";
    static constexpr const char* kNoDrives = "Error Getting Logical DriveStrings!";
    static constexpr const char* kNoFileInfo = "Error Gettting SystemFileInfo!";

    explicit CFolderTreeCtrl(QWidget* parent = nullptr);
    ~CFolderTreeCtrl() override;

    // Removes every item and shows the top items: the start folder read at once, or (when it is
    // empty) "/" and the home folder. False, with the last error, when no top folder can be read.
    bool DisplayTree(const QString& startFolder, bool showFiles);
    // The full path of an item: "/" for the root item, else without a trailing "/".
    QString GetFullPath(const QTreeWidgetItem* item) const;
    // Walks from the top item that begins the path down its parts, expanding (and so reading again)
    // every folder met. Stops at the first part not found and selects the last item found. False
    // when no top item begins the path or the path does not exist.
    bool SetSelPath(const QString& path);

    bool showFiles() const { return m_bFiles; }
    const QString& lastError() const { return m_strError; }
    // True for the one empty child of a folder that has not been read.
    static bool isPlaceholder(const QTreeWidgetItem* item);

private:
    void onExpanded(QTreeWidgetItem* item);
    void onCollapsed(QTreeWidgetItem* item);
    // Removes the children of a folder item and adds its entries.
    void readFolder(QTreeWidgetItem* item);
    QTreeWidgetItem* addItem(QTreeWidgetItem* parent, const QString& text, const QString& path, bool folder);
    // Whether a folder has something to show below it.
    bool hasChildren(const QString& path) const;

    bool m_bFiles = false;
    QString m_strRoot;
    QString m_strError;
    QFileIconProvider* m_icons = nullptr;
};

} // namespace dcs::simulator
