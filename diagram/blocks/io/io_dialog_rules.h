// The data rules of the I/O and connector blocks' parameter dialogs, as plain functions: which
// points a terminal dialog offers and in which order, and the refusals of their OK buttons.
#pragma once

#include "diagram/blocks/common/dialog_checks.h"
#include "diagram/blocks/common/point_binding.h"
#include "diagram/blocks/io/io_source_diagram.h"
#include "diagram/model/qv_obj.h"
#include "runfile/type_codes.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace dcs::diagram {

using IoObjects = std::vector<std::shared_ptr<CQvObj>>;

// Every point of a station in one point list (records with m_pointNumber, m_station, m_tag,
// m_description), in list order, however many there are.
template <class List>
std::vector<PointChoice> AllStationPoints(const List& list, int station)
{
    std::vector<PointChoice> out;
    for (const auto& rec : list)
        if (rec && rec->m_station == station)
            out.push_back({rec->m_pointNumber, rec->m_tag, rec->m_description});
    return out;
}

// The list entries of a terminal dialog (type 20 to 26) for the station's points of its list
// (`stationPoints`, list order): points bound by another terminal of the type (for type 20 of the
// same point kind) are left out, for 24 and 25 also those bound by control blocks; the dialog's
// own point stays. Types 21 to 25 come out sorted by entry text, type 20 by tag (equal tags in
// list order), type 26 in list order. `ownPoint` is the dialog's point number.
std::vector<PointChoice> TerminalDialogEntries(int typeCode, std::span<const PointChoice> stationPoints,
                                               const IoObjects& objects, int ownPoint, int ownSubKind = 0);

// OK of a terminal dialog after the common block-number checks: the duplicate refusal (types 21
// and 23 to 26, when the point changed and another terminal of the type binds it; the message
// names that terminal's page and number) and the unbound refusal (the same types). Types 20 and
// 22 accept any binding.
CheckResult CheckTerminalDialog(int typeCode, const IoObjects& objects, const CQvObj* self, int pointAtOpening,
                                int point);

// OK of a station input connector's dialog (types 27, 29). Mode 0 (another station): the common
// block-number checks, not the own station, the source station's diagram readable and holding an
// output connector of the matching type on the partner page and number, whose sequence number
// becomes `partnerKey`. Mode 1 (external point): a chosen point. Partner numbers above 65535 are
// refused, since the diagram file keeps 16 bits.
struct NetInputDialog {
    int typeCode = runfile::code(runfile::TypeCode::NETAI);
    int mode = 0;
    int page = 0, oldBlock = 0, block = 0;
    int station = 0, ownStation = 0;
    int partnerPage = 0, partnerBlock = 0;
    int partnerKey = 0;
};
CheckResult CheckNetInputDialog(NetInputDialog& dialog, const BlockNumberTaken& taken,
                                const std::filesystem::path& programFolder);

// The point list of a station input connector's dialog in external-point mode: the points of
// station 50 (`stationPoints` of g_listDataAM or g_listDataDM), as tag, four blanks, description,
// sorted by that text; and the text of one entry.
std::string ExternalPointText(const PointChoice& p);
std::vector<PointChoice> ExternalPointEntries(std::span<const PointChoice> stationPoints);

// OK of a page input connector's dialog (31, 33): an output connector of the matching kind (32,
// 34) must stand on the partner page with the partner number. The same for the return-point
// input ends (102 naming 103, 95 naming 96).
CheckResult CheckConnectorPartner(int typeCode, const IoObjects& objects, int partnerPage, int partnerBlock);

// The partner's sequence number that a return-point input end takes on OK: the first block on the
// partner page with the partner number; `current` when there is none.
int ReturnPartnerSequence(const IoObjects& objects, int partnerPage, int partnerBlock, int current);

} // namespace dcs::diagram
