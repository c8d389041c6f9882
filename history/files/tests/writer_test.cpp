// The writer: new files and folders, files whose end is no whole unit set aside on opening (every
// byte kept, the name whole at every step), and units kept while their file cannot be written.
#include "history/files/alarm_file.h"
#include "history/files/history_writer.h"
#include "history/files/normal_file.h"
#include "history/files/statistics_file.h"
#include "history/testing/history_builders.h"
#include "platform/file/file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sstream>

namespace ht = dcs::history::testing;
using namespace dcs;
using namespace dcs::history;
using ht::localTime;

namespace {

// The system's calls, with writes that fail on demand (at once, or after half the bytes), and a
// look at the files before each write.
class FlakyFileOps : public FileOps {
public:
    enum class Mode { Works, Fails, FailsHalfway };
    Mode mode = Mode::Works;
    int error = ENOSPC;
    std::function<void()> beforeWrite;

    int open(const char* path, int flags, unsigned m) override { return systemFileOps().open(path, flags, m); }
    int close(int fd) override { return systemFileOps().close(fd); }
    long write(int fd, const void* data, std::size_t n) override
    {
        if (beforeWrite)
            beforeWrite();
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
    int link(const char* from, const char* to) override { return systemFileOps().link(from, to); }
    int rename(const char* from, const char* to) override { return systemFileOps().rename(from, to); }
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

Bytes emptyTick(std::int32_t time)
{
    Bytes b;
    beginNormalBlock(b, time);
    endNormalBlock(b);
    return b;
}

Bytes digitalEvent(std::int32_t time)
{
    Bytes b;
    addAlarmEvent(b, AlarmEvent{LivePointKind::DI, 8, time, kStatusInAlarm, 0, 1});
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
    EXPECT_TRUE(writer.MayStartNewFile(HistoryFileFamily::NormalAnalog, t));
    EXPECT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t, tick(t, 1)), AppendOutcome::Recorded);
    const auto file = home.path() / "HisData" / "Normal" / "A24030510.rec";
    EXPECT_EQ(readFile(file), tick(t, 1));
    EXPECT_FALSE(writer.MayStartNewFile(HistoryFileFamily::NormalAnalog, t + 1));
    EXPECT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t + 1, tick(t + 1, 2)), AppendOutcome::Recorded);
    // The next hour starts a new file.
    EXPECT_TRUE(writer.MayStartNewFile(HistoryFileFamily::NormalAnalog, t + 3600));
    EXPECT_EQ(ht::analogNormalValues(file).first, (std::vector<float>{1, 2}));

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

TEST_F(HistoryWriter, AFileOfNothingButATornUnitIsNewAgain)
{
    const auto file = folders.file(HistoryFileFamily::NormalAnalog, t);
    Bytes torn = tick(t, 1);
    torn.pop_back();
    ht::writeHistoryFile(folders, HistoryFileFamily::NormalAnalog, t, torn);
    HistoryFileWriter writer(folders, {}, log);
    EXPECT_TRUE(writer.MayStartNewFile(HistoryFileFamily::NormalAnalog, t));
    EXPECT_TRUE(writer.FinishQueued());
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    auto aside = file;
    aside += ".damaged-1";
    EXPECT_EQ(readFile(aside), torn);
    // One line, with the file, the offset, the number of bytes and both names.
    EXPECT_EQ(logged.str(), file.string() + ": the 13 bytes from offset 0 on are not a whole unit (one cut short by "
                                            "a crash or a power loss, or damaged); it is set aside as " +
                                aside.string() + " and " + file.string() +
                                " begins again with the 0 bytes of whole units before them\n");
}

