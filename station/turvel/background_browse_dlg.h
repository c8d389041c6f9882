// The background browse dialog (`CBackgroundBrowseDlg`, dialog 136 "底图浏览："): the ".grap"
// pictures of the project's picture folder in a sorted list (control 1013); OK takes the selected
// name (none is shown as selected until the operator selects one).
#pragma once

#include "station/ui/choice_list.h"

#include <QDialog>

#include <filesystem>
#include <string>

namespace dcs::station {

inline constexpr int kBrowseDialogId = 136;
inline constexpr int kBrowseListId = 1013;
inline constexpr std::string_view kBrowseCaption = "底图浏览：";
inline constexpr std::string_view kBrowseFolderError = "路径错误，请检查!";

class CBackgroundBrowseDlg : public QDialog {
public:
    explicit CBackgroundBrowseDlg(QWidget* parent = nullptr);

    // Fills the list with the picture folder's ".grap" files ("路径错误，请检查!" and an empty
    // list when the folder cannot be read).
    void OnInitDialog();
    // "确定": the selected entry (empty when none) is chosen and the dialog ends with OK.
    void OnOK();
    // Fills the list and runs the dialog; IDOK or IDCANCEL.
    int DoModal();

    ui::ChoiceList* List() const { return m_list; }

    std::filesystem::path pictureFolder; // program folder + "\Project\Graph", set by the owner
    std::string chosenPicture;

private:
    ui::ChoiceList* m_list;
};

} // namespace dcs::station
