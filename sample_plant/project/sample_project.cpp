// The whole sample project.
#include "sample_plant/project/sample_project.h"

#include "platform/file/file.h"
#include "sample_plant/diagrams/sample_diagrams.h"
#include "sample_plant/pictures/sample_pictures.h"
#include "sample_plant/point_lists/point_csv.h"
#include "sample_plant/project/sample_exchange_lists.h"
#include "sample_plant/project/sample_files.h"
#include "sample_plant/project/sample_history.h"
#include "sample_plant/project/sample_reports.h"
#include "sample_plant/project/sample_users.h"
#include "sample_plant/station_databases/station_database_builder.h"

namespace dcs::sample {

// Parses the built-in text anew at each call, so a caller that needs the points several times
// keeps the result.
PointDatabase SamplePointDatabase() { return parsePointCsv(SamplePointList()); }

void WriteControllerAddresses(const std::filesystem::path& programFolder)
{
    // WriteSampleProject later writes the export template straight into this folder without
    // creating it.
    std::filesystem::create_directories(programFolder);
    writeFileAtomic(programFolder / "Zalto.txt",
                    std::string_view("IP Address:\r\n127.0.0.1\r\nbcAddr:\r\n127.255.255.255\r\nComAddr:\r\n127.0.0.1\r\n"));
}

bool WriteSampleProject(const std::filesystem::path& programFolder)
{
    // One database serves the station files, the history definitions and the reports, so point
    // numbers and kinds agree among them.
    const PointDatabase db = SamplePointDatabase();
    savePointDatabase(db, pointDatabasePath(programFolder));
    stationdb::writeStationDatabases(db, programFolder);
    WriteControllerAddresses(programFolder);
    WriteSampleUsers(programFolder);
    // Kept in a variable because the report picks its points from these same normal records, not
    // from the database alone.
    const history::HistoryDefinitions history = SampleHistoryDefinitions(db);
    WriteSampleHistoryDefinitions(programFolder, history);
    WriteSampleReports(programFolder, history, db);
    writeFileAtomic(programFolder / "Nexlo导出模板.xltx", NexloExportTemplate());
    WriteSampleExchangeLists(programFolder);
    WriteSamplePictures(programFolder);
    WriteGraphLibrary(programFolder);
    // The diagrams come last, so when one does not compile and the result is false, the other
    // files have already been written.
    return WriteSampleDiagrams(programFolder);
}

} // namespace dcs::sample
