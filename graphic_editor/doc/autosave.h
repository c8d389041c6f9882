// The editor's periodic safety copy of the active picture: a picture file at a place of the
// user's own (the setting DCS_GRAPHIC_AUTOSAVE, else "KR7700.grap" in the user's private state
// folder of mode 0700), written whole through a temporary file. The editor never reads it.
#pragma once

#include "graphic_editor/doc/graphic_doc.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace dcs::graphics {

inline constexpr std::chrono::milliseconds kAutosaveInterval{120000};

// The autosave file; makes the private folder (mode 0700) when missing. Throws FileError when it
// cannot be made, or when it belongs to another user or is open to others.
std::filesystem::path AutosaveFile();

// Stores the picture (its extent computed, its own background) into the autosave file, mode 0600.
// Title, path and modified flag stay. Returns what went wrong, empty when it was written.
std::string WriteAutosave(CGraphicDoc& doc);

} // namespace dcs::graphics
