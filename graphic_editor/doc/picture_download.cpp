// The download of a folder's pictures to an operator station.
#include "graphic_editor/doc/picture_download.h"

#include "graphic_editor/doc/editing_texts.h"
#include "platform/file/file.h"
#include "platform/net/net.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace dcs::graphics {

namespace fs = std::filesystem;

namespace {

// Packs a folder's picture and window files into one byte stream and sends it over a single TCP
// connection. DownloadPictures connects first, then has BuildDownloadBytes read and decode both
// batches completely before the first byte goes out. Expected failures travel upwards as message
// texts in the second alternative of a variant, and DownloadPictures returns an empty string for
// success. File extensions are matched without regard to case.
bool sameExtension(const std::string& ext, std::string_view wanted)
{
    // Texts of different length are never equal, so ".GRAP" matches ".grap" but ".grapx" does not.
    // The casts are needed because tolower is undefined for negative char values.
    return std::ranges::equal(ext, wanted, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// Reads every file of one batch; the message of the first that fails.
std::variant<std::vector<DownloadFile>, std::string> readBatch(const fs::path& folder, std::string_view extension,
                                                               const char* openFailed, const ClassRegistry& registry,
                                                               const PictureFileReader& read)
{
    std::vector<DownloadFile> files;
    std::vector<fs::path> paths;
    try {
        // Listing can still throw after the caller's directory check, for instance when the folder
        // may not be read or has just been removed.
        paths = FindFolderFiles(folder, extension);
    } catch (const fs::filesystem_error&) {
        return std::string(kBadWorkingFolder);
    }
    for (const fs::path& path : paths) {
        Bytes bytes;
        try {
            // An empty reader falls back to readFile. A supplied one has to report failure as
            // FileError, since this handler catches nothing else.
            bytes = read ? read(path) : readFile(path);
        } catch (const FileError&) {
            return std::string(openFailed);
        }
        try {
            Picture picture = LoadPicture(bytes, registry, path.string());
            // The name is sent without its folder but with its extension.
            files.push_back({path.filename().string(), std::move(picture.objects), picture.header.properties,
                             std::string(kFileComplete)});
        } catch (const ArchiveError& e) {
            // Here the file could be read but not decoded, so the decoder's own reason follows on
            // a second line.
            return std::string(openFailed) + "\n" + e.what();
        }
    }
    return files;
}

} // namespace

std::vector<fs::path> FindFolderFiles(const fs::path& folder, std::string_view extension)
{
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // The error_code form makes an entry whose type cannot be determined count as no regular
        // file, where the throwing form would end the whole listing.
        std::error_code ec;
        if (entry.is_regular_file(ec) && sameExtension(entry.path().extension().string(), extension))
            found.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes it repeatable. Names compare byte by byte, so
    // "B.grap" comes before "a.grap".
    std::ranges::sort(found, [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    return found;
}

std::string DownloadAddressText(int f1, int f2, int f3, int f4)
{
    char text[64];
    // Each field appears twice, first decimal and then hexadecimal: 30 shows as 30 in the first
    // half and as 1e in the second.
    std::snprintf(text, sizeof text, "%d.%d.%d.%d   %x.%x.%x.%x", f1, f2, f3, f4, static_cast<unsigned>(f1),
                  static_cast<unsigned>(f2), static_cast<unsigned>(f3), static_cast<unsigned>(f4));
    return text;
}

std::string DownloadAddressOf(const std::string& addressText)
{
    // Takes the decimal half of what DownloadAddressText writes, so that half must stay free of
    // spaces. Text without a space is kept whole, and a leading space gives an empty address,
    // which DownloadPictures refuses.
    return addressText.substr(0, addressText.find(' '));
}

std::variant<Bytes, std::string> BuildDownloadBytes(const fs::path& folder, const ClassRegistry& registry,
                                                    const PictureFileReader& read)
{
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec))
        return std::string(kBadWorkingFolder);
    DownloadStream stream;
    auto pictures = readBatch(folder, ".grap", kPictureOpenFailed, registry, read);
    if (auto* message = std::get_if<std::string>(&pictures))
        return std::move(*message);
    stream.pictures = std::move(std::get<0>(pictures));
    // Windows are read only after all pictures succeeded; a failure here drops the pictures
    // already decoded.
    auto windows = readBatch(folder, ".wnd", kWindowOpenFailed, registry, read);
    if (auto* message = std::get_if<std::string>(&windows))
        return std::move(*message);
    stream.windows = std::move(std::get<0>(windows));
    return EncodeDownloadStream(stream);
}

std::string DownloadPictures(const std::string& addressText, const fs::path& folder, const ClassRegistry& registry,
                             std::uint16_t port, std::chrono::milliseconds connectTimeout,
                             const PictureFileReader& read)
{
    // Connecting comes before reading the folder, so an unreachable station is reported even when
    // a picture is damaged as well.
    TcpStream connection;
    const std::string address = DownloadAddressOf(addressText);
    const auto target = address.empty() ? std::nullopt : parseAddress(address);
    if (!target)
        return kConnectFailed;
    try {
        connection = TcpStream::connect(Endpoint{*target, port}, connectTimeout);
    } catch (const NetError& e) {
        // The socket itself could not be made (no descriptors left): not the peer's fault.
        if (std::string_view(e.what()).starts_with("cannot create"))
            return kSocketFailed;
        // The two messages are told apart only by the opening words of the NetError text, so that
        // wording and the test above must change together.
        return kConnectFailed;
    }
    auto built = BuildDownloadBytes(folder, registry, read);
    if (auto* message = std::get_if<std::string>(&built))
        return std::move(*message); // nothing sent; the connection closes
    // A transfer that breaks off gives the same message as a connection that was never made.
    if (!connection.sendAll(std::get<Bytes>(built)))
        return kConnectFailed;
    connection.close();
    return {};
}

} // namespace dcs::graphics
