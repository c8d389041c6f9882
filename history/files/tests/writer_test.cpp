// The writer: new files and folders, tail repair on opening (a torn tail cut, damage kept), and
// units kept while their file cannot be written.
#include "history/files/alarm_file.h"
#include "history/files/history_writer.h"
#include "history/files/normal_file.h"
#include "history/files/statistics_file.h"
#include "history/testing/history_builders.h"
#include "platform/file/file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>

namespace ht = dcs::history::testing;
using namespace dcs;
using namespace dcs::history;
using ht::localTime;

namespace {

// The system's calls, with writes that fail on demand: at once, or after half the bytes.
class FlakyFileOps : public FileOps {
public:
    enum class Mode { Works, Fails, FailsHalfway };
    Mode mode = Mode::Works;
    int error = ENOSPC;

    int open(const char* path, int flags, unsigned m) override { return systemFileOps().open(path, flags, m); }
    int close(int fd) override { return systemFileOps().close(fd); }
    long write(int fd, const void* data, std::size_t n) override
    {
        if (mode == Mode::Fails || (mode == Mode::FailsHalfway && n < 2)) {
            errno = error;
            return -1;
        }
        if (mode == Mode::FailsHalfway)
            return systemFileOps().write(fd, data, n / 2);
        return systemFileOps().write(fd, data, n);
    }
    int fdatasync(int fd) override { return systemFileOps().fdatasync(fd); }
    int fsync(int fd) override { return systemFileOps().fsync(fd); }
    int ftruncate(int fd, std::uint64_t length) override { return systemFileOps().ftruncate(fd, length); }
    int mkdir(const char* path, unsigned m) override { return systemFileOps().mkdir(path, m); }
    int unlink(const char* path) override { return systemFileOps().unlink(path); }
    int size(int fd, std::uint64_t& bytes) override { return systemFileOps().size(fd, bytes); }
};

Bytes tick(std::int32_t time, float value)
{
    Bytes b;
    beginNormalBlock(b, time);
    addAnalogNormalRecord(b, HistoryPointKind::AI, 1, value);
    endNormalBlock(b);
    return b;
}

Bytes alarmEvent(std::int32_t time, float value)
{
    Bytes b;
    addAlarmEvent(b, AlarmEvent{LivePointKind::AI, 7, time, kStatusInAlarm, value, 0});
    return b;
}

Bytes hourBlock(std::int32_t time, float value)
{
    Bytes b;
    const StatisticsRecord records[] = {{HistoryPointKind::AI, 3, value, 0}};
    addStatisticsBlock(b, time, records);
    return b;
}

Bytes joined(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The longest units of a service with one analog normal definition, two points whose alarms are
// written and one hour definition: a normal file's first write (creation block and tick block),
// two events, one hour block.
HistoryWriterOptions oneDefinitionEach()
{
    HistoryWriterOptions o;
    o.longestUnits[static_cast<std::size_t>(HistoryFileFamily::NormalAnalog)] = 2 * 14;
    o.longestUnits[static_cast<std::size_t>(HistoryFileFamily::Alarm)] = 2 * 20;
    o.longestUnits[static_cast<std::size_t>(HistoryFileFamily::Hour)] = 42;
    return o;
}

// The values of the blocks of an analog normal file, and how its walk ended.
std::pair<std::vector<float>, WalkEnd> values(const std::filesystem::path& file)
{
    const HistorySource s = HistorySource::openFile(file);
    NormalFileWalker w(s, NormalFileKind::Analog);
    std::vector<float> v;
    NormalBlock b;
    while (w.next(b))
        v.push_back(b.record(0).value);
    return {v, w.result().end};
}

} // namespace

class HistoryWriter : public ::testing::Test {
protected:
    ht::ScopedTimeZone tz{"CST-8"};
    ht::TemporaryFolder home{"history_writer"};
    HistoryFolders folders{home.path()};
    std::ostringstream logged;
    StreamLog log{&logged};
    const std::int32_t t = localTime(2024, 3, 5, 10, 0, 0);
};

TEST_F(HistoryWriter, NewFilesInNewFolders)
{
    HistoryFileWriter writer(folders, {}, log);
    // No "HisData" yet: the folders are made; the file takes its name from the local time.
    EXPECT_TRUE(writer.StartsNewFile(HistoryFileFamily::NormalAnalog, t));
    EXPECT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t, tick(t, 1)), AppendOutcome::Recorded);
    const auto file = home.path() / "HisData" / "Normal" / "A24030510.rec";
    EXPECT_EQ(readFile(file), tick(t, 1));
    EXPECT_FALSE(writer.StartsNewFile(HistoryFileFamily::NormalAnalog, t + 1));
    EXPECT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t + 1, tick(t + 1, 2)), AppendOutcome::Recorded);
    // The next hour starts a new file.
    EXPECT_TRUE(writer.StartsNewFile(HistoryFileFamily::NormalAnalog, t + 3600));
    EXPECT_EQ(values(file).first, (std::vector<float>{1, 2}));

    // Folders found without regard to case, as they may have come from another system.
    ht::TemporaryFolder other("history_writer_case");
    std::filesystem::create_directories(other.path() / "HISDATA" / "hour");
    HistoryFileWriter second(HistoryFolders(other.path()), {}, log);
    Bytes block;
    addStatisticsBlock(block, t, {});
    EXPECT_EQ(second.Append(HistoryFileFamily::Hour, t, block), AppendOutcome::Recorded);
    EXPECT_TRUE(std::filesystem::exists(other.path() / "HISDATA" / "hour" / "h2403.rec"));
    EXPECT_EQ(logged.str(), "");
}

