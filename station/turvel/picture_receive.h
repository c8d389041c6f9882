// The receiver of pictures downloaded from the graphics editor: one connection per run on TCP
// 2667, from a permitted peer only; the whole stream is read until the sender closes and decoded
// with the download stream's reader, and then each record with the end marker "A File Complete"
// and a plain ".grap" or ".wnd" name is stored in the receive folder as a picture file (format
// marker 1), written to a temporary file there and renamed over the old one. A stream that breaks
// or cannot be decoded stores nothing. No working folder is changed; paths are full.
#pragma once

#include "graphics/model/download_stream.h"
#include "platform/log/log.h"
#include "platform/net/net.h"
#include "platform/peers/peer_filter.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace dcs::station {

// The marker the receiver writes first in every stored picture.
inline constexpr std::int32_t kReceivedMarker = 1;
// The most bytes one download may hold.
inline constexpr std::size_t kMaxDownloadBytes = 256u << 20;

// Whether a name from the stream may become a file of the receive folder: a plain name (no
// folder, drive or parent part, no control characters) ending ".grap" or ".wnd".
bool AcceptableReceivedName(const std::string& name);

struct ReceiveReport {
    int stored = 0;
    int skipped = 0;                 // end marker other than "A File Complete"
    std::vector<std::string> refused; // names that are not plain picture names
    std::string error;                // the stream could not be read or a file not written
};

// Stores the decoded records into `folder`; stops at the first file that cannot be written.
ReceiveReport StoreReceivedPictures(const graphics::DownloadStream& stream, const std::filesystem::path& folder);
// Decodes a whole stream and stores it; a stream that cannot be decoded stores nothing.
ReceiveReport ReceivePictureFiles(ByteView stream, const std::filesystem::path& folder);

struct ReceiveSettings {
    std::uint16_t port = graphics::kDownloadPort;
    std::filesystem::path folder; // ReceiveFolder
    PeerFilter peers;
};

// Where received pictures are stored: program folder + "\Project\Graph", its folders found
// whatever the case of their letters.
std::filesystem::path ReceiveFolder(const std::filesystem::path& programFolder);

// The project's peers: loopback, this host, the engineering and operator stations of the point
// database's operator-station list and the base address, and the addresses of the setting
// DCS_PICTURE_PEERS.
PeerFilter ReceivePeers(const std::string& baseAddress, const std::vector<std::string>& stationAddresses, Log& log);

// The worker: listens, serves one permitted connection, stores, ends.
class PictureReceiveThread {
public:
    PictureReceiveThread(ReceiveSettings settings, Log& log);
    ~PictureReceiveThread(); // stops listening, joins, then closes the listener
    PictureReceiveThread(const PictureReceiveThread&) = delete;
    PictureReceiveThread& operator=(const PictureReceiveThread&) = delete;

    // Binds and starts the thread; false when the port cannot be had (the caller shows
    // "Socket Fail to Create"). `log` takes lines from the worker: it must be safe from any thread.
    bool Start();
    bool Finished() const { return m_finished.load(); }
    // The report once finished.
    ReceiveReport Report() const;
    std::uint16_t Port() const { return m_boundPort; }

private:
    void run();

    ReceiveSettings m_settings;
    Log& m_log;
    TcpListener m_listener;
    std::atomic<bool> m_stop{false};
    std::uint16_t m_boundPort = 0;
    std::thread m_thread;
    std::atomic<bool> m_finished{false};
    ReceiveReport m_report;
};

} // namespace dcs::station
