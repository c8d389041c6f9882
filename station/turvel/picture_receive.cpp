// The receiver of downloaded pictures.
#include "station/turvel/picture_receive.h"

#include "platform/file/file.h"
#include "platform/paths/paths.h"
#include "platform/settings/settings.h"
#include "station/core/file_names.h"
#include "station/objects/station_classes.h"
#include "station/turvel/turvel_texts.h"

#include <algorithm>
#include <chrono>

namespace dcs::station {

namespace {

// Both waits limit how long the worker goes without looking at m_stop, so the join in the
// destructor does not depend on a connection or on data arriving.
constexpr Millis kAcceptWait{200};
constexpr Millis kReceiveWait{200};
constexpr std::size_t kReceiveChunk = 64 * 1024;

bool endsWith(const std::string& s, std::string_view tail)
{
    // The strict comparison refuses a name that is nothing but the ending: ".wnd" has size 4,
    // which is not more than 4. Case counts, so "A.GRAP" does not match ".grap".
    return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

bool AcceptableReceivedName(const std::string& name)
{
    // The plain-name test must stay first, because front() needs a non-empty string.
    if (!IsPlainFileName(name) || name.front() == '.')
        return false;
    return endsWith(name, ".grap") || endsWith(name, ".wnd");
}

ReceiveReport StoreReceivedPictures(const graphics::DownloadStream& stream, const std::filesystem::path& folder)
{
    ReceiveReport report;
    // Both batches go into the same folder, pictures first, so a later record with the same name
    // replaces an earlier one and both count as stored.
    for (const auto* batch : {&stream.pictures, &stream.windows}) {
        for (const graphics::DownloadFile& file : *batch) {
            // Completeness is tested before the name, so an incomplete record with a bad name
            // counts as skipped and is not listed in refused.
            if (file.endMarker != graphics::kFileComplete) {
                ++report.skipped;
                continue;
            }
            if (!AcceptableReceivedName(file.fileName)) {
                report.refused.push_back(file.fileName);
                continue;
            }
            graphics::PictureHeader header;
            header.marker = kReceivedMarker;
            header.properties = file.properties;
            try {
                writeFileAtomic(folder / file.fileName, graphics::StorePicture(header, file.objects));
            } catch (const std::exception& e) {
                // Files already written stay in place: if the third of five acceptable records
                // fails, stored is 2 and error is set.
                report.error = e.what();
                return report; // the rest is not stored
            }
            ++report.stored;
        }
    }
    return report;
}

ReceiveReport ReceivePictureFiles(ByteView data, const std::filesystem::path& folder)
{
    graphics::DownloadStream stream;
    try {
        stream = graphics::DecodeDownloadStream(data, StationClassRegistry(), "picture download");
    } catch (const std::exception& e) {
        ReceiveReport report;
        report.error = e.what();
        return report;
    }
    return StoreReceivedPictures(stream, folder);
}

std::filesystem::path ReceiveFolder(const std::filesystem::path& programFolder)
{
    return resolvePath(programFolder, "Project\\Graph");
}

PeerFilter ReceivePeers(const std::string& baseAddress, const std::vector<std::string>& stationAddresses, Log& log)
{
    PeerFilter peers;
    peers.allowLoopback(true);
    allowLocalAddresses(peers);
    allowStationAddresses(peers, baseAddress, stationAddresses);
    allowAddressList(peers, settings::picturePeers(), log);
    return peers;
}

PictureReceiveThread::PictureReceiveThread(ReceiveSettings settings, Log& log)
    : m_settings(std::move(settings)), m_log(log)
{
}

PictureReceiveThread::~PictureReceiveThread()
{
    // The descriptor is closed only here, after the join: the worker never closes it, so a
    // shutdown from this thread cannot meet a number the system has already given to another file.
    m_stop = true;
    // m_stop is already set here, so a worker whose accept ends because of the shutdown leaves its
    // loop instead of accepting again. After a failed Start there is no thread to join.
    if (m_listener.isOpen())
        m_listener.shutdown();
    if (m_thread.joinable())
        m_thread.join();
    m_listener.close();
}

bool PictureReceiveThread::Start()
{
    // Listening starts on the caller's thread, so a port that cannot be had is known before Start
    // returns. The report then stays empty, and the reason goes only to the log.
    try {
        m_listener = TcpListener::listen(m_settings.port, 0, kOneShotBacklog);
    } catch (const std::exception& e) {
        m_log.message(std::string("Turvel: picture receiver: ") + e.what());
        m_finished = true;
        return false;
    }
    m_boundPort = m_listener.localPort();
    m_thread = std::thread([this] { run(); });
    return true;
}

ReceiveReport PictureReceiveThread::Report() const
{
    // m_report is a plain member that the worker fills before it sets m_finished. Reading it only
    // after the flag is true keeps the two threads from touching it together.
    return m_finished.load() ? m_report : ReceiveReport{};
}

void PictureReceiveThread::run()
{
    ReceiveReport report;
    std::optional<TcpStream> peer;
    while (!m_stop.load() && !peer) {
        std::optional<TcpStream> c = m_listener.accept(kAcceptWait);
        if (!c)
            continue;
        const std::uint32_t from = c->peer().address;
        if (!m_settings.peers.allowed(from)) {
            m_log.message("Turvel: picture download from " + dottedAddress(from) + " refused");
            continue; // closed; the next connection may come from a permitted peer
        }
        peer = std::move(c);
    }
    // One download per run: nothing is accepted after it. The listener stops listening (a
    // further connection is refused) but stays open until the destructor closes it.
    m_listener.shutdown();
    if (peer) {
        Bytes data;
        bool broken = false;
        while (!m_stop.load()) {
            TcpStream::Received r = peer->receiveAvailable(kReceiveChunk, kReceiveWait);
            if (r.state == TcpStream::Received::State::Timeout)
                continue;
            if (r.state != TcpStream::Received::State::Data) {
                // The sender's close marks the end of the stream, so only Failed makes the data
                // unusable.
                broken = r.state == TcpStream::Received::State::Failed;
                break;
            }
            // Tested before the append, so data never exceeds 268435456 bytes: with 268400000
            // held, a chunk of 65536 would make 268465536 and is refused.
            if (data.size() + r.data.size() > kMaxDownloadBytes) {
                broken = true;
                m_log.message("Turvel: picture download larger than its bound refused");
                break;
            }
            data.insert(data.end(), r.data.begin(), r.data.end());
        }
        // A stop ends the loop with broken still false, so m_stop is tested again; otherwise a
        // partly received stream would be decoded.
        if (m_stop.load() || broken)
            report.error = "connection broken";
        else
            report = ReceivePictureFiles(data, m_settings.folder);
        if (!report.error.empty())
            m_log.message("Turvel: picture download not stored: " + report.error);
        for (const std::string& name : report.refused)
            m_log.message("Turvel: received picture name refused: " + name);
    }
    m_report = std::move(report);
    // Must come last: once it is true, Report() copies m_report from another thread. A stop before
    // any permitted peer also ends here, with an empty report.
    m_finished = true;
}

} // namespace dcs::station