TEST_F(HistoryWriter, TornTailCutOnOpening)
{
    const auto file = folders.file(HistoryFileFamily::NormalAnalog, t);
    Bytes bytes = tick(t, 1);
    const std::size_t good = bytes.size();
    const Bytes torn = tick(t + 1, 2);
    bytes.insert(bytes.end(), torn.begin(), torn.end() - 3);
    ht::writeHistoryFile(folders, HistoryFileFamily::NormalAnalog, t, bytes);
    {
        HistoryFileWriter writer(folders, {}, log, oneDefinitionEach());
        EXPECT_FALSE(writer.StartsNewFile(HistoryFileFamily::NormalAnalog, t + 2));
        EXPECT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t + 2, tick(t + 2, 3)), AppendOutcome::Recorded);
    }
    EXPECT_EQ(values(file), std::pair(std::vector<float>{1, 3}, WalkEnd::Complete));
    // Logged once, with the file, the offset and the number of bytes.
    const std::string line = file.string() + ": " + std::to_string(torn.size() - 3) + " bytes behind offset " +
                             std::to_string(good);
    EXPECT_NE(logged.str().find(line), std::string::npos) << logged.str();
    EXPECT_EQ(logged.str().find('\n'), logged.str().size() - 1) << logged.str();

    // A file of nothing but a torn unit is new again.
    const auto next = folders.file(HistoryFileFamily::NormalAnalog, t + 3600);
    Bytes onlyTorn = tick(t + 3600, 1);
    onlyTorn.pop_back();
    ht::writeHistoryFile(folders, HistoryFileFamily::NormalAnalog, t + 3600, onlyTorn);
    HistoryFileWriter writer(folders, {}, log, oneDefinitionEach());
    EXPECT_TRUE(writer.StartsNewFile(HistoryFileFamily::NormalAnalog, t + 3600));
    EXPECT_EQ(std::filesystem::file_size(next), 0u);
}

