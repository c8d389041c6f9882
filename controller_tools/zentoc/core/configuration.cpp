// The configuration steps.
#include "controller_tools/zentoc/core/configuration.h"

#include "controller_tools/zentoc/core/controller_address.h"
#include "controller_tools/zentoc/core/netmap_merge.h"
#include "controller_tools/zentoc/core/zentoc_messages.h"
#include "platform/archive/archive_file.h"
#include "platform/file/file_chunks.h"
#include "platform/paths/paths.h"
#include "pointdb/point_database.h"

#include <utility>

namespace dcs::zentoc {

// Reads the network base text from the point database and drives one configuration run over FTP.
// run() takes the station number from the entered address, keeps the base text and the
// controller's host in m_base and m_host, then sends the boot image, the system-initialisation
// file and, for a standby station, the joined network map. The steps read those two members, so
// run() must have set them first. A failed step returns false and the steps after it are not
// started.
BaseAddress readBaseAddress(const std::filesystem::path& database, const ChunkReadHook& chunkRead)
{
    BaseAddress result;
    const auto damaged = [&result](std::string error) {
        result.status = BaseAddress::Status::Damaged;
        result.error = std::move(error);
        return result;
    };
    std::string text;
    try {
        loadArchiveFile(
            database, nullptr,
            [&text](CArchive& ar) {
                // The integer is read only to move past it: the base text comes straight after, so
                // the two reads must keep this order.
                ar.ReadInt();
                text = ar.ReadString();
            },
            chunkRead);
    } catch (const ArchiveError& e) {
        return damaged(e.what());
    } catch (const FileChangedError&) {
        return damaged(pointDatabaseChangedMessage(database));
    } catch (const FileError& e) {
        // The status keeps its default CannotOpen. run() answers that status with its own
        // not-found message and does not show this text.
        result.error = e.what();
        return result;
    }
    result.text = std::move(text);
    result.status = BaseAddress::Status::Read;
    return result;
}

Configuration::Configuration(ZentocOptions options, Log& log) : m_options(std::move(options)), m_log(log) {}

bool Configuration::run(const std::string& address, ConfigKind kind)
{
    const int station = getAddressPart(address, 3);
    // A missing fourth octet counts as 0 too: "172.20.212" ends here, before the database or the
    // network is touched.
    if (station == 0)
        return false;
    const int variant = stationVariant(station);

    const auto database = resolvePath(m_options.folder, "\\Project\\Database\\RDB_E.rdb");
    const BaseAddress base = readBaseAddress(database);
    if (base.status == BaseAddress::Status::CannotOpen) {
        m_log.Show({notFoundMessage(database.string()), {}, MessageKind::Warning});
        return true;
    }
    if (base.status == BaseAddress::Status::Damaged) {
        m_log.Show({base.error, {}, MessageKind::Warning});
        return true;
    }
    m_base = base.text;
    const auto host = controllerHost(m_base);
    if (!host) {
        m_log.Show({badBaseAddressMessage(m_base), {}, MessageKind::Warning});
        return true;
    }
    m_host = *host;

    if (!downloadBootFile(variant) || !downloadSysinitFile(variant))
        return true;
    // The result of this step is not passed on, because true only tells the caller that the run
    // took place.
    if (kind == ConfigKind::StandbyStation)
        configureStandbyNetmap(station);
    return true;
}

// Each call opens its own connection to m_host, which lasts for this one file. `failure` is shown
// only when the transfer fails; a refused connection has its own message.
bool Configuration::put(const std::string& localFile, const std::string& remote, const char* failure)
{
    FtpConnection ftp;
    if (!ftp.open(m_host, m_options.login, m_options.ftp)) {
        m_log.Show({kCannotConnect, {}, MessageKind::Warning});
        return false;
    }
    if (!ftp.put(resolvePath(m_options.folder, localFile), remote)) {
        m_log.Show({failure, {}, MessageKind::Warning});
        return false;
    }
    return true;
}

bool Configuration::downloadBootFile(int variant)
{
    return put(variant == 1 ? "\\DPU\\boot1" : "\\DPU\\boot2", "/.boot", kBootPutFailed);
}

bool Configuration::downloadSysinitFile(int variant)
{
    return variant == 1 ? put("\\DPU\\sysinit.1", "/etc/config/sysinit.1", kSysinitPutFailed)
                        : put("\\DPU\\sysinit.2", "/etc/config/sysinit.2", kSysinitPutFailed);
}

bool Configuration::configureStandbyNetmap(int station)
{
    const PartnerMap partner = partnerMap(station, m_base);
    FtpConnection partnerFtp;
    if (!partnerFtp.open(partner.host, m_options.login, m_options.ftp)) {
        m_log.Show({kCannotConnect, {}, MessageKind::Warning});
        return false;
    }
    if (!partnerFtp.get(partner.remotePath, resolvePath(m_options.folder, partner.localFile))) {
        m_log.Show({kPartnerMapGetFailed, {}, MessageKind::Warning});
        return false;
    }
    FtpConnection ftp;
    if (!ftp.open(m_host, m_options.login, m_options.ftp)) {
        m_log.Show({kCannotConnect, {}, MessageKind::Warning});
        return false;
    }
    if (!ftp.get("/macaddr/netmap", resolvePath(m_options.folder, "\\DPU\\netmap.dpu"))) {
        m_log.Show({kOwnMapGetFailed, {}, MessageKind::Warning});
        return false;
    }
    // A map that could not be joined is not sent: an older one would be the wrong map.
    if (!mergeNetmapFiles(m_options.folder, station, m_log))
        return false;
    // The joined map goes to a different path from the one the controller's own map was read from,
    // so it does not overwrite that source.
    if (!ftp.put(resolvePath(m_options.folder, "\\DPU\\netmap"), "/etc/config/netmap")) {
        m_log.Show({kMergedMapPutFailed, {}, MessageKind::Warning});
        return false;
    }
    return true;
}

} // namespace dcs::zentoc
