// The faceplate generator: appends one standard operator faceplate of a kind to the picture of an
// editing view, made from the view's drawing state like the drawing tools make their objects,
// each object one undo step of its own. The kind's background bitmap is read from the picture
// library first; when it is missing or no bitmap nothing is appended.
#pragma once

#include "graphic_editor/doc/faceplate_layouts.h"
#include "graphic_editor/doc/graphic_editor.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace dcs::graphics {

struct FaceplateResult {
    int appended = 0;
    const char* message = nullptr; // "位图文件不存在" or "该文件不是一个位图文件"; null otherwise
};

// Appends the faceplate of the kind named `kindName` (exact; any other text appends nothing and
// tells nothing) with `buttonTexts` (button text n is entry n - 1; missing entries are empty),
// reading the bitmap "<working folder>\GraphLib\<kind name>.bmp".
FaceplateResult GenerateFaceplate(GraphicEditor& editor, std::string_view kindName,
                                  std::span<const std::string> buttonTexts, const std::filesystem::path& workingFolder);

// The object of one layout row, as the generator makes it from `a` (R: the row's rectangle, or
// the bitmap's rectangle for the bitmap row). The bitmap row's object has no image yet.
std::shared_ptr<CDraw> MakeFaceplateObject(const FaceplateKind& kind, const FaceplateItem& item, const CRect& rect,
                                           const DrawingAttributes& a, std::span<const std::string> buttonTexts);

} // namespace dcs::graphics
