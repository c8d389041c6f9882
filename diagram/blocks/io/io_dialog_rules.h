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

// The list entries of a terminal dialog (type 20 to 26) for the station's points of its list
// (`stationPoints`, list order): points bound by another terminal of the type (for type 20 of the
// same point kind) are left out, for 24 and 25 also those bound by control blocks; the dialog's
// own point stays. Types 21 to 25 come out sorted by entry text, type 20 by tag (equal tags in
// list order), type 26 in list order. `ownPoint` is the dialog's point number.
std::vector<PointChoice> TerminalDialogEntries(int typeCode, std::span<const PointChoice> stationPoints,
                                               const IoObjects& objects, int ownPoint, int ownSubKind = 0);

// A kind button of the analog input terminal's dialog (kind 0 AI, 1 RT, 2 TC): the point number
// after the switch (0 when the kind changed, kept otherwise) and the list entries, every station
// point of the new kind (`stationPoints`, list order) sorted by tag, also those that other analog
// input terminals bind.
struct AnalogInputKindSwitch {
    int point = 0;
    std::vector<PointChoice> entries;
};
AnalogInputKindSwitch SwitchAnalogInputKind(int oldKind, int newKind, int point,
                                            std::span<const PointChoice> stationPoints);

// Which record a terminal dialog takes where several match the bound point's number in the whole
// point list, or a selected entry's text in its table: the last in the time terminal's dialog
// (type 26), the first in the others.
PointMatch TerminalPointMatch(int typeCode);

// OK of a terminal dialog after the common block-number checks: the duplicate refusal (types 21
// and 23 to 26, when the point changed and another terminal of the type binds it; the message
// names that terminal's page and number; the dialog goes back to the point it was opened with)
// and the unbound refusal (the same types). Types 20 and 22 accept any binding.
CheckResult CheckTerminalDialog(int typeCode, const IoObjects& objects, const CQvObj* self, int pointAtOpening,
                                int point);

// OK of a station input connector's dialog (types 27, 29). In both modes first the common
// block-number checks. Mode 0 (another station): not the own station (a plain box), the source station's diagram readable and holding an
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
// 34) must stand on the partner page with the partner number; a refusal puts the partner pair
// back that the dialog had before OK. The same for the return-point input ends (102 naming 103, 95
// naming 96), whose dialogs keep the pair as entered.
CheckResult CheckConnectorPartner(int typeCode, const IoObjects& objects, int partnerPage, int partnerBlock);

// The partner's sequence number that a return-point input end takes on OK: the first block on the
// partner page with the partner number; `current` when there is none.
int ReturnPartnerSequence(const IoObjects& objects, int partnerPage, int partnerBlock, int current);

} // namespace dcs::diagram
