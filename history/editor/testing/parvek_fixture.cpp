// The scripted prompter and the test project of the history configuration editor.
#include "history/editor/testing/parvek_fixture.h"

#include "platform/bytes/bytes.h"
#include "platform/file/file.h"

#include <stdexcept>

namespace dcs::history::testing {

// Supplies the two things the editor's tests run on: a prompter that replaces the user and a
// temporary project with known points. Ask records each prompt before it answers, so a test can
// check boxes it did not script; scripted answers are used up from the front, and after that the
// buttons decide. ParvekProject writes the database in its constructor, so a test can still alter
// the files or the lock before it opens a document.
Answer ScriptedPrompter::Ask(const Prompt& prompt)
{
    m_asked.push_back(prompt);
    if (!m_answers.empty()) {
        const Answer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    switch (prompt.buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel: return Answer::Cancel;
    }
    return Answer::Cancel;
}

std::vector<std::string> ScriptedPrompter::texts() const
{
    std::vector<std::string> texts;
    for (const auto& p : m_asked)
        texts.push_back(p.message.text);
    return texts;
}

PointDatabase parvekStationDatabase()
{
    using K = StationListKind;
    // DUP01 stands under DO before RT, so a lookup that returns the RT point shows that kind order
    // counts, not the order of this table. TM01 is there to show that time points are not found.
    const std::vector<StationPoint> points = {
        {K::AI, 1, "AI01", "1号给水泵出口压力", 1},
        {K::AI, 2, "AI02", "2号给水泵出口压力", 1},
        {K::RT, 1, "RT01", "轴承温度", 1},
        {K::TC, 1, "TC01", "排烟温度", 1},
        {K::AO, 1, "AO01", "给水阀开度指令", 1},
        {K::DI, 1, "DI01", "1号给水泵运行", 1},
        {K::DI, 2, "DI02", "1号给水泵故障", 1},
        {K::DI, 3, "TRIGGER_POINT_OF_THIRTY_FOUR_BYTES", "长名触发点", 1},
        {K::DI, 4, "PUMP A RUN", "名中有空格", 1},
        {K::DO, 1, "DO01", "1号给水泵启动", 1},
        {K::AM, 1, "AM01", "负荷指令", 1},
        {K::DM, 1, "DM01", "自动方式", 1},
        {K::TM, 1, "TM01", "运行时间", 1},
        {K::AI, 9, "AI09", "9站模入", 9},
        {K::DI, 9, "DI09", "9站开入SOE", 9},
        {K::DI, 19, "DI19", "9站开入", 9},
        {K::AM, 50, "AM50", "外部数值", 50},
        {K::DM, 50, "DM50", "外部逻辑", 50},
        {K::DO, 2, "DUP01", "开出同名", 1},
        {K::RT, 2, "DUP01", "热电阻同名", 1},
    };
    PointDatabase db = stationDatabase(points);
    for (const std::int32_t station : {9, 50}) {
        auto node = std::make_shared<CNodeProp>();
        node->m_station = station;
        db.listNodeProp.AddTail(node);
    }
    // Sets the SOE word of each DI point both ways, so no value left by the builder can count as a
    // mark.
    for (const auto& di : db.listDataDI)
        di->m_word4 = (di->m_tag == "DI01" || di->m_tag == "DI09" || di->m_tag.starts_with("TRIGGER")) ? 1 : 0;
    // Card 3 and channel 5 differ from each other and from the point numbers, so a test notices
    // when fields are swapped.
    for (const auto& p : db.listDataAI)
        p->m_cardNumber = 3, p->m_word1 = 5;
    // Taken after the nodes are added, so that the stored count agrees with the list.
    db.recordCounts[0] = static_cast<std::int32_t>(db.listNodeProp.GetCount());
    return db;
}

ParvekProject::ParvekProject(const std::string& tag, bool withDatabase) : m_folder("parvek_" + tag)
{
    app.m_strWorkDir = m_folder.path();
    std::filesystem::create_directories(m_folder.path() / "Project");
    if (withDatabase)
        writeStationDatabase(m_folder.path(), parvekStationDatabase());
}

std::filesystem::path ParvekProject::lockFile() const { return folder() / "Project" / "Parvek.rd"; }

std::optional<std::int32_t> ParvekProject::lockValue() const
{
    std::error_code ec;
    // The error_code form reports a failed check as a missing file instead of throwing.
    if (!std::filesystem::exists(lockFile(), ec))
        return std::nullopt;
    const Bytes bytes = readFile(lockFile());
    if (bytes.size() < 4)
        return std::nullopt;
    return loadLE<std::int32_t>(bytes.data());
}

void ParvekProject::writeLock(std::int32_t value) const
{
    Bytes bytes(4);
    storeLE<std::int32_t>(bytes.data(), value);
    writeFileAtomic(lockFile(), bytes);
}

std::unique_ptr<CParvekDoc> ParvekProject::document() { return std::make_unique<CParvekDoc>(app, prompter); }

std::unique_ptr<CParvekDoc> ParvekProject::opened()
{
    auto doc = document();
    // The exception makes GoogleTest fail the running test, so callers may use the returned
    // document without a check.
    if (!doc->OnNewDocument())
        throw std::runtime_error("the test project did not open");
    return doc;
}

} // namespace dcs::history::testing