TEST_F(HistoryWriter, WhatIsNoWholeUnitIsSetAsideWithEveryByte)
{
    const std::int32_t h = t + 3600; // the statistics blocks are stamped in the hour after
    const Bytes a1 = tick(t, 1), a2 = tick(t + 1, 2), a3 = tick(t + 2, 3);
    const Bytes e1 = alarmEvent(t, 1), e2 = alarmEvent(t + 1, 2), e3 = alarmEvent(t + 2, 3);
    const Bytes b1 = hourBlock(h, 1), b2 = hourBlock(h + 3600, 2), b3 = hourBlock(h + 7200, 3);
    const Bytes n3 = emptyTick(t + 2), n4 = emptyTick(t + 3), d3 = digitalEvent(t + 2);
    // Recall group 1 keeps 1 + 1 samples (16-byte records), group 2 5 + 5 (48 bytes).
    using ht::RecallGroupRow;
    const auto defs = ht::DefinitionsBuilder()
                          .recall(RecallGroupRow{1, "", {}, {{"AI01", HistoryPointKind::AI, 1, 1, 1}}})
                          .recall(RecallGroupRow{2, "", {}, {{"AI02", HistoryPointKind::AI, 1, 5, 5}}})
                          .build();
    auto recall = [&](std::int32_t time, float value) {
        return ht::recallFileBytes(defs, std::vector<ht::RecallRecordRow>{{1, time, {{value, value}}}});
    };
    const Bytes r1 = recall(t, 1), r2 = recall(t + 1, 2);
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
        const char* logged;
    };
    const Case cases[] = {
        {"torn tail", HistoryFileFamily::NormalAnalog, joined({a1, a2, Bytes(a3.begin(), a3.end() - 3)}),
         a1.size() + a2.size(), "the 11 bytes from offset 28 on are not a whole unit"},
        {"zeros a power loss left behind the last unit", HistoryFileFamily::Alarm, joined({e1, e2, Bytes(30, 0)}), 40, "the 30 bytes from offset 40 on are no unit"},
        {"changed byte at offset 4 (the first record's kind)", HistoryFileFamily::NormalAnalog,
         changed(joined({a1, a2, a3}), 4, {0x13}), 0, "the 42 bytes from offset 0 on are no unit"},
        {"damaged middle unit", HistoryFileFamily::NormalAnalog, changed(joined({a1, a2, a3}), 14 + 4, {0x09}), 14, "the 28 bytes from offset 14 on are no unit"},
        {"changed word at offset 0 of an alarm file", HistoryFileFamily::Alarm,
         changed(joined({e1, e2, e3}), 0, {0x35, 0x12}), 0, "the 60 bytes from offset 0 on are no unit"},
        {"damaged count of a middle hour block", HistoryFileFamily::Hour,
         changed(joined({b1, b2, b3}), 42 + 4, {0xFF, 0xFF, 0xFF, 0x0F}), 42,
         "the 84 bytes from offset 42 on are not a whole unit"},
        {"damaged count of the last hour block", HistoryFileFamily::Hour,
         changed(joined({b1, b2}), 42 + 4, {0xFF, 0xFF, 0x00, 0x00}), 42,
         "the 42 bytes from offset 42 on are not a whole unit"},
        {"zeros in the middle, longer than a unit", HistoryFileFamily::Alarm, joined({e1, Bytes(512, 0), e2}), 20, "the 532 bytes from offset 20 on are no unit"},
        {"end mark of the second-to-last block damaged", HistoryFileFamily::NormalAnalog,
         changed(joined({a1, a2, n3, n4}), 28 + 4, {0, 0}), 28, "the 12 bytes from offset 28 on are not"},
        {"end mark of the last block damaged", HistoryFileFamily::NormalAnalog, changed(joined({a1, a2, n3}), 28 + 4, {0, 0}),
         28, "the 6 bytes from offset 28 on are not"},
        {"the last alarm event's kind changed from DI to AI", HistoryFileFamily::Alarm,
         changed(joined({e1, e2, d3}), 40, {0}), 40, "the 17 bytes from offset 40 on are not"},
        {"the last recall record's group changed to a longer one", HistoryFileFamily::Recall,
         changed(joined({r1, r2}), 16, {2}), 16, "the 16 bytes from offset 16 on are not"},
        // Whole units that no reader passes: readers stop at a block stamped later than the moment
        // they look for, and at a recall record they cannot measure.
        {"a middle block stamped a year after its file's hour (one byte)", HistoryFileFamily::NormalAnalog,
         changed(joined({a1, a2, a3}), 14 + 3, {static_cast<std::uint8_t>(a2[3] + 2)}), 14,
         "the 28 bytes from offset 14 on are no unit of the file"},
        {"a block stamped a hundred years before its file's hour (the same name), then one of last year",
         HistoryFileFamily::NormalAnalog,
         joined({a1, tick(localTime(1924, 3, 5, 10, 0, 1), 2), tick(localTime(2023, 3, 5, 10, 0, 2), 3)}), 14,
         "the 28 bytes from offset 14 on are no unit of the file"},
        {"an hour block stamped in another month (one byte)", HistoryFileFamily::Hour,
         changed(joined({b1, b2, b3}), 42 + 2, {static_cast<std::uint8_t>(b2[2] + 0x40)}), 42,
         "the 84 bytes from offset 42 on are no unit of the file"},
        {"a recall record of a group the definitions do not hold", HistoryFileFamily::Recall,
         changed(joined({r1, r2}), 16, {9}), 16, "the 16 bytes from offset 16 on are no record"},
        {"a recall record's trigger time out of the file's days (one byte)", HistoryFileFamily::Recall,
         changed(joined({r1, r2}), 16 + 7, {static_cast<std::uint8_t>(r2[7] + 1)}), 16,
         "the 16 bytes from offset 16 on are no record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ht::TemporaryFolder folder("history_writer_damage");
        const HistoryFolders here(folder.path());
        const std::int32_t at = c.family == HistoryFileFamily::Hour ? h + 10800 : t + 3;
        const Bytes next = c.family == HistoryFileFamily::NormalAnalog ? tick(at, 9)
                           : c.family == HistoryFileFamily::Alarm  ? alarmEvent(at, 9)
                           : c.family == HistoryFileFamily::Recall ? recall(at, 9)
                                                                   : hourBlock(at, 9);
        const auto file = ht::writeHistoryFile(here, c.family, at, c.file);
        std::ostringstream text;
        StreamLog caseLog(&text);
        {
            // The unit waits for the set-aside, which runs beside the caller.
            HistoryFileWriter writer(here, RecallLayouts(defs), caseLog);
            ASSERT_EQ(writer.Append(c.family, at, next), AppendOutcome::Queued);
            ASSERT_TRUE(writer.FinishQueued());
        }
        // The file of the name: the whole units before, then the new one, read to its end.
        const Bytes expected = joined({Bytes(c.file.begin(), c.file.begin() + static_cast<std::ptrdiff_t>(c.keptBytes)), next});
        EXPECT_EQ(readFile(file), expected);
        const HistorySource source = HistorySource::openFile(file);
        EXPECT_EQ(walkHistoryFile(source, c.family, RecallLayouts(defs), at).end, WalkEnd::Complete);
        // Every byte that was there is kept under the new name; both names are logged.
        auto aside = file;
        aside += ".damaged-1";
        EXPECT_EQ(readFile(aside), c.file);
        EXPECT_NE(text.str().find(file.string() + ": " + c.logged), std::string::npos) << text.str();
        EXPECT_NE(text.str().find("set aside as " + aside.string() + " and " + file.string()), std::string::npos)
            << text.str();
        EXPECT_EQ(text.str().find("cut off"), std::string::npos) << text.str();
    }
}

