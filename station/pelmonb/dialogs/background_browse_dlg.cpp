// PelmonB's picture browser. The folder is read where it lies: the process's working folder is
// never changed.
#include "station/pelmonb/dialogs/background_browse_dlg.h"

#include "platform/paths/paths.h"
#include "station/ui/confirm_dlg.h"
#include "station/ui/dialog_controls.h"
#include "station/ui/message_box.h"

#include <QPushButton>

#include <algorithm>
#include <system_error>

namespace dcs::station::pelmonb {

namespace {

// Lists the picture files of one project folder and lets the operator pick one in a modal dialog.
// DoModal fills the list through OnInitDialog before it runs the event loop, so a dialog object
// shown again reads the folder anew. OK stores the chosen text in m_fileName before it accepts,
// while a cancel leaves there what an earlier run stored.
constexpr std::string_view kPictureExtension = ".grap";

// The length test refuses a bare ".grap" and keeps the start of the tail from wrapping below zero.
// Only the name's letters are folded, so the extension constant must stay lower case: "A.GRAP"
// passes, "old.grapx" fails on its tail "grapx".
bool IsPictureName(const std::string& name)
{
    if (name.size() <= kPictureExtension.size())
        return false;
    const std::string_view tail = std::string_view(name).substr(name.size() - kPictureExtension.size());
    return std::equal(tail.begin(), tail.end(), kPictureExtension.begin(), kPictureExtension.end(),
                      [](char a, char b) { return a == b || (a >= 'A' && a <= 'Z' && a - 'A' + 'a' == b); });
}

} // namespace

std::optional<std::vector<std::string>> ListPictureFiles(const std::filesystem::path& folder)
{
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec)
        return std::nullopt;
    std::vector<std::string> names;
    // A failed increment does not throw but moves the iterator to the end, so only the test of ec
    // after the loop tells a broken read from a complete one.
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        // An entry whose type cannot be read is skipped; its own error code keeps it from failing
        // the whole listing.
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        std::string name = it->path().filename().string();
        if (IsPictureName(name))
            names.push_back(std::move(name));
    }
    if (ec)
        return std::nullopt;
    std::sort(names.begin(), names.end());
    return names;
}

CBackgroundBrowseDlg::CBackgroundBrowseDlg(std::filesystem::path programFolder, QWidget* parent)
    : QDialog(parent), m_programFolder(std::move(programFolder))
{
    setWindowTitle("底图浏览：");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(ui::StationDialogFont());
    m_list = new ui::ChoiceList(this);
    m_list->setObjectName(QString::number(kBrowseListId));
    m_list->setGeometry(12, 12, 220, 236);
    auto* ok = ui::AddDialogButton(this, ui::IDOK, "确定", {246, 12, 84, 26});
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(ui::AddDialogButton(this, ui::IDCANCEL, "取消", {246, 46, 84, 26}), &QPushButton::clicked, this,
            &QDialog::reject);
    setFixedSize(342, 260);
}

bool CBackgroundBrowseDlg::OnInitDialog()
{
    m_list->clear();
    const auto names = ListPictureFiles(resolvePath(m_programFolder, "\\Project\\Graph"));
    // An existing but empty folder gives an empty list without the message.
    if (!names) {
        ui::ShowMessage(this, kPictureFolderError);
        return true;
    }
    for (const auto& name : *names)
        m_list->addItem(QString::fromStdString(name));
    return true;
}

void CBackgroundBrowseDlg::OnOK()
{
    m_fileName = m_list->ChosenText();
    accept();
}

int CBackgroundBrowseDlg::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? ui::IDOK : ui::IDCANCEL;
}

} // namespace dcs::station::pelmonb
