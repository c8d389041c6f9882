// Test support of the history configuration editor: a prompter that answers from a script and
// records every box, and a project folder with a station database of known points.
#pragma once

#include "history/editor/parvek_doc.h"
#include "history/testing/history_builders.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace dcs::history::testing {

class ScriptedPrompter : public ParvekPrompter {
public:
    // Answers in order; when the script is empty, a plain message gets Ok and a question the
    // declining button (Cancel, or No without Cancel).
    Answer Ask(const Prompt& prompt) override;

    void script(std::initializer_list<Answer> answers) { m_answers.insert(m_answers.end(), answers); }
    const std::vector<Prompt>& asked() const { return m_asked; }
    std::vector<std::string> texts() const;
    void clear() { m_asked.clear(); }

private:
    std::deque<Answer> m_answers;
    std::vector<Prompt> m_asked;
};

// The points of the test project's station database, by name:
//   station 1: AI01 "1号给水泵出口压力", AI02, RT01, TC01, AO01, DI01 (SOE), DI02, DO01, AM01, DM01,
//              TM01, the SOE point TRIGGER_POINT_OF_THIRTY_FOUR_BYTES (34 bytes) and the DI point
//              "PUMP A RUN" (blanks in its name);
//   station 9: AI09, DI09 (SOE), DI19;
//   station 50 ("外部数据"): AM50, DM50.
PointDatabase parvekStationDatabase();

// A project folder for one test, with the station database written into it.
class ParvekProject {
public:
    explicit ParvekProject(const std::string& tag, bool withDatabase = true);

    const std::filesystem::path& folder() const { return m_folder.path(); }
    std::filesystem::path lockFile() const;
    // The lock file's int32, or nullopt when it is missing or short.
    std::optional<std::int32_t> lockValue() const;
    void writeLock(std::int32_t value) const;

    // A new document on the project (not opened yet).
    std::unique_ptr<CParvekDoc> document();
    // A document opened with OnNewDocument; fails the test when it does not open.
    std::unique_ptr<CParvekDoc> opened();

    ParvekApp app;
    ScriptedPrompter prompter;

private:
    TemporaryFolder m_folder;
};

} // namespace dcs::history::testing