TEST_F(HistoryWriter, ASecondDamagedFileTakesTheNextFreeName)
{
    const auto file = ht::writeHistoryFile(folders, HistoryFileFamily::NormalAnalog, t, Bytes{1, 2, 3, 4, 5, 6, 7});
    auto first = file;
    first += ".damaged-1";
    writeFileAtomic(first, Bytes{9});
    {
        HistoryFileWriter writer(folders, {}, log);
        writer.Append(HistoryFileFamily::NormalAnalog, t, tick(t, 1));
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
    HistoryWriterOptions options;
    options.ops = &ops;
    Bytes damaged = joined({tick(t, 1), tick(t + 1, 2)});
    damaged[14 + 4] = 0x09;
    const auto file = ht::writeHistoryFile(folders, HistoryFileFamily::NormalAnalog, t, damaged);
    auto aside = file;
    aside += ".damaged-1";
    HistoryFileWriter writer(folders, {}, log, options);
    // The disk is full: the whole units cannot be copied, so the file stays under its name as it is
    // and the unit waits.
    ops.mode = FlakyFileOps::Mode::Fails;
    EXPECT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t + 2, tick(t + 2, 3)), AppendOutcome::Queued);
    EXPECT_FALSE(writer.FinishQueued());
    EXPECT_EQ(readFile(file), damaged);
    EXPECT_FALSE(std::filesystem::exists(aside));
    EXPECT_FALSE(std::filesystem::exists(wholeUnitsCopyName(file)));
    EXPECT_NE(logged.str().find(file.string() + ": the 14 bytes from offset 14 on are no unit of the file (damaged); "
                                                "it could not be set aside (write: No space left on device)"),
              std::string::npos)
        << logged.str();
    EXPECT_EQ(logged.str().find("set aside as"), std::string::npos) << logged.str();
    // Room again: set aside, begun again, and the unit written.
    ops.mode = FlakyFileOps::Mode::Works;
    EXPECT_TRUE(writer.FinishQueued());
    EXPECT_EQ(readFile(aside), damaged);
    EXPECT_EQ(readFile(file), joined({tick(t, 1), tick(t + 2, 3)}));
}