TEST_F(HistoryWriter, DamageAnywhereIsSetAsideAndOnlyATornTailIsCut)
{
    const std::int32_t h = t + 3600; // the statistics blocks are stamped in the hour after
    const Bytes a1 = tick(t, 1), a2 = tick(t + 1, 2), a3 = tick(t + 2, 3);
    const Bytes e1 = alarmEvent(t, 1), e2 = alarmEvent(t + 1, 2), e3 = alarmEvent(t + 2, 3);
    const Bytes b1 = hourBlock(h, 1), b2 = hourBlock(h + 3600, 2), b3 = hourBlock(h + 7200, 3);
    auto changed = [](Bytes b, std::size_t at, std::initializer_list<std::uint8_t> bytes) {
        for (const std::uint8_t v : bytes)
            b.at(at++) = v;
        return b;
    };
    struct Case {
        const char* name;
        HistoryFileFamily family;
        Bytes file;
        std::size_t keptBytes; // the whole units before the damage or the torn tail
        bool setAside;         // else the tail is cut off
        const char* logged;
    };
    const Case cases[] = {
        {"torn tail", HistoryFileFamily::NormalAnalog, joined({a1, a2, Bytes(a3.begin(), a3.end() - 3)}),
         a1.size() + a2.size(), false, "11 bytes behind offset 28 that begin no complete unit"},
        {"zeros a power loss left behind the last unit", HistoryFileFamily::Alarm, joined({e1, e2, Bytes(30, 0)}), 40,
         false, "30 bytes behind offset 40"},
        {"changed byte at offset 4 (the first record's kind)", HistoryFileFamily::NormalAnalog,
         changed(joined({a1, a2, a3}), 4, {0x13}), 0, true, "the 42 bytes from offset 0 on are no unit"},
        {"damaged middle unit", HistoryFileFamily::NormalAnalog, changed(joined({a1, a2, a3}), 14 + 4, {0x09}), 14,
         true, "the 28 bytes from offset 14 on are no unit"},
        {"changed word at offset 0 of an alarm file", HistoryFileFamily::Alarm,
         changed(joined({e1, e2, e3}), 0, {0x35, 0x12}), 0, true, "the 60 bytes from offset 0 on are no unit"},
        {"damaged count of a middle hour block", HistoryFileFamily::Hour,
         changed(joined({b1, b2, b3}), 42 + 4, {0xFF, 0xFF, 0xFF, 0x0F}), 42, true,
         "the 84 bytes from offset 42 on are no unit"},
        {"damaged count of the last hour block", HistoryFileFamily::Hour,
         changed(joined({b1, b2}), 42 + 4, {0xFF, 0xFF, 0x00, 0x00}), 42, true,
         "the 42 bytes from offset 42 on are no unit"},
        {"zeros in the middle, longer than a unit", HistoryFileFamily::Alarm, joined({e1, Bytes(512, 0), e2}), 20,
         true, "the 532 bytes from offset 20 on are no unit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ht::TemporaryFolder folder("history_writer_damage");
        const HistoryFolders here(folder.path());
        const std::int32_t at = c.family == HistoryFileFamily::Hour ? h + 10800 : t + 3;
        const Bytes next = c.family == HistoryFileFamily::NormalAnalog ? tick(at, 9)
                           : c.family == HistoryFileFamily::Alarm  ? alarmEvent(at, 9)
                                                                   : hourBlock(at, 9);
        const auto file = ht::writeHistoryFile(here, c.family, at, c.file);
        std::ostringstream text;
        StreamLog caseLog(&text);
        {
            HistoryFileWriter writer(here, {}, caseLog, oneDefinitionEach());
            ASSERT_EQ(writer.Append(c.family, at, next), AppendOutcome::Recorded);
        }
        // The file of the name: the whole units before, then the new one, read to its end.
        const Bytes expected = joined({Bytes(c.file.begin(), c.file.begin() + static_cast<std::ptrdiff_t>(c.keptBytes)), next});
        EXPECT_EQ(readFile(file), expected);
        auto aside = file;
        aside += ".damaged-1";
        if (c.setAside) {
            // Every byte that was there is kept under the new name; both names are logged.
            EXPECT_EQ(readFile(aside), c.file);
            EXPECT_NE(text.str().find(file.string() + ": " + c.logged), std::string::npos) << text.str();
            EXPECT_NE(text.str().find("set aside as " + aside.string() + " and " + file.string()), std::string::npos)
                << text.str();
            EXPECT_EQ(text.str().find("cut off"), std::string::npos) << text.str();
        } else {
            EXPECT_FALSE(std::filesystem::exists(aside));
            EXPECT_NE(text.str().find(file.string() + ": " + c.logged), std::string::npos) << text.str();
        }
    }
}

TEST_F(HistoryWriter, ASecondDamagedFileTakesTheNextFreeName)
{
    const auto file = ht::writeHistoryFile(folders, HistoryFileFamily::NormalAnalog, t, Bytes{1, 2, 3, 4, 5, 6, 7});
    auto first = file;
    first += ".damaged-1";
    writeFileAtomic(first, Bytes{9});
    {
        HistoryFileWriter writer(folders, {}, log, oneDefinitionEach());
        ASSERT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t, tick(t, 1)), AppendOutcome::Recorded);
    }
    auto second = file;
    second += ".damaged-2";
    EXPECT_EQ(readFile(first), Bytes{9});
    EXPECT_EQ(readFile(second), (Bytes{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(readFile(file), tick(t, 1));
}

TEST_F(HistoryWriter, ADamagedFileWhoseCopyCannotBeWrittenStaysUnderItsName)
{
    FlakyFileOps ops;
    HistoryWriterOptions options = oneDefinitionEach();
    options.ops = &ops;
    Bytes damaged = joined({tick(t, 1), tick(t + 1, 2)});
    damaged[14 + 4] = 0x09;
    const auto file = ht::writeHistoryFile(folders, HistoryFileFamily::NormalAnalog, t, damaged);
    auto aside = file;
    aside += ".damaged-1";
    HistoryFileWriter writer(folders, {}, log, options);
    // The disk is full: the whole units cannot be copied, so the file goes back to its name and the
    // unit waits.
    ops.mode = FlakyFileOps::Mode::Fails;
    EXPECT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t + 2, tick(t + 2, 3)), AppendOutcome::Queued);
    EXPECT_EQ(readFile(file), damaged);
    EXPECT_FALSE(std::filesystem::exists(aside));
    // Room again: set aside, begun again, and the unit written.
    ops.mode = FlakyFileOps::Mode::Works;
    EXPECT_TRUE(writer.RetryQueued());
    EXPECT_EQ(readFile(aside), damaged);
    EXPECT_EQ(readFile(file), joined({tick(t, 1), tick(t + 2, 3)}));
}

