// The library browser CGraphLibDlg (dialog 173 "图库"): the library's entries in a list and the
// selected one's group drawn scaled into the preview box; after OK the import command reads the
// chosen file's path.
#pragma once

#include "graphics/model/group.h"

#include <QDialog>
#include <QString>

#include <memory>

class QListWidget;

namespace dcs::graphics {

class CGraphLibDlg : public QDialog {
public:
    explicit CGraphLibDlg(QWidget* parent = nullptr);

    // Fills the list from the library folder (a missing folder is told with "Error").
    void OnInitDialog();
    // Loads and previews the entry (selection change and double click).
    void LoadEntry(const QString& entry);

    QString m_entryName;
    QString m_path;
    std::shared_ptr<CGroup> m_preview;
    QListWidget* List() const { return m_list; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QListWidget* m_list;
    QWidget* m_layer;
};

} // namespace dcs::graphics
