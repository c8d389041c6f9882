// The installed font that stands for a face name of the system: "Arial" becomes a sans font with
// Arial's metrics, "宋体" a font with the Chinese glyphs; a face that is installed stays itself.
// Needs a running QGuiApplication (the font database).
#pragma once

#include <QString>

#include <string>

namespace dcs {

QString installedFamily(const std::string& face);

// Pixels of em per pixel of cell height (ascent + descent) of a family: the system's fonts are
// asked for by cell height.
double emPerCellHeight(const QString& family);

} // namespace dcs
