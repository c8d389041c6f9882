// The extent list box.
#include "diagram/ui/hext_list_box.h"

#include <QDir>
#include <QFontMetrics>

#include <algorithm>

namespace dcs::diagram {

// Keeps a list of texts together with the width its widest one needs. Adding a text can only raise
// m_extent, so AddString() and InsertString() compare just the new text, while DeleteString()
// measures the remaining items again through WidestItem().
CHExtListBox::CHExtListBox(QWidget* parent) : QListWidget(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

int CHExtListBox::TextWidth(const QString& text) const
{
    if (text.isEmpty())
        return 0;
    const QFontMetrics fm(font());
    // A text 70 wide in a font averaging 6 per character needs 76.
    return fm.horizontalAdvance(text) + fm.averageCharWidth();
}

void CHExtListBox::SetHorizontalExtent(int extent)
{
    m_extent = extent;
}

int CHExtListBox::WidestItem() const
{
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, TextWidth(item(i)->text()));
    return widest;
}

int CHExtListBox::AddString(const QString& text)
{
    if (TextWidth(text) > m_extent)
        SetHorizontalExtent(TextWidth(text));
    addItem(text);
    return count() - 1;
}

int CHExtListBox::InsertString(int index, const QString& text)
{
    if (index > count())
        return -1;
    // Any negative index appends, not just -1.
    const int at = index < 0 ? count() : index;
    insertItem(at, text);
    if (TextWidth(text) > m_extent)
        SetHorizontalExtent(TextWidth(text));
    return at;
}

int CHExtListBox::DeleteString(int index)
{
    if (index < 0 || index >= count())
        return -1;
    // takeItem() hands the item over to the caller, who has to delete it.
    delete takeItem(index);
    SetHorizontalExtent(WidestItem());
    return count();
}

void CHExtListBox::ResetContent()
{
    SetHorizontalExtent(0);
    clear();
}

int CHExtListBox::Dir(const QString& folder, const QString& wildcard)
{
    const QDir dir(folder);
    if (!dir.exists())
        return -1;
    // Stays -1 when the folder exists but no file matches.
    int last = -1;
    for (const QString& name : dir.entryList({wildcard}, QDir::Files, QDir::Name))
        last = AddString(name);
    SetHorizontalExtent(WidestItem());
    return last;
}

} // namespace dcs::diagram
