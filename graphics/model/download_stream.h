// The picture download stream sent to an operator station over TCP port 2667: the count of base
// pictures and their file records, then the count of pop-up windows and theirs, all in one object
// archive (class tags are shared across the records). A file record holds the bare file name, the
// object list, the picture's properties and the end marker "A File Complete". The stream has no
// trailer: it ends when the sender closes the connection.
#pragma once

#include "graphics/model/picture_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace dcs::graphics {

inline constexpr std::string_view kFileComplete = "A File Complete";
inline constexpr std::uint16_t kDownloadPort = 2667;

struct DownloadFile {
    std::string fileName; // bare name with its extension
    DrawObjectList objects;
    PictureProperties properties;
    std::string endMarker{kFileComplete}; // a record with any other marker is not stored
};

struct DownloadStream {
    std::vector<DownloadFile> pictures; // ".grap"
    std::vector<DownloadFile> windows;  // ".wnd"
};

// The stream's bytes. Every object list must hold no object twice (HasDuplicateObject).
Bytes EncodeDownloadStream(const DownloadStream& stream);

// A whole stream as the receiver collected it until the sender closed. A count of 0 or less is an
// empty batch. Throws ArchiveError naming `name` when the bytes end inside a record, a count
// promises more records than the bytes can hold, a record is damaged, a class is unknown or bytes
// follow the last record.
DownloadStream DecodeDownloadStream(ByteView data, const ClassRegistry& registry, const std::string& name);

} // namespace dcs::graphics