TEST_F(HistoryWriter, AReaderWhileADamagedFileIsSetAsideFindsItsWholeUnits)
{
    Bytes damaged = joined({tick(t, 1), tick(t + 1, 2), tick(t + 2, 3)});
    damaged[28 + 4] = 0x09;
    const auto file = ht::writeHistoryFile(folders, HistoryFileFamily::NormalAnalog, t, damaged);
    // The reader looks before every write: those of the copy and that of the next unit.
    FlakyFileOps ops;
    std::vector<std::vector<float>> seen;
    ops.beforeWrite = [&] { seen.push_back(ht::analogNormalValues(file).first); };
    HistoryFileWriter writer(folders, {}, log, HistoryWriterOptions{0, &ops, {}});
    writer.Append(HistoryFileFamily::NormalAnalog, t + 3, tick(t + 3, 4));
    EXPECT_TRUE(writer.FinishQueued());
    ASSERT_FALSE(seen.empty());
    for (const auto& v : seen)
        EXPECT_EQ(v, (std::vector<float>{1, 2}));
    EXPECT_EQ(ht::analogNormalValues(file), std::pair(std::vector<float>{1, 2, 4}, WalkEnd::Complete));
}

TEST_F(HistoryWriter, TheNameHoldsTheDamagedFileOrTheCompleteCopyAtEveryStep)
{
    const Bytes whole = joined({tick(t, 1), tick(t + 1, 2)});
    Bytes damaged = joined({whole, tick(t + 2, 3)});
    damaged[whole.size() + 4] = 0x09;
    const Bytes next = tick(t + 3, 4);
    const auto file = ht::writeHistoryFile(folders, HistoryFileFamily::NormalAnalog, t, damaged);
    auto aside = file;
    aside += ".damaged-1";

    // A reader between the steps finds the damaged file, later the copy, and in both the whole
    // units; the set-aside is logged once it is done, after the last step.
    std::vector<SetAsideStep> seen;
    HistoryWriterOptions options;
    options.beforeSetAsideStep = [&](SetAsideStep step) {
        seen.push_back(step);
        const Bytes now = readFile(file);
        EXPECT_TRUE(now == damaged || now == whole) << "before step " << static_cast<int>(step);
        EXPECT_EQ(ht::analogNormalValues(file).first, (std::vector<float>{1, 2}))
            << "before step " << static_cast<int>(step);
        EXPECT_EQ(logged.str(), "") << "before step " << static_cast<int>(step);
        return FileFailure{};
    };
    {
        HistoryFileWriter writer(folders, {}, log, options);
        writer.Append(HistoryFileFamily::NormalAnalog, t + 3, next);
    }
    EXPECT_EQ(seen, std::vector<SetAsideStep>(std::begin(kSetAsideSteps), std::end(kSetAsideSteps)));
    EXPECT_EQ(readFile(file), joined({whole, next}));
    EXPECT_EQ(readFile(aside), damaged);
    EXPECT_EQ(logged.str(), file.string() + ": the 14 bytes from offset 28 on are no unit of the file (damaged); "
                                            "it is set aside as " +
                                aside.string() + " and " + file.string() +
                                " begins again with the 28 bytes of whole units before them\n");

    // A step that fails (as a crash there would stop it): the name keeps the damaged file, nothing
    // is left beside it, and the unit waits; the next try sets the file aside. The failure is
    // logged once, the set-aside in the end once more.
    for (const SetAsideStep failing : kSetAsideSteps) {
        SCOPED_TRACE("failing step " + std::to_string(static_cast<int>(failing)));
        ht::TemporaryFolder folder("history_writer_steps");
        const HistoryFolders here(folder.path());
        const auto f = ht::writeHistoryFile(here, HistoryFileFamily::NormalAnalog, t, damaged);
        auto a = f;
        a += ".damaged-1";
        bool fail = true;
        std::ostringstream text;
        StreamLog stepLog(&text);
        HistoryWriterOptions o;
        o.beforeSetAsideStep = [&](SetAsideStep step) {
            return fail && step == failing ? FileFailure{EIO, "injected"} : FileFailure{};
        };
        HistoryFileWriter writer(here, {}, stepLog, o);
        EXPECT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t + 3, next), AppendOutcome::Queued);
        const bool written = writer.FinishQueued();
        EXPECT_FALSE(std::filesystem::exists(wholeUnitsCopyName(f)));
        if (failing == SetAsideStep::SyncFolder) {
            // Both names are in place; only a power loss could take them back, and that is said.
            EXPECT_TRUE(written);
            EXPECT_EQ(readFile(f), joined({whole, next}));
            EXPECT_EQ(readFile(a), damaged);
            EXPECT_NE(text.str().find("may not survive a power loss (injected: Input/output error)"),
                      std::string::npos)
                << text.str();
            continue;
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(readFile(f), damaged);
        EXPECT_FALSE(std::filesystem::exists(a));
        // The failure is said, with the file, its damage and the error; no set-aside is.
        const std::string failed = f.string() + ": the 14 bytes from offset 28 on are no unit of the file (damaged); "
                                                "it could not be set aside (injected: Input/output error)";
        EXPECT_NE(text.str().find(failed), std::string::npos) << text.str();
        EXPECT_EQ(text.str().find("set aside as"), std::string::npos) << text.str();
        EXPECT_FALSE(writer.FinishQueued());
        fail = false;
        EXPECT_TRUE(writer.FinishQueued());
        EXPECT_EQ(readFile(f), joined({whole, next}));
        EXPECT_EQ(readFile(a), damaged);
        const std::string lines = text.str();
        EXPECT_NE(lines.find(failed), std::string::npos) << lines;
        EXPECT_EQ(lines.find(failed, lines.find(failed) + 1), std::string::npos) << lines;
        EXPECT_NE(lines.find(f.string() + ": set aside as " + a.string() + " after all"), std::string::npos) << lines;
    }
}

