// The library pictures a station picture's objects draw besides their own: a bitmap object's state
// pictures and the pictures of the bitmaps it covers, and the bitmap behind a transparent numeric
// display or switch and behind a needle's sweep. They are looked up once a picture is read, by the
// thread that shows it, among the objects of that picture; a picture that is only received and
// stored is never looked at. A missing, damaged or not plainly named picture counts as missing.
#pragma once

#include "graphics/model/object_list.h"
#include "platform/draw/draw_context.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace dcs::station {

class CMyBitmap;

// The library pictures of bitmap objects, each file decoded once.
class LibraryPictureCache {
public:
    explicit LibraryPictureCache(std::filesystem::path programFolder) : m_folder(std::move(programFolder)) {}
    std::shared_ptr<const RgbImage> Picture(const CMyBitmap& bitmap);

private:
    std::filesystem::path m_folder;
    std::map<std::string, std::shared_ptr<const RgbImage>> m_loaded;
};

void ResolveLibraryPictures(const graphics::DrawObjectList& objects, const std::filesystem::path& programFolder);

} // namespace dcs::station
