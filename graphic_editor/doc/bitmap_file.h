// The bitmap files that "加入位图" puts into a picture: only the bare file name counts, looked up in
// the picture library folder "\GraphLib" below the working folder; the file must begin with the
// bitmap file header ("BM") and its information header gives the size.
#pragma once

#include "graphic_editor/doc/file_dialog_request.h"
#include "platform/bytes/bytes.h"

#include <filesystem>
#include <string>

namespace dcs::graphics {

struct BitmapCheck {
    enum class Result { Ok, Missing, NotABitmap };
    Result result = Result::Missing;
    int width = 0;
    int height = 0;
};

// The size from a bitmap file's bytes (a top-down bitmap's negative height counts as its height).
BitmapCheck CheckBitmapBytes(ByteView bytes);
// The library file of the chosen file's bare name.
std::filesystem::path LibraryBitmapPath(const std::filesystem::path& chosen);
BitmapCheck CheckLibraryBitmap(const std::filesystem::path& chosen);
// The dialog "读入位图" of the insert command, starting in the picture library folder.
FileDialogRequest BitmapOpenDialog();

} // namespace dcs::graphics
