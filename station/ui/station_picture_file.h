// Reading a picture file into a station window: the header and the objects, each created as the
// station's class of its stored name, none of them selected. A file that cannot be read, or a
// damaged record anywhere in it, refuses the whole picture with a message that names the file;
// nothing of it is kept.
#pragma once

#include "graphics/model/picture_file.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace dcs::station {

// The header a station writes into a picture file it stores: marker 1, the background colour, level
// 8, "总貌图" as parent and picture name, extent 100 x 100, colour index 10.
graphics::PictureHeader StoredPictureHeader(Color background);

// The editor stores with each object whether it was selected when the picture was saved; a
// station selects nothing, so its objects draw no handles and are hit where they are drawn.
void ForgetSelection(const graphics::DrawObjectList& objects);

// Every object of the list takes its place in the list (from 0) as its index.
void NumberObjectsByPosition(const graphics::DrawObjectList& objects);

enum class PictureLoad { Replace, Append };
// A station document's picture through an archive: storing writes the station's header and the
// objects; loading reads the whole picture to the side first (a damaged record leaves background
// and objects as they were), takes the header's background colour and replaces or extends the
// objects. Either way every object is then numbered by its position.
void SerializeStationPicture(CArchive& ar, Color& background, graphics::DrawObjectList& objects, PictureLoad load);

class PictureReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole picture of a file. Throws PictureReadError.
graphics::Picture ReadStationPicture(const std::filesystem::path& file);
// The same from bytes already read; `name` names them in the message.
graphics::Picture ReadStationPicture(ByteView data, const std::string& name);
// The same with the classes of another station program.
graphics::Picture ReadStationPicture(const std::filesystem::path& file, const ClassRegistry& registry);
graphics::Picture ReadStationPicture(ByteView data, const std::string& name, const ClassRegistry& classes);

} // namespace dcs::station