TEST_F(HistoryWriter, AFileTooLargeToWalkInTheCallersThreadIsWalkedBesideIt)
{
    // A file of more bytes than are walked in the caller's thread: its first unit waits for the
    // walk (and the set-aside of a damaged one), then goes behind the whole units.
    Bytes whole;
    for (std::int32_t b = 0; whole.size() <= HistoryFileWriter::kWalkInTickBytes; ++b) {
        beginNormalBlock(whole, t + b);
        for (int i = 0; i < 1000; ++i)
            addAnalogNormalRecord(whole, HistoryPointKind::AI, i, static_cast<float>(b));
        endNormalBlock(whole);
    }
    Bytes damaged = joined({whole, tick(t + 1000, 3)});
    damaged[whole.size() + 4] = 0x09;
    const Bytes next = tick(t + 1001, 4);
    for (const Bytes& bytes : {whole, damaged}) {
        SCOPED_TRACE(bytes.size() == whole.size() ? "whole" : "damaged at its end");
        ht::TemporaryFolder folder("history_writer_large");
        const HistoryFolders here(folder.path());
        const auto file = ht::writeHistoryFile(here, HistoryFileFamily::NormalAnalog, t, bytes);
        std::ostringstream text;
        StreamLog caseLog(&text);
        HistoryFileWriter writer(here, {}, caseLog);
        EXPECT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t + 1001, next), AppendOutcome::Queued);
        EXPECT_TRUE(writer.FinishQueued());
        EXPECT_EQ(readFile(file), joined({whole, next}));
        EXPECT_EQ(text.str().find("set aside") != std::string::npos, bytes.size() != whole.size()) << text.str();
    }
}