TEST_F(HistoryWriter, RecallFileOfUnknownGroupLeftAsItIs)
{
    using ht::RecallGroupRow;
    const auto defs = ht::DefinitionsBuilder()
                          .recall(RecallGroupRow{1, "", {}, {{"AI01", HistoryPointKind::AI, 1, 1, 1}}})
                          .build();
    Bytes bytes = ht::recallFileBytes(defs, std::vector<ht::RecallRecordRow>{{1, t, {{1, 2}}}});
    const Bytes strange = {0x09, 0, 0, 0, 0x01, 0x02, 0x03, 0x04, 0xAA};
    bytes.insert(bytes.end(), strange.begin(), strange.end());
    const auto file = ht::writeHistoryFile(folders, HistoryFileFamily::Recall, t, bytes);
    HistoryFileWriter writer(folders, RecallLayouts(defs), log);
    Bytes record = ht::recallFileBytes(defs, std::vector<ht::RecallRecordRow>{{1, t + 5, {{3, 4}}}});
    EXPECT_EQ(writer.Append(HistoryFileFamily::Recall, t + 10, record), AppendOutcome::Recorded);
    bytes.insert(bytes.end(), record.begin(), record.end());
    EXPECT_EQ(readFile(file), bytes);
    EXPECT_NE(logged.str().find(file.string() + ": the record at offset 16 belongs to no recall group"),
              std::string::npos)
        << logged.str();
}

