// Fuzz entry for qv_xdb's profile files: any bytes, read as ".\Gateway.ini" and as an export list
// ".\IMlist<n>.ini", give settings within their buffers (addresses of at most 17 bytes, the path
// of at most 254) and lists within their sections (at most 256 entries each, names of at most 8
// bytes), never a crash.
#include "gateways/qv_xdb/core/export_lists.h"
#include "gateways/qv_xdb/core/gateway_settings.h"

#include <cstdlib>

namespace {

struct Quiet : dcs::Log {
    void Show(const dcs::Message&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dcs::qvxdb;
    const dcs::ByteView bytes(data, size);
    Quiet quiet;
    const GatewaySettings settings = ParseGatewaySettings(bytes, quiet);
    for (const ServerSlot& slot : settings.servers)
        if (slot.address.size() > 17 * 3) // 17 GBK bytes, up to three UTF-8 bytes each
            std::abort();
    if (settings.databasePath.size() > 254 * 3)
        std::abort();
    const ExportList list = ParseExportList(bytes, "IMlist1.ini", quiet);
    if (list.am.size() > kExportSectionSize || list.dm.size() > kExportSectionSize)
        std::abort();
    for (const auto& e : list.am)
        if (e.name.size() > kPointNameSize)
            std::abort();
    for (const auto& e : list.dm)
        if (e.name.size() > kPointNameSize)
            std::abort();
    return 0;
}
