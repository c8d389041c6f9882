// The download of a folder's pictures to an operator station: the folder search, the stream built
// from every picture and window file of the folder, the address text of the download dialog, and
// the exchange over one TCP connection. Every file is read and checked before anything is sent, so
// that a failure sends nothing (a count is never followed by fewer records).
#pragma once

#include "graphics/model/download_stream.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dcs::graphics {

// The regular files of `folder` whose extension is `extension` (with its dot, any case), by name
// in byte order. Throws std::filesystem::filesystem_error when the folder cannot be listed.
std::vector<std::filesystem::path> FindFolderFiles(const std::filesystem::path& folder, std::string_view extension);

// The download dialog's address text: "%d.%d.%d.%d   %x.%x.%x.%x" of the four fields.
std::string DownloadAddressText(int f1, int f2, int f3, int f4);
// The address that counts: the address text up to its first blank.
std::string DownloadAddressOf(const std::string& addressText);

// Reads a whole file; throws FileError when it cannot.
using PictureFileReader = std::function<Bytes(const std::filesystem::path&)>;

// The stream of a folder's "*.grap" then "*.wnd" files, or the message that stops the download.
std::variant<Bytes, std::string> BuildDownloadBytes(const std::filesystem::path& folder, const ClassRegistry& registry,
                                                    const PictureFileReader& read = {});

// Connects to the address of `addressText` on `port`, builds the stream of `folder` and sends it,
// then closes. Returns the message to show, empty when everything was sent.
std::string DownloadPictures(const std::string& addressText, const std::filesystem::path& folder,
                             const ClassRegistry& registry, std::uint16_t port = kDownloadPort,
                             std::chrono::milliseconds connectTimeout = std::chrono::seconds(10),
                             const PictureFileReader& read = {});

} // namespace dcs::graphics
