// Turvel's picture document: the objects of the first picture and, in two-picture mode, of the
// second, and the first picture's background colour. Reading a picture file appends its objects to
// the first list and numbers the whole list by position; a file that cannot be read whole leaves
// the document as it was. The document owns its objects and releases each exactly once.
#pragma once

#include "graphics/model/object_list.h"
#include "graphics/model/picture_file.h"
#include "platform/archive/archive.h"

#include <filesystem>
#include <string>

namespace dcs::station {

class CPelmonDoc {
public:
    // Loading: the header (the background colour kept) and the objects appended to the first list;
    // storing: the fixed header with the background colour and the first list. Either way every
    // object of the first list then takes its position as its index. Throws ArchiveError; a
    // failed load changes nothing.
    void Serialize(CArchive& ar);

    // A picture file into the first list (after ReleasePictureObjects for a new picture). Throws
    // PictureReadError naming the file.
    void LoadFirstPicture(const std::filesystem::path& file);
    // A picture file into the second list (its objects keep their stored indexes). Throws.
    void LoadSecondPicture(const std::filesystem::path& file);
    // A picture read whole in place of the first list (whose objects are released), its
    // background kept and the list numbered.
    void SetFirstPicture(graphics::Picture&& picture);
    // The first list and its background as a picture file's bytes.
    Bytes StoreFirstPicture();

    graphics::DrawObjectList& GetObjectList() { return m_objects; }
    const graphics::DrawObjectList& GetObjectList() const { return m_objects; }
    graphics::DrawObjectList& GetSecondObjectList() { return m_second; }
    const graphics::DrawObjectList& GetSecondObjectList() const { return m_second; }

    Color BackColour() const { return m_backColour; }
    const std::string& Title() const { return m_title; }
    void SetTitle(std::string title) { m_title = std::move(title); }

    // Releases the objects of both lists (each once) before another picture is read.
    void ReleasePictureObjects();

private:
    void renumber();

    graphics::DrawObjectList m_objects;
    graphics::DrawObjectList m_second;
    Color m_backColour = 0xFFFFFF;
    std::string m_title;
};

} // namespace dcs::station
