// The library pictures of a picture's objects.
#include "station/objects/library_pictures.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/type_codes.h"
#include "station/objects/data.h"
#include "station/objects/display_rules.h"
#include "station/objects/line.h"
#include "station/objects/my_bitmap.h"
#include "station/objects/switch.h"


namespace dcs::station {

// Gives the objects of a picture the library images they need to restore what lies behind them.
// ResolveLibraryPictures goes through the list once and hands each bitmap, transparent display or
// switch, and rotating line its images. Those of other bitmaps come from a cache keyed by file
// name that lasts for one call; a failed load is kept as null and not tried again. The images are
// shared, so they outlive the cache.
std::shared_ptr<const RgbImage> LibraryPictureCache::Picture(const CMyBitmap& bitmap)
{
    auto it = m_loaded.find(bitmap.fileName);
    if (it == m_loaded.end())
        it = m_loaded.emplace(bitmap.fileName, bitmap.LibraryPicture(m_folder)).first;
    return it->second;
}

namespace {

CMyBitmap* bitmapOf(graphics::CDraw& o)
{
    auto* b = dynamic_cast<CMyBitmap*>(&o);
    return b && b->typeCode == graphics::type_code::CMyBitmap ? b : nullptr;
}

// The last bitmap before `end` that stands behind `area`, with its library picture.
BackgroundPicture behind(const graphics::DrawObjectList& objects, std::size_t end, const CRect& area, LibraryPictureCache& library)
{
    BackgroundPicture found;
    // The search does not stop at the first match, so the latest one wins: with overlapping
    // bitmaps at 0 and 2 and the object at 5, bitmap 2 is taken, even if its image is missing.
    for (std::size_t i = 0; i < end; ++i)
        if (CMyBitmap* b = bitmapOf(*objects[i]); b && OverlapsArea(area, b->shapeRect))
            found = {library.Picture(*b), b->shapeRect};
    return found;
}

} // namespace

void ResolveLibraryPictures(const graphics::DrawObjectList& objects, const std::filesystem::path& programFolder)
{
    LibraryPictureCache library(programFolder);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        graphics::CDraw& o = *objects[i];
        if (CMyBitmap* b = bitmapOf(o)) {
            b->LoadStatePictures(programFolder);
            // Cleared first so that resolving the same list again does not double the entries.
            b->covered.clear();
            // Bitmaps before and after this one in the list both count, but one with exactly the
            // same rectangle is left out.
            for (const auto& other : objects)
                if (CMyBitmap* c = bitmapOf(*other); c && c != b && c->shapeRect != b->shapeRect &&
                                                     OverlapsArea(b->shapeRect, c->shapeRect))
                    b->covered.emplace_back(c, library.Picture(*c));
        } else if (auto* d = dynamic_cast<CData*>(&o); d && d->transparent == 1) {
            d->background = behind(objects, i, d->shapeRect, library);
        } else if (auto* l = dynamic_cast<CLine*>(&o); l && l->rotate != 0) {
            l->sweepBackground = behind(objects, i, graphics::NormalizeRect({l->baseStart.x, l->baseStart.y, l->baseEnd.x, l->baseEnd.y}), library);
        } else if (auto* s = dynamic_cast<CSwitch*>(&o); s && s->transparent == 1) {
            s->underlay = behind(objects, i, s->shapeRect, library);
        }
    }
}

} // namespace dcs::station
