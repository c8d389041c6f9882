// The navigation map (`CNavigationDlg`, dialog 140 "导航图"): the pictures of the picture folder as
// a tree (control 1027) below the top picture; "打开" (1028) takes the selected picture.
#pragma once

#include "station/turvel/navigation_tree.h"

#include <QDialog>
#include <QIcon>

#include <filesystem>
#include <string>

class QTreeWidget;
class QTreeWidgetItem;

namespace dcs::station {

inline constexpr int kNavigationDialogId = 140;
inline constexpr int kNavigationTreeId = 1027;
inline constexpr int kNavigationOpenId = 1028;
inline constexpr std::string_view kNavigationCaption = "导航图";
inline constexpr std::string_view kNavigationOpen = "打开";
inline constexpr std::string_view kNavigationFolderError = "路径错误，请设置工作路径!";
inline constexpr std::string_view kNavigationFileError = "Fail to Open File";

class CNavigationDlg : public QDialog {
public:
    explicit CNavigationDlg(QWidget* parent = nullptr);

    // Builds the tree from the picture folder; false (after the message) when the folder or a
    // picture cannot be read.
    bool OnInitDialog();
    // "打开": the selected item's name is chosen and the dialog ends with OK.
    void OnOpen();
    // Builds the tree and runs the dialog; IDOK or IDCANCEL.
    int DoModal();

    QTreeWidget* Tree() const { return m_tree; }

    std::filesystem::path pictureFolder; // set by the caller
    std::string chosenPicture;           // the choice after OK

private:
    void Insert(QTreeWidgetItem* parent, const NavigationItem& item);

    QTreeWidget* m_tree;
    QIcon m_icon;
};

} // namespace dcs::station
