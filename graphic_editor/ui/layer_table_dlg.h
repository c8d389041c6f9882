// The layer table CLayerTableDlg (dialog 175 "底图层次表"): the tree of a folder's base pictures
// by level and parent, with "打开" taking the selected picture; and the cursor-position window
// CCursorPosDlg (dialog 179 "光标位置"), modeless, showing "%d,%d" of the pointer in logical units.
#pragma once

#include "graphic_editor/doc/layer_table.h"

#include <QDialog>
#include <QString>

#include <filesystem>

class QTreeWidget;

namespace dcs::graphics {

class CLayerTableDlg : public QDialog {
public:
    explicit CLayerTableDlg(QWidget* parent = nullptr);

    std::filesystem::path m_folder; // set by the owner before each showing
    QString m_selected;
    // Builds the tree from the folder; its message, if any, is shown.
    void OnInitDialog();
    QTreeWidget* Tree() const { return m_tree; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTreeWidget* m_tree;
};

class CCursorPosDlg : public QDialog {
public:
    explicit CCursorPosDlg(QWidget* parent = nullptr);
    int m_x = 0;
    int m_y = 0;
    void SetPosition(int x, int y);
    QString Text() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace dcs::graphics
