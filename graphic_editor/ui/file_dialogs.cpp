// The file dialogs.
#include "graphic_editor/ui/file_dialogs.h"

namespace dcs::graphics {

// Turns a file dialog description into a Qt dialog and reads the choice back. MakeFileDialog only
// builds and sets up the dialog, so it can be had without being shown; RunFileDialog builds one
// through it, runs it modally and returns the first selected path.
std::unique_ptr<QFileDialog> MakeFileDialog(const FileDialogRequest& request, QWidget* parent)
{
    auto dlg = std::make_unique<QFileDialog>(parent, QString::fromStdString(request.title),
                                             QString::fromStdString(request.initialFolder.string()));
    dlg->setObjectName("fileDialog");
    dlg->setOption(QFileDialog::DontUseNativeDialog);
    const bool save = request.mode == FileDialogRequest::Mode::Save;
    dlg->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Hide read-only files' flag has no counterpart here; confirm overwrite is the save dialog's own.
    QStringList filters;
    for (const FileFilter& f : ParseFileFilter(request.filter))
        filters << QString::fromStdString(f.name);
    dlg->setNameFilters(filters);
    dlg->setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    // A name with '*' in it is a pattern, not a file, so only a plain name is preselected.
    if (!request.initialName.empty() && request.initialName.find('*') == std::string::npos)
        dlg->selectFile(QString::fromStdString(request.initialName));
    return dlg;
}

std::optional<std::filesystem::path> RunFileDialog(const FileDialogRequest& request, QWidget* parent)
{
    auto dlg = MakeFileDialog(request, parent);
    // Accepted with an empty selection counts as Cancel, so front() below has an element to
    // return.
    if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty())
        return std::nullopt;
    return std::filesystem::path(dlg->selectedFiles().front().toStdString());
}

} // namespace dcs::graphics