TEST_F(HistoryWriter, FailedUnitsKeptAndWrittenInOrder)
{
    FlakyFileOps ops;
    HistoryFileWriter writer(folders, {}, log, HistoryWriterOptions{0, &ops});
    const auto file = folders.file(HistoryFileFamily::NormalAnalog, t);
    ASSERT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t, tick(t, 1)), AppendOutcome::Recorded);

    // Half a unit reaches the file, then the disk is full: the half is cut off, the unit kept.
    ops.mode = FlakyFileOps::Mode::FailsHalfway;
    EXPECT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t + 1, tick(t + 1, 2)), AppendOutcome::Queued);
    EXPECT_EQ(values(file), std::pair(std::vector<float>{1}, WalkEnd::Complete));
    ops.mode = FlakyFileOps::Mode::Fails;
    EXPECT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t + 2, tick(t + 2, 3)), AppendOutcome::Queued);
    // The hour changes while the disk is full: its unit waits behind the others and goes to its
    // own file; no creation block is asked for the file that a queued unit will start.
    EXPECT_TRUE(writer.StartsNewFile(HistoryFileFamily::NormalAnalog, t + 3600));
    EXPECT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t + 3600, tick(t + 3600, 4)), AppendOutcome::Queued);
    EXPECT_FALSE(writer.StartsNewFile(HistoryFileFamily::NormalAnalog, t + 3601));
    EXPECT_EQ(writer.queuedUnits(), 3u);
    EXPECT_FALSE(writer.RetryQueued());

    // Room again: the kept units go first, each to its file, in order.
    ops.mode = FlakyFileOps::Mode::Works;
    EXPECT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t + 3601, tick(t + 3601, 5)), AppendOutcome::Recorded);
    EXPECT_EQ(writer.queuedUnits(), 0u);
    EXPECT_EQ(writer.queuedBytes(), 0u);
    EXPECT_EQ(values(file), std::pair(std::vector<float>{1, 2, 3}, WalkEnd::Complete));
    EXPECT_EQ(values(folders.file(HistoryFileFamily::NormalAnalog, t + 3600)),
              std::pair(std::vector<float>{4, 5}, WalkEnd::Complete));
    // One line when the file could not be written, one when it could again.
    EXPECT_NE(logged.str().find(file.string() + ": cannot be written (write: No space left on device)"),
              std::string::npos)
        << logged.str();
    EXPECT_NE(logged.str().find("written again"), std::string::npos);
}

TEST_F(HistoryWriter, BoundedQueueCountsWhatItDrops)
{
    FlakyFileOps ops;
    const std::size_t unit = tick(t, 0).size();
    {
        HistoryFileWriter writer(folders, {}, log, HistoryWriterOptions{2 * unit, &ops});
        ops.mode = FlakyFileOps::Mode::Fails;
        ops.error = EIO;
        EXPECT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t, tick(t, 1)), AppendOutcome::Queued);
        EXPECT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t + 1, tick(t + 1, 2)), AppendOutcome::Queued);
        EXPECT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t + 2, tick(t + 2, 3)), AppendOutcome::Dropped);
        EXPECT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t + 3, tick(t + 3, 4)), AppendOutcome::Dropped);
        EXPECT_EQ(writer.droppedUnits(), 2u);
        ops.mode = FlakyFileOps::Mode::Works;
        EXPECT_TRUE(writer.RetryQueued());
        EXPECT_NE(logged.str().find("2 history units (" + std::to_string(2 * unit) + " bytes)"), std::string::npos)
            << logged.str();
        // Units left in the queue when the writer ends are logged too.
        ops.mode = FlakyFileOps::Mode::Fails;
        EXPECT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t + 4, tick(t + 4, 5)), AppendOutcome::Queued);
    }
    EXPECT_EQ(values(folders.file(HistoryFileFamily::NormalAnalog, t)).first, (std::vector<float>{1, 2}));
    EXPECT_NE(logged.str().find("1 history units for"), std::string::npos) << logged.str();
}
