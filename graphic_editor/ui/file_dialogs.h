// The editor's file dialogs on the window platform: a dialog built from its description (title,
// filters, default extension, initial name and folder) and run modally.
#pragma once

#include "graphic_editor/doc/file_dialog_spec.h"

#include <QFileDialog>

#include <filesystem>
#include <memory>
#include <optional>

namespace dcs::graphics {

std::unique_ptr<QFileDialog> MakeFileDialog(const FileDialogSpec& spec, QWidget* parent = nullptr);
// The chosen file's full path; nothing on Cancel.
std::optional<std::filesystem::path> RunFileDialog(const FileDialogSpec& spec, QWidget* parent = nullptr);

} // namespace dcs::graphics
