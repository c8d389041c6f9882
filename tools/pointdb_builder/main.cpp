// pointdb_builder: writes the project's point database from a point list, dumps one back to a point
// list and shows what a project's point database holds.
#include "platform/paths/paths.h"
#include "platform/file/file.h"
#include "sample_plant/point_lists/point_csv.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

using namespace dcs;

// Converts a CSV point list to a point database and back, and prints a summary of a project's
// database. main selects the command by its name and number of arguments, and the command's return
// value becomes the exit status: 0 when done, 1 when the input cannot be used, 2 for a wrong
// command line. Each command fills a PointDatabase of its own and then writes or lists it. Errors
// a command does not handle itself arrive in main as exceptions and also give status 1.
int usage()
{
    std::cerr << "usage:\n"
                 "  pointdb_builder build <points.csv> <out.rdb>   write a point database from a point list\n"
                 "  pointdb_builder dump <in.rdb> <out.csv>        write a point database back as a point list\n"
                 "  pointdb_builder show [<program folder>]        load a project's point database and list it\n";
    return 2;
}

int build(const std::filesystem::path& csv, const std::filesystem::path& rdb)
{
    Bytes text = readFile(csv);
    PointDatabase db;
    try {
        // The view carries an explicit size because the file's bytes have no terminating zero.
        db = parsePointCsv(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    } catch (const CsvError& e) {
        // Only CSV errors are caught here, to put the file's name before the message. Returning
        // now means that a bad list leaves the output file untouched.
        std::cerr << csv.string() << ": " << e.what() << "\n";
        return 1;
    }
    savePointDatabase(db, rdb);
    std::size_t records = 0;
    // The lists hold different record types, hence the generic lambda. The total covers every list
    // that is visited, not only the points.
    db.forEachList([&records](const auto& list) { records += list.GetCount(); });
    std::cout << "wrote " << rdb.string() << ": " << records << " records\n";
    return 0;
}

int dump(const std::filesystem::path& rdb, const std::filesystem::path& csv)
{
    PointDatabase db;
    LoadResult r = loadPointDatabaseFile(db, rdb);
    if (!r.ok()) {
        std::cerr << r.message << "\n";
        return 1;
    }
    // Extra bytes give a warning, not a failure. They are missing from the CSV, so a database
    // built from it again will not have them.
    if (r.trailingBytes > 0)
        std::cerr << "warning: the " << r.trailingBytes << " bytes after the last list of " << rdb.string()
                  << " are not part of the point list\n";
    // Reached only after a successful load, so a failed one leaves an existing CSV as it was.
    writeFileAtomic(csv, writePointCsv(db));
    return 0;
}

// A template because each point list has its own record type; the types share the number, station,
// tag and description fields used here.
template <class List>
void showPoints(const char* kind, const List& list)
{
    std::cout << kind << ": " << list.GetCount() << "\n";
    std::size_t shown = 0;
    for (const auto& p : list) {
        // Three elements are printed and the fourth is replaced by the dots, so a list of exactly
        // three ends without them. Empty elements count towards the three.
        if (shown++ == 3) {
            std::cout << "  ...\n";
            break;
        }
        if (!p) {
            std::cout << "  (empty element)\n";
            continue;
        }
        std::cout << "  point " << p->m_pointNumber << "  station " << p->m_station << "  " << p->m_tag << "  "
                  << p->m_description;
        // Decided at compile time for each record type, so types without a unit field still
        // compile and print no brackets.
        if constexpr (requires { p->m_unit; })
            std::cout << "  [" << p->m_unit << "]";
        std::cout << "\n";
    }
}

int show(const std::filesystem::path& folder)
{
    PointDatabase db;
    LoadResult r = LoadPointDatabase(db, folder);
    if (!r.ok()) {
        std::cerr << r.message << "\n";
        return 1;
    }
    std::cout << "point database " << r.file.string() << "\n";
    std::cout << "network address: " << db.networkAddress << "\n";
    // The header's count and the list's length are printed together, so a difference between them
    // can be seen.
    std::cout << "process stations (header count " << db.stationCount() << "): " << db.listNodeProp.GetCount()
              << "\n";
    // Empty elements are skipped without a line, although the count above includes them.
    for (const auto& n : db.listNodeProp)
        if (n)
            std::cout << "  station " << n->m_station << "  address " << n->m_address << "\n";
    std::cout << "engineering and operator stations: " << db.listOSNodeProp.GetCount() << "\n";
    for (const auto& n : db.listOSNodeProp)
        if (n)
            std::cout << "  " << (n->m_stationKind == 0 ? "engineering" : "operator") << " station " << n->m_number
                      << "  address " << n->m_address << "\n";
    std::cout << "cards: " << db.listCardProp.GetCount() << "\n";
    for (const auto& c : db.listCardProp)
        if (c)
            std::cout << "  station " << c->m_station << "  card " << c->m_cardNumber << "  kind " << c->m_cardKind
                      << "\n";
    showPoints("CDataAI", db.listDataAI);
    showPoints("CDataRT", db.listDataRT);
    showPoints("CDataTC", db.listDataTC);
    showPoints("CDataAO", db.listDataAO);
    showPoints("CDataDI", db.listDataDI);
    showPoints("CDataDO", db.listDataDO);
    showPoints("CDataAM", db.listDataAM);
    showPoints("CDataDM", db.listDataDM);
    showPoints("CDataTM", db.listDataTM);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        // Without arguments the command is empty, matches nothing and ends in the usage text.
        std::string cmd = argc > 1 ? argv[1] : "";
        if (cmd == "build" && argc == 4)
            return build(argv[2], argv[3]);
        if (cmd == "dump" && argc == 4)
            return dump(argv[2], argv[3]);
        // A folder is optional here: "show" alone uses the program folder, while a second argument
        // after it falls through to the usage text.
        if (cmd == "show" && argc <= 3)
            return show(argc == 3 ? std::filesystem::path(argv[2]) : programFolder());
        return usage();
    } catch (const std::exception& e) {
        std::cerr << "pointdb_builder: " << e.what() << "\n";
        return 1;
    }
}
