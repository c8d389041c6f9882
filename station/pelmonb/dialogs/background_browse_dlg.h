// PelmonB's picture browser `CBackgroundBrowseDlg` (dialog 135 "底图浏览："): list box 1004 with
// the "*.grap" files of the project's picture folder "\Project\Graph"; OK takes the selected name
// (none is shown as selected until the operator selects one).
// A picture folder that cannot be read says "路径错误，请检查!" and leaves the list empty.
#pragma once

#include "station/ui/choice_list.h"

#include <QDialog>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dcs::station::pelmonb {

inline constexpr int kBrowseDialogId = 135;
inline constexpr int kBrowseListId = 1004;
inline constexpr const char* kPictureFolderError = "路径错误，请检查!";

// The names of the picture files ("*.grap", in any case) of a folder, sorted by name; nothing
// when the folder cannot be read.
std::optional<std::vector<std::string>> ListPictureFiles(const std::filesystem::path& folder);

class CBackgroundBrowseDlg : public QDialog {
public:
    // The pictures are looked for below `programFolder`.
    explicit CBackgroundBrowseDlg(std::filesystem::path programFolder, QWidget* parent = nullptr);

    // Fills the list and runs the dialog; IDOK (the chosen name in m_fileName) or IDCANCEL.
    int DoModal();
    bool OnInitDialog();
    void OnOK();

    ui::ChoiceList* List() const { return m_list; }

    std::string m_fileName; // the chosen file name

private:
    std::filesystem::path m_programFolder;
    ui::ChoiceList* m_list;
};

} // namespace dcs::station::pelmonb
