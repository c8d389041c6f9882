// The import of relations from workbooks: one table of fixture cases run for the ".xls" and the
// ".xlsx" form of each, the log of a mixed workbook against a hand-written GBK file, and the
// progress steps.
#include "platform/file/file.h"
#include "simulator/testing/fake_simulator_host.h"
#include "simulator/transfer/import_log.h"
#include "simulator/transfer/relation_import.h"
#include "simulator/transfer/tests/transfer_points.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace dcs::simulator;

namespace {

std::filesystem::path fixture(const std::string& name)
{
    return std::filesystem::path(DCS_TEST_DATA_DIR) / "tests/fixtures" / name;
}

struct Imported {
    std::int32_t rows = 0;
    ImportResult result;
};

Imported importFile(TransferPoints& p, const std::string& file)
{
    const auto book = dcs::workbook::openWorkbook(fixture(file));
    const auto& sheet = *book.sheet(0);
    Imported out;
    out.rows = CountDataRows(sheet);
    out.result = ImportRelations(ReadImportRows(sheet, out.rows), p.points, p.tables(), p.table);
    return out;
}

struct Case {
    const char* stem;
    std::int32_t rows;
    std::int32_t added;
    std::int32_t errors;
    std::vector<std::pair<std::int32_t, char>> log; // data row and reason, in order (empty: not checked)
};

} // namespace

TEST(RelationImport, FixtureCasesInBothForms)
{
    std::vector<std::pair<std::int32_t, char>> blanks;
    for (std::int32_t r = 2; r <= 31; ++r) {
        blanks.emplace_back(r, 'n');
        blanks.emplace_back(r, 'e');
    }
    const Case cases[] = {
        // "#END#" at row 3: nothing, no error.
        {"end_at_row3", 0, 0, 0, {}},
        // "#END#" in column 3 ends the counting; that row counts (and logs n, d).
        {"end_in_column3", 2, 1, 2, {{2, 'n'}, {2, 'd'}}},
        // 30 blank rows are data rows, each logs n and e; 31 end the table.
        {"blank30", 32, 2, 60, blanks},
        {"blank31", 1, 1, 0, {}},
        // A number or a date in a name column reads as an empty name.
        {"number_name", 2, 0, 2, {{1, 'n'}, {2, 'e'}}},
        {"blanks_around", 1, 1, 0, {}},
        // "av" and "di" are other texts: searched in every list, found, no warning.
        {"lower_av", 1, 1, 0, {}},
        // Analog with digital: added with the warning.
        {"mismatch", 6, 6, 0, {{1, 't'}, {2, 't'}, {3, 't'}, {4, 't'}, {5, 't'}, {6, 't'}}},
        {"fed_twice", 2, 1, 1, {{2, 'h'}}},
        {"input_twice", 2, 1, 1, {{2, 'a'}}},
    };
    for (const Case& c : cases)
        for (const char* extension : {".xls", ".xlsx"}) {
            const std::string file = std::string(c.stem) + extension;
            SCOPED_TRACE(file);
            TransferPoints p;
            const Imported got = importFile(p, file);
            EXPECT_EQ(got.rows, c.rows);
            EXPECT_EQ(got.result.added, c.added);
            EXPECT_EQ(static_cast<std::int32_t>(p.table.m_listRelation.GetCount()), c.added);
            EXPECT_EQ(got.result.errors, c.errors);
            std::vector<std::pair<std::int32_t, char>> log;
            for (const auto& e : got.result.log)
                log.emplace_back(e.row, e.reason);
            EXPECT_EQ(log, c.log);
        }
}

TEST(RelationImport, RelationsAndTheirBooking)
{
    for (const char* file : {"blanks_around.xlsx", "lower_av.xls", "fed_twice.xlsx"}) {
        SCOPED_TRACE(file);
        TransferPoints p;
        (void)importFile(p, file);
        ASSERT_EQ(p.table.m_listRelation.GetCount(), 1u);
        const CRelationshipItem& r = *p.table.m_listRelation.GetAt(0);
        if (std::string(file) == "blanks_around.xlsx") {
            // Trimmed names; an AI fed by the analog point 1.
            EXPECT_EQ(r.m_strSimName, "SIM_A1");
            EXPECT_EQ(r.m_strDcsName, "FW_FLOW");
            EXPECT_EQ(r.m_cDcsKind, 'a');
            EXPECT_EQ(r.m_nDcsNumber, 10);
            EXPECT_EQ(r.m_cDirection, '>');
            EXPECT_EQ(r.m_cSimType, 'A');
            EXPECT_EQ(r.m_nSimIndex, 1);
            EXPECT_EQ(p.ai10->bHasInput, 1);
            EXPECT_EQ(p.table.m_simAnalogOutputCount[1], 1);
            EXPECT_EQ(p.table.m_simAnalogHasInput[1], 0);
        } else if (std::string(file) == "lower_av.xls") {
            // The kinds where the names were found: a digital point and a DI.
            EXPECT_EQ(r.m_cSimType, 'D');
            EXPECT_EQ(r.m_cDcsKind, 'd');
            EXPECT_EQ(r.m_nSimIndex, 1);
            EXPECT_EQ(p.table.m_simDigitalOutputCount[1], 1);
        } else {
            // A DCS output feeds the analog point; the second row was rejected.
            EXPECT_EQ(r.m_cDirection, '<');
            EXPECT_EQ(p.ao50->bHasOutput, 1);
            EXPECT_EQ(p.ao50->nOutputLinks, 1);
            EXPECT_EQ(p.table.m_simAnalogHasInput[1], 1);
        }
        EXPECT_EQ(r.m_bValid, 1);
    }
}

TEST(RelationImport, MixedLogEqualsTheHandWrittenFile)
{
    const dcs::Bytes expected = dcs::readFile(fixture("mixed_log.txt"));
    for (const char* file : {"mixed.xls", "mixed.xlsx"}) {
        SCOPED_TRACE(file);
        TransferPoints p;
        const Imported got = importFile(p, file);
        EXPECT_EQ(got.rows, 15);
        EXPECT_EQ(got.result.added, 4);
        EXPECT_EQ(got.result.errors, 13);

        const auto logFile = std::filesystem::temp_directory_path() / ("import-log-" + std::to_string(::getpid()) + ".txt");
        ImportLogFile log(logFile);
        ASSERT_TRUE(log.write(got.result.log));
        const dcs::Bytes written = dcs::readFile(logFile);
        std::filesystem::remove(logFile);
        EXPECT_EQ(std::string(written.begin(), written.end()), std::string(expected.begin(), expected.end()));
    }
    EXPECT_EQ(ImportReasonText('x'), "异常导入错误");
    try {
        ImportLogFile bad("/nonexistent-folder/log.txt");
        FAIL() << "created";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "打开文件失败:No such file or directory");
    }
}

TEST(RelationImport, ProgressTextsAndSteps)
{
    EXPECT_EQ(ImportProgressStep(0), 1);
    EXPECT_EQ(ImportProgressStep(3), 33);
    EXPECT_EQ(ImportProgressStep(150), 1);
    // Three rows: 33 % and 66 % shown, 100 % not.
    TransferPoints p;
    std::vector<std::string> texts;
    const std::vector<ImportRow> rows(3, ImportRow{"SIM_A1", "AV", "FW_FLOW", "AI"});
    (void)ImportRelations(rows, p.points, p.tables(), p.table, [&](const std::string& t) { texts.push_back(t); });
    EXPECT_EQ(texts, (std::vector<std::string>{" 正在导入, 已进行 33%...", " 正在导入, 已进行 66%..."}));
}
