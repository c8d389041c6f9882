// CHExtListBox: a list box whose horizontal scroll extent follows its widest item (the text's
// width in the box's font plus the font's average character width), so long texts can be scrolled
// into view. The operations keep the extent as they change the items; the list view itself scrolls
// over its widest item.
#pragma once

#include <QListWidget>
#include <QString>

namespace dcs::diagram {

class CHExtListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CHExtListBox(QWidget* parent = nullptr);

    // Index of the new item.
    int AddString(const QString& text);
    // Inserts before `index` (-1: at the end); the index of the new item, -1 when it fails.
    int InsertString(int index, const QString& text);
    // The number of items left, -1 when there is no such item.
    int DeleteString(int index);
    void ResetContent();
    // Adds the names of the files in `folder` that match the wildcard ("*.fbd"); the index of the
    // last name added, -1 when the folder cannot be read.
    int Dir(const QString& folder, const QString& wildcard);

    int GetHorizontalExtent() const { return m_extent; }
    // The width a text needs.
    int TextWidth(const QString& text) const;

private:
    void SetHorizontalExtent(int extent);
    int WidestItem() const;

    int m_extent = 0;
};

} // namespace dcs::diagram
