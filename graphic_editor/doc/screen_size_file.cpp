// The screen size file.
#include "graphic_editor/doc/screen_size_file.h"

#include "platform/file/file.h"

#include <string>

namespace dcs::graphics {

namespace {

// Builds the screen size record from two fields of fixed width and replaces the file with it. The
// resize both pads and cuts, so each field keeps its width: 1920 becomes four digits and six zero
// bytes.
void PutField(Bytes& out, int value)
{
    std::string digits = std::to_string(value);
    digits.resize(kScreenSizeFieldBytes, '\0');
    out.insert(out.end(), digits.begin(), digits.end());
}

} // namespace

Bytes ScreenSizeBytes(int width, int height)
{
    Bytes out;
    PutField(out, width);
    PutField(out, height);
    return out;
}

bool WriteScreenSize(const std::filesystem::path& file, int width, int height)
{
    try {
        writeFileAtomic(file, ScreenSizeBytes(width, height), 0664);
        return true;
    } catch (const FileError&) {
        return false;
    }
}

} // namespace dcs::graphics