TEST_F(HistoryWriter, ARecallFileOfAnUnknownGroupIsSetAsideAndItsNextRecordFound)
{
    using ht::RecallGroupRow;
    const auto defs = ht::DefinitionsBuilder()
                          .recall(RecallGroupRow{1, "", {}, {{"AI01", HistoryPointKind::AI, 1, 1, 1}}})
                          .build();
    const Bytes first = ht::recallFileBytes(defs, std::vector<ht::RecallRecordRow>{{1, t, {{1, 2}}}});
    const Bytes strange = {0x09, 0, 0, 0, 0x01, 0x02, 0x03, 0x04, 0xAA};
    const Bytes bytes = joined({first, strange});
    const auto file = ht::writeHistoryFile(folders, HistoryFileFamily::Recall, t, bytes);
    const Bytes record = ht::recallFileBytes(defs, std::vector<ht::RecallRecordRow>{{1, t + 5, {{3, 4}}}});
    {
        HistoryFileWriter writer(folders, RecallLayouts(defs), log);
        writer.Append(HistoryFileFamily::Recall, t + 10, record);
    }
    // A reader as the recall request walks the file: both records, to the end.
    const RecallLayouts layouts(defs);
    const HistorySource source = HistorySource::openFile(file);
    const auto [earliest, latest] = recallTriggerWindow(t);
    RecallFileWalker walker(source, layouts, earliest, latest);
    std::vector<std::int32_t> times;
    RecallRecord r;
    while (walker.next(r))
        times.push_back(r.triggerTime);
    EXPECT_EQ(times, (std::vector<std::int32_t>{t, t + 5}));
    EXPECT_EQ(walker.result().end, WalkEnd::Complete);
    // Every byte of the file as it was stays under its set-aside name.
    auto aside = file;
    aside += ".damaged-1";
    EXPECT_EQ(readFile(aside), bytes);
    EXPECT_NE(logged.str().find(file.string() + ": the 9 bytes from offset 16 on are no record"), std::string::npos)
        << logged.str();
}

