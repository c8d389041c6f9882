/*
 * Runs the load steps of the controller in a fixed order and turns a failure into an exit status.
 * The settings come first because they hold the paths that every later step uses; the project
 * files are copied next, and the two loaders then read the copies. Two checks at the end write to
 * the log what was loaded without effect, and do not stop the start. runStartup wraps the sequence
 * for a process main.
 */
#include "controller/load/startup.h"

#include "controller/load/load_error.h"
#include "platform/log/log.h"
#include "controller/load/run_file_loader.h"
#include "controller/load/settings_reader.h"
#include "controller/load/station_database.h"
#include "controller/tables/controller_state.h"

#include <string>

namespace dcs::controller {

namespace {

// Block monitoring selects blocks by their page, 1..500: blocks on other pages are never sent.
void logUnmonitoredPages(BlockTables& blocks, Log& log)
{
    std::size_t outside = 0;
    std::int32_t firstId = 0, firstPage = 0;
    for (std::int32_t code = 0; code < kTypeCodeCount; ++code)
        for (std::int32_t i = 0; i < blocks.count(code); ++i) {
            const ParameterRecord p = blocks.parameter(code, i);
            if (PageMonitorCounts::validPage(p.page()))
                continue;
            // Only the first hit supplies the example for the message. First means lowest type
            // code, then lowest instance, which need not be the first block in the file.
            if (outside++ == 0)
                firstId = p.blockId(), firstPage = p.page();
        }
    if (outside > 0)
        log.message(std::to_string(outside) + (outside == 1 ? " block" : " blocks") + " on pages outside 1.." +
                    std::to_string(PageMonitorCounts::kPages) + " are never monitored (the first: block " +
                    std::to_string(firstId) + " on page " + std::to_string(firstPage) + ")");
}

// A negative block count loads nothing, like 0; but behind it may lie the blocks of a damaged
// file, so the load says so rather than pass for an empty station.
void logNegativeBlockCount(const BlockTables& blocks, const std::filesystem::path& runFile, Log& log)
{
    if (blocks.totalBlocks() >= 0)
        return;
    std::error_code ec;
    const auto size = std::filesystem::file_size(runFile, ec);
    // The count itself takes 4 bytes, so a file of 4016 bytes gives 4012. An unreadable size or
    // one below 4 gives 0, since the unsigned subtraction would wrap.
    const std::uintmax_t notRead = ec || size < 4 ? 0 : size - 4;
    log.message(runFile.string() + ": block count " + std::to_string(blocks.totalBlocks()) +
                " loads no block; " + std::to_string(notRead) + " bytes after it not read");
}

} // namespace

LoadedController startController(const std::filesystem::path& programFolder, std::string_view commandLine,
                                  Log& log, std::ostream& trace)
{
    LoadedController c;
    c.settings = makeSettings(programFolder, commandLine);
    createWorkingFolder(c.settings);
    readAddressFile(c.settings, log);
    copyProjectFiles(c.settings, log);
    c.points = loadStationDatabase(c.settings.databaseCopy, c.settings.workingFolder, trace);
    c.blocks = loadControlProgram(c.settings.runFileCopy, c.settings.workingFolder, trace);
    logNegativeBlockCount(c.blocks, c.settings.runFileCopy, log);
    logUnmonitoredPages(c.blocks, log);
    return c;
}

int runStartup(const std::filesystem::path& programFolder, std::string_view commandLine, Log& log,
               std::ostream& trace, LoadedController* loaded)
{
    // Only a LoadError becomes a status; other exceptions pass on to the caller.
    try {
        LoadedController c = startController(programFolder, commandLine, log, trace);
        // Assigned after the whole start has succeeded, so on a LoadError the caller's object
        // keeps what it held.
        if (loaded)
            *loaded = std::move(c);
        return 0;
    } catch (const LoadError& e) {
        log.message(e.what());
        return e.exitStatus();
    }
}

} // namespace dcs::controller
