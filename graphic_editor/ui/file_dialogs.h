// The editor's file dialogs on the window platform: a dialog built from its description (title,
// filters, default extension, initial name and folder) and run modally.
#pragma once

#include "graphic_editor/doc/file_dialog_request.h"

#include <QFileDialog>

#include <filesystem>
#include <memory>
#include <optional>

namespace dcs::graphics {

std::unique_ptr<QFileDialog> MakeFileDialog(const FileDialogRequest& request, QWidget* parent = nullptr);
// The chosen file's full path; nothing on Cancel.
std::optional<std::filesystem::path> RunFileDialog(const FileDialogRequest& request, QWidget* parent = nullptr);

} // namespace dcs::graphics
