// Counting the data rows of a workbook and importing them as relations.
#include "simulator/transfer/relation_import.h"
#include "simulator/points/find_point.h"
#include "simulator/transfer/point_lookup.h"

namespace dcs::simulator {

namespace {

// Reads relations from a sheet in three steps: CountDataRows finds how many rows to take,
// ReadImportRows copies their texts, and ImportRelations checks each row and appends a relation
// for it. Rows are judged in order against the link marks that earlier rows have set, so of two
// rows that claim the same DCS input the first wins. Rejections go to the log and do not stop the
// run.
constexpr std::int32_t kCountedColumns = 5;

std::string trimSpaces(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    // Text of spaces only has no first character to keep; without this return, substr would throw
    // on npos.
    if (first == std::string_view::npos)
        return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

} // namespace

std::int32_t CountDataRows(const workbook::Sheet& sheet)
{
    using workbook::CellKind;
    std::int32_t examined = 0;
    std::int32_t emptyRun = 0;
    std::string lastText;
    for (std::int32_t row = kFirstDataRow;; ++row) {
        ++examined;
        bool empty = true;
        bool stop = false;
        for (std::int32_t column = 1; column <= kCountedColumns; ++column) {
            const workbook::Cell& cell = sheet.cell(row, column);
            if (cell.kind == CellKind::Empty || cell.kind == CellKind::Error)
                continue;
            if (cell.kind == CellKind::Value) {
                empty = false; // neither empty nor a data row: the run goes on
                break;
            }
            lastText = cell.text;
            if (column == 1 && cell.text == kTableEnd) {
                // This row is already in examined, so it is taken off together with the empty rows
                // just above it. With text in rows 3 and 4, row 5 empty and the mark in row 6,
                // examined is 4 and emptyRun 2, which gives 2.
                ++emptyRun;
                return examined - emptyRun;
            }
            if (cell.text.empty())
                continue;
            empty = false;
            // Text ends the run, so empty rows between data rows stay in the count and are later
            // read as rows with empty names.
            emptyRun = 0;
            stop = lastText == kTableEnd;
            break;
        }
        if (stop)
            break;
        if (empty)
            ++emptyRun;
        // A gap of 30 rows is still bridged. Three text rows followed by nothing end here with 34
        // examined and a run of 31, which gives 3.
        if (emptyRun > kMaxEmptyRun)
            break;
    }
    return examined - emptyRun;
}

std::string CellText(const workbook::Sheet& sheet, std::int32_t row, std::int32_t column)
{
    const workbook::Cell& cell = sheet.cell(row, column);
    // Cells of other kinds read as empty, so a name held in one is logged as an empty name.
    return cell.kind == workbook::CellKind::Text ? trimSpaces(cell.text) : std::string();
}

std::vector<ImportRow> ReadImportRows(const workbook::Sheet& sheet, std::int32_t count)
{
    std::vector<ImportRow> rows;
    // A negative count would become a huge size in the cast.
    rows.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (std::int32_t n = 1; n <= count; ++n) {
        const std::int32_t row = n + kFirstDataRow - 1;
        rows.push_back({CellText(sheet, row, 1), CellText(sheet, row, 2), CellText(sheet, row, 3), CellText(sheet, row, 4)});
    }
    return rows;
}

char SimKindLetter(const std::string& text)
{
    if (text == "AV")
        return kSimAnalog;
    if (text == "DV")
        return kSimDigital;
    return kAnyKind;
}

char DcsKindLetter(const std::string& text)
{
    static constexpr std::pair<const char*, char> kinds[] = {{"AO", 'A'}, {"DO", 'D'}, {"AI", 'a'},
                                                             {"DI", 'd'}, {"RT", 'r'}, {"TC", 't'}};
    for (const auto& [t, letter] : kinds)
        if (text == t)
            return letter;
    return kAnyKind;
}

// With 7 rows the step is 14; from 101 rows on the division gives 0 and the step is held at 1.
std::int32_t ImportProgressStep(std::int32_t rows) { return rows > 0 ? std::max(100 / rows, 1) : 1; }

ImportResult ImportRelations(const std::vector<ImportRow>& rows, DcsPointLists& points, const SimulatorTables& sim,
                             RelationTable& table, const std::function<void(const std::string& text)>& progress)
{
    ImportResult result;
    const TransferLookup lookup(points, sim);
    const auto total = static_cast<std::int32_t>(rows.size());
    std::int32_t updates = 0;
    for (std::int32_t n = 1; n <= total; ++n) {
        // 64 bits, since n * 100 would overflow 32 bits beyond about 21 million rows.
        const std::int32_t percent = static_cast<std::int32_t>(static_cast<std::int64_t>(n) * 100 / total);
        // updates counts the calls made, not the last percentage. This gives at most one call per
        // row and 99 in all: 3 rows report 33 and 66, while 250 rows report 1 at row 3 and stay
        // silent at row 4.
        if (percent > updates && percent < 100) {
            if (progress)
                progress(" 正在导入, 已进行 " + std::to_string(percent) + "%...");
            ++updates;
        }
        const ImportRow& row = rows[static_cast<std::size_t>(n - 1)];
        const std::string texts = row.simName + "|" + row.simKind + "|" + row.dcsName + "|" + row.dcsKind;
        const auto log = [&](char reason) {
            result.log.push_back({n, texts, reason});
            // errors counts log entries, not rows: a row with two faults adds 2, a type warning
            // nothing.
            if (reason != 't')
                ++result.errors;
        };

        char simKind = SimKindLetter(row.simKind);
        char dcsKind = DcsKindLetter(row.dcsKind);
        std::int32_t simIndex = lookup.simulator(row.simName, simKind);
        const DcsPointRef* dcsPoint = lookup.dcs(row.dcsName, dcsKind);
        // The bookkeeping has room for the first 50000 simulator points only.
        const bool simFound = simIndex >= 0 && static_cast<std::size_t>(simIndex) < table.m_simAnalogHasInput.size();
        // Both sides are tested before the row is dropped, so a row with two unknown names gets
        // two entries.
        if (!simFound || !dcsPoint) {
            if (!simFound)
                log(row.simName.empty() ? 'n' : 's');
            if (!dcsPoint)
                log(row.dcsName.empty() ? 'e' : 'd');
            continue;
        }
        const std::int32_t dcsNumber = dcsPoint->number;

        const bool input = isDcsInputKind(dcsKind);
        InputLinkMark* inputMark = dcsPoint->input;
        OutputLinkMarks* outputMarks = dcsPoint->output;
        // Later code dereferences the mark of the point's direction, so a point without it is
        // logged as not found.
        if ((input && !inputMark) || (!input && !outputMarks)) {
            log('d');
            continue;
        }
        // Holds back the rejection so that the simulator side is still checked: a linked DCS input
        // paired with a written simulator point logs both 'a' and 'i'.
        bool reject = false;
        if (input && inputMark->bHasInput) {
            log('a');
            reject = true;
        }
        const bool analog = simKind == kSimAnalog;
        const auto i = static_cast<std::size_t>(simIndex);
        // References into the table's own bookkeeping: the changes made after the append are what
        // later rows are checked against.
        std::int32_t& simHasInput = analog ? table.m_simAnalogHasInput[i] : table.m_simDigitalHasInput[i];
        std::int32_t& simOutputs = analog ? table.m_simAnalogOutputCount[i] : table.m_simDigitalOutputCount[i];
        if (input) {
            // Only a simulator point written by a DCS output is refused here; one that already
            // feeds DCS inputs may feed more.
            if (simHasInput) {
                log('i');
                continue;
            }
            // An analog point does not suit a DI, and a digital one suits nothing but a DI. This
            // is a warning only, and does not reject the row.
            if (analog ? dcsKind == 'd' : dcsKind != 'd')
                log('t');
        } else {
            if (simOutputs > 0) {
                log('o');
                continue;
            }
            if (simHasInput) {
                log('h');
                reject = true;
            }
            if (analog ? dcsKind == 'D' : dcsKind == 'A')
                log('t');
        }
        if (reject)
            continue;

        auto item = std::make_shared<CRelationshipItem>();
        item->m_strDcsName = row.dcsName;
        // The kind where the point was found, so a row with an unknown kind text still gets a
        // definite letter.
        item->m_cDcsKind = dcsKind;
        item->m_nDcsNumber = dcsNumber;
        item->m_cDirection = input ? kToDcs : kToSimulator;
        item->m_strSimName = row.simName;
        item->m_cSimType = simKind;
        item->m_nSimIndex = simIndex;
        item->m_bValid = 1;
        table.m_listRelation.AddTail(std::move(item));
        ++result.added;
        if (input) {
            inputMark->bHasInput = 1;
            ++simOutputs;
        } else {
            outputMarks->bHasOutput = 1;
            // A count, because one DCS output may write several simulator points, while each
            // simulator point takes only one writer.
            ++outputMarks->nOutputLinks;
            simHasInput = 1;
        }
    }
    return result;
}

} // namespace dcs::simulator