TEST_F(HistoryWriter, FailedUnitsKeptAndWrittenInOrder)
{
    FlakyFileOps ops;
    HistoryFileWriter writer(folders, {}, log, HistoryWriterOptions{0, &ops, {}});
    const auto file = folders.file(HistoryFileFamily::NormalAnalog, t);
    ASSERT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t, tick(t, 1)), AppendOutcome::Recorded);

    // Half a unit reaches the file, then the disk is full: the half is cut off, the unit kept.
    ops.mode = FlakyFileOps::Mode::FailsHalfway;
    EXPECT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t + 1, tick(t + 1, 2)), AppendOutcome::Queued);
    EXPECT_EQ(ht::analogNormalValues(file), std::pair(std::vector<float>{1}, WalkEnd::Complete));
    ops.mode = FlakyFileOps::Mode::Fails;
    EXPECT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t + 2, tick(t + 2, 3)), AppendOutcome::Queued);
    // The hour changes while the disk is full: its unit waits behind the others and goes to its
    // own file; no creation block is asked for the file that a queued unit will start.
    EXPECT_TRUE(writer.MayStartNewFile(HistoryFileFamily::NormalAnalog, t + 3600));
    EXPECT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t + 3600, tick(t + 3600, 4)), AppendOutcome::Queued);
    EXPECT_FALSE(writer.MayStartNewFile(HistoryFileFamily::NormalAnalog, t + 3601));
    EXPECT_EQ(writer.queuedUnits(), 3u);
    EXPECT_FALSE(writer.RetryQueued());

    // Room again: the kept units go first, each to its file, in order.
    ops.mode = FlakyFileOps::Mode::Works;
    EXPECT_EQ(writer.Append(HistoryFileFamily::NormalAnalog, t + 3601, tick(t + 3601, 5)), AppendOutcome::Recorded);
    EXPECT_EQ(writer.queuedUnits(), 0u);
    EXPECT_EQ(writer.queuedBytes(), 0u);
    EXPECT_EQ(ht::analogNormalValues(file), std::pair(std::vector<float>{1, 2, 3}, WalkEnd::Complete));
    EXPECT_EQ(ht::analogNormalValues(folders.file(HistoryFileFamily::NormalAnalog, t + 3600)),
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
    ops.error = EIO;
    const std::size_t unit = tick(t, 0).size();
    // The bound: room for two waiting units of the file, not for three.
    std::size_t oneWaiting = 0;
    {
        std::ostringstream ignored;
        StreamLog quiet(&ignored);
        ops.mode = FlakyFileOps::Mode::Fails;
        HistoryFileWriter writer(folders, {}, quiet, HistoryWriterOptions{0, &ops, {}});
        writer.Append(HistoryFileFamily::NormalAnalog, t, tick(t, 0));
        oneWaiting = writer.queuedBytes();
    }
    EXPECT_GT(oneWaiting, unit);
    {
        HistoryFileWriter writer(folders, {}, log, HistoryWriterOptions{2 * oneWaiting + oneWaiting / 2, &ops, {}});
        ops.mode = FlakyFileOps::Mode::Fails;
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
    EXPECT_EQ(ht::analogNormalValues(folders.file(HistoryFileFamily::NormalAnalog, t)).first,
              (std::vector<float>{1, 2}));
    EXPECT_NE(logged.str().find("1 history units for"), std::string::npos) << logged.str();
}

TEST_F(HistoryWriter, WaitingUnitsAreBoundedInNumberAsWellAsInBytes)
{
    {
        // The month's alarm file cannot be made (a file stands where its folder belongs): the
        // empty unit that makes the file waits once, not once a tick; the events that come
        // meanwhile wait behind it.
        const auto folder = folders.folder(HistoryFileFamily::Alarm);
        std::filesystem::create_directories(folder.parent_path());
        writeFileAtomic(folder, Bytes{1});
        HistoryFileWriter writer(folders, {}, log);
        for (int n = 0; n < 100; ++n)
            EXPECT_EQ(writer.Append(HistoryFileFamily::Alarm, t + n, {}), AppendOutcome::Queued);
        EXPECT_EQ(writer.queuedUnits(), 1u);
        EXPECT_EQ(writer.Append(HistoryFileFamily::Alarm, t + 100, alarmEvent(t + 100, 1)), AppendOutcome::Queued);
        EXPECT_EQ(writer.Append(HistoryFileFamily::Alarm, t + 101, {}), AppendOutcome::Queued);
        EXPECT_EQ(writer.queuedUnits(), 2u);
        std::filesystem::remove(folder);
        EXPECT_TRUE(writer.RetryQueued());
        EXPECT_EQ(readFile(folders.file(HistoryFileFamily::Alarm, t)), alarmEvent(t + 100, 1));
    }
    {
        // Blocks of 6 bytes under a bound of 4 KiB: each waiting unit takes far more memory than
        // its bytes (its entry and its file's path), and counts so.
        FlakyFileOps ops;
        ops.mode = FlakyFileOps::Mode::Fails;
        HistoryFileWriter writer(folders, {}, log, HistoryWriterOptions{4096, &ops, {}});
        int waiting = 0;
        while (writer.Append(HistoryFileFamily::NormalDigital, t + waiting, emptyTick(t + waiting)) ==
               AppendOutcome::Queued)
            ++waiting;
        EXPECT_GT(waiting, 0);
        EXPECT_LE(waiting, 4096 / 64);
        EXPECT_LE(writer.queuedBytes(), 4096u);
        ops.mode = FlakyFileOps::Mode::Works;
        EXPECT_TRUE(writer.RetryQueued());
        EXPECT_EQ(writer.queuedBytes(), 0u);
    }
}
