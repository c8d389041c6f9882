// The file dialogs.
#include "graphic_editor/ui/file_dialogs.h"

namespace dcs::graphics {

std::unique_ptr<QFileDialog> MakeFileDialog(const FileDialogSpec& spec, QWidget* parent)
{
    auto dlg = std::make_unique<QFileDialog>(parent, QString::fromStdString(spec.title),
                                             QString::fromStdString(spec.initialFolder.string()));
    dlg->setObjectName("fileDialog");
    dlg->setOption(QFileDialog::DontUseNativeDialog);
    const bool save = spec.mode == FileDialogSpec::Mode::Save;
    dlg->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Hide read-only files' flag has no counterpart here; confirm overwrite is the save dialog's own.
    QStringList filters;
    for (const FileFilter& f : ParseFileFilter(spec.filter))
        filters << QString::fromStdString(f.name);
    dlg->setNameFilters(filters);
    dlg->setDefaultSuffix(QString::fromStdString(spec.defaultExtension));
    if (!spec.initialName.empty() && spec.initialName.find('*') == std::string::npos)
        dlg->selectFile(QString::fromStdString(spec.initialName));
    return dlg;
}

std::optional<std::filesystem::path> RunFileDialog(const FileDialogSpec& spec, QWidget* parent)
{
    auto dlg = MakeFileDialog(spec, parent);
    if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty())
        return std::nullopt;
    return std::filesystem::path(dlg->selectedFiles().front().toStdString());
}

} // namespace dcs::graphics
