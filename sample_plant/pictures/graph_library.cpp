// The sample project's picture library: the faceplates' background bitmaps and a symbol.
#include "sample_plant/pictures/sample_pictures.h"

#include "graphic_editor/doc/faceplate_layouts.h"
#include "graphic_editor/doc/picture_library.h"
#include "graphics/model/bmp_image.h"
#include "graphics/model/group.h"
#include "graphics/model/line.h"
#include "graphics/model/sol_ellipse.h"
#include "graphics/model/sol_polygon.h"
#include "graphics/model/type_codes.h"
#include "platform/file/file.h"

#include <algorithm>

namespace dcs::sample {

using namespace graphics;

namespace {

constexpr int kFaceplateWidth = 160;
constexpr Color kPanel = Rgb(64, 96, 128), kRim = Rgb(24, 40, 56), kBand = Rgb(0, 48, 96), kWell = Rgb(40, 64, 88);

// The panel behind a faceplate: a dark rim, a title band, and a recessed well under each of the
// faceplate's objects, so that they stand on the panel where the layout puts them.
RgbImage FaceplatePanel(const FaceplateKind& kind)
{
    int height = 200;
    for (const FaceplateItem& item : kind.items)
        height = std::max(height, item.rect.bottom + 12);
    RgbImage image{kFaceplateWidth, height, std::vector<Color>(std::size_t(kFaceplateWidth) * std::size_t(height), kPanel)};
    const auto fill = [&image](int left, int top, int right, int bottom, Color c) {
        for (int y = std::max(top, 0); y < std::min(bottom, image.height); ++y)
            for (int x = std::max(left, 0); x < std::min(right, image.width); ++x)
                image.pixels[std::size_t(y) * std::size_t(image.width) + std::size_t(x)] = c;
    };
    fill(0, 8, kFaceplateWidth, 56, kBand);
    for (const FaceplateItem& item : kind.items)
        if (item.part != FaceplatePart::Bitmap)
            fill(item.rect.left - 2, item.rect.top - 2, item.rect.right + 2, item.rect.bottom + 2, kWell);
    fill(0, 0, kFaceplateWidth, 3, kRim);
    fill(0, height - 3, kFaceplateWidth, height, kRim);
    fill(0, 0, 3, height, kRim);
    fill(kFaceplateWidth - 3, 0, kFaceplateWidth, height, kRim);
    return image;
}

// A pump symbol: the casing, the impeller's arrow and the suction and delivery pipes, one group.
std::shared_ptr<CGroup> PumpSymbol()
{
    const Color ink = Rgb(0, 0, 0);
    VertexArray arrow{};
    arrow[0] = {0.0f, 0.0f};
    arrow[1] = {1.0f, 0.5f};
    arrow[2] = {0.0f, 1.0f};
    auto casing = std::make_shared<CSolEllipse>(CRect{20, 0, 80, 60}, ink, Rgb(0, 160, 0), 2);
    casing->typeCode = type_code::CSolEllipse;
    auto impeller = std::make_shared<CSolPolygon>(CRect{38, 15, 68, 45}, arrow, 3, ink, Rgb(255, 255, 255), 1);
    impeller->typeCode = type_code::CSolPolygon;
    auto suction = std::make_shared<CLine>(0, 30, 20, 30, ink, 3);
    suction->typeCode = type_code::CLine;
    auto delivery = std::make_shared<CLine>(50, 0, 100, 0, ink, 3);
    delivery->typeCode = type_code::CLine;
    auto group = std::make_shared<CGroup>();
    group->typeCode = type_code::CGroup;
    group->TakeMembers({casing, impeller, suction, delivery}, CRect{0, 0, 100, 60}, Rgb(255, 255, 255));
    group->caption = group->caption2 = "组";
    return group;
}

} // namespace

void WriteGraphLibrary(const std::filesystem::path& programFolder)
{
    const std::filesystem::path library = programFolder / "GraphLib";
    std::filesystem::create_directories(library);
    for (const FaceplateKind& kind : FaceplateKinds())
        writeFileAtomic(library / FaceplateBitmapName(kind), EncodeBmp(FaceplatePanel(kind)));
    writeFileAtomic(library / "水泵.dra", StoreLibraryBytes(*PumpSymbol()));
}

} // namespace dcs::sample
