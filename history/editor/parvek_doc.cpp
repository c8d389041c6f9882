// Opening, saving and closing the history definitions, and the checks of the editing commands.
#include "history/editor/parvek_doc.h"

#include "platform/bytes/bytes.h"
#include "platform/file/file.h"
#include "platform/log/log.h"
#include "platform/paths/paths.h"

#include <algorithm>
#include <system_error>

namespace dcs::history {

namespace {


// The ordering key of normal, hour and day records.
constexpr auto byKind = [](const auto& record) { return record.m_nType; };

} // namespace

// Keeps references to both arguments, so they must outlive the document. The default address
// stands until a definitions file is loaded over it; no lock is taken before OnNewDocument.
CParvekDoc::CParvekDoc(ParvekApp& app, ParvekPrompter& prompter) : m_app(app), m_prompter(prompter)
{
    m_defs.m_strHisStationIP = kDefaultAddress;
}

std::filesystem::path CParvekDoc::LockFilePath() const { return resolvePath(m_app.m_strWorkDir, "\\Project\\Parvek.rd"); }

std::filesystem::path CParvekDoc::DefinitionsPath() const { return historyDefinitionsPath(m_app.m_strWorkDir); }

std::filesystem::path CParvekDoc::StationDatabasePath() const
{
    return resolvePath(m_app.m_strWorkDir, "\\Project\\database\\RDB_E.rdb");
}

void CParvekDoc::Tell(std::string text, std::string caption, MessageKind icon, bool beep)
{
    m_prompter.Tell(std::move(text), std::move(caption), icon, beep);
}

// Stores the value little-endian, so 1 becomes the bytes 01 00 00 00. Exceptions become false
// here, which lets the closing paths call it without a handler of their own.
bool CParvekDoc::WriteLock(std::int32_t value) const
{
    Bytes bytes(4);
    storeLE<std::int32_t>(bytes.data(), value);
    try {
        writeFileAtomic(LockFilePath(), bytes);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// Only a stored 1 counts as held. A missing file, one shorter than four bytes or any other value
// leaves the lock free to take.
bool CParvekDoc::TakeLock()
{
    std::int32_t held = 0;
    std::error_code ec;
    // The error_code form does not throw: a failed query reads as a missing lock file.
    if (std::filesystem::exists(LockFilePath(), ec)) {
        try {
            const Bytes bytes = readFile(LockFilePath());
            if (bytes.size() >= 4)
                held = loadLE<std::int32_t>(bytes.data());
        } catch (const std::exception&) {
            held = 0; // an unreadable lock counts as released
        }
    }
    if (held == 1) {
        // Set before the question, so that even after a No the release paths leave the other
        // editor's lock alone.
        m_bReadOnly = true;
        const Answer answer = m_prompter.Ask(Prompt{
            Message{"系统数据库已被其它计算机使用,\n是否以只读方式打开?", "", MessageKind::Information},
            Buttons::YesNo, std::nullopt, true});
        if (answer != Answer::Yes)
            return false;
        // Right 1 makes CanEdit and OnUpdateFileSave false, which turns off adding and saving for
        // this run.
        m_app.m_nUserRight = 1;
        return true;
    }
    m_bReadOnly = false;
    if (!WriteLock(1)) {
        Tell("错误: 不能打开Parvek.rd文件！", "", MessageKind::Error, false);
        return false;
    }
    return true;
}

// The lock comes first, so that the definitions are read only after the right to change them is
// settled. Each later failure goes through giveUp, which always returns false and so can end the
// function in one statement.
bool CParvekDoc::OnNewDocument()
{
    if (!TakeLock())
        return false;
    // From here on an ending start gives the lock back, so that the next start is not read-only.
    const auto giveUp = [this] {
        // In a read-only session the 1 in the file belongs to another editor; clearing it would
        // let a third one in to write.
        if (!m_bReadOnly)
            WriteLock(0);
        return false;
    };

    const LoadResult db = loadPointDatabaseFile(m_db, StationDatabasePath());
    // A missing file passes here and is caught by the station count below, which asks the user to
    // enter the database first.
    if (!db.ok() && db.status != LoadResult::Status::NotFound) {
        // The user reads which file and what is wrong with it; the reader's own account goes to
        // standard error.
        const std::string text = pointDatabaseFailureText(db);
        if (db.message != text)
            StreamLog().message("Parvek: " + db.message);
        Tell("系统数据库文件不能读取：" + text, kCaptionError, MessageKind::Error);
        return giveUp();
    }
    if (m_db.stationCount() == 0) {
        Tell("系统数据库中没有过程站数据！请先录入系统数据库。", "", MessageKind::Error);
        return giveUp();
    }

    HistoryDefinitionsLoad defs = ReadHistoryDefinitions(DefinitionsPath());
    switch (defs.status) {
    case HistoryDefinitionsLoad::Status::Loaded:
        m_defs = std::move(defs.definitions);
        break;
    // No file yet is a normal start: the empty lists and the default address from the constructor
    // stay in use.
    case HistoryDefinitionsLoad::Status::NotFound:
        break;
    case HistoryDefinitionsLoad::Status::Unreadable:
    case HistoryDefinitionsLoad::Status::Damaged:
        // Going on with empty definitions would let the next save overwrite the file.
        Tell("历史数据库文件已损坏或不能读取，不能打开：\n" + defs.message, kCaptionError, // the message names the file
             MessageKind::Error);
        return giveUp();
    }
    return true;
}

bool CParvekDoc::SaveHistoryDefinition()
{
    if (!OnUpdateFileSave())
        return false;
    // The default goes into the definitions before the write, so file and memory agree; it stays
    // there even if the write then fails.
    if (m_defs.m_strHisStationIP.empty()) {
        Tell(std::string("没有设置历史站在管理网段中的地址！\n将使用缺省地址\"") + kDefaultAddress + "\"", kCaptionNote,
             MessageKind::Error);
        m_defs.m_strHisStationIP = kDefaultAddress;
    }
    try {
        WriteHistoryDefinitions(m_defs, DefinitionsPath());
    } catch (const std::exception&) {
        // The old file stays whole and the changes stay marked.
        Tell("错误: 不能打开文件！", "", MessageKind::Error, false);
        return false;
    }
    // Reached only after a successful write, so a failed save still brings up the question on
    // closing.
    m_nModified = 0;
    return true;
}

// Settles the changes first and lets go of the lock last, so no other editor can take the
// definitions while a save is pending. Each false keeps the window open.
bool CParvekDoc::CanCloseFrame()
{
    if (m_bReadOnly)
        return true;
    if (m_nModified == 1) {
        const Answer answer = m_prompter.Ask(Prompt{
            Message{"是否保存对历史数据库的修改？", "KR7700历史数据库", MessageKind::Question}, Buttons::YesNoCancel,
            std::nullopt, false});
        if (answer == Answer::Cancel)
            return false;
        // Yes with a failed save keeps both window and lock, so the changes are not lost. No falls
        // through to the release without writing.
        if (answer == Answer::Yes && !SaveHistoryDefinition())
            return false;
    }
    if (!WriteLock(0)) {
        Tell("错误: 不能打开database.rd文件！", "", MessageKind::Error, false);
        return false;
    }
    return true;
}

// Asks and reports nothing, and ignores a failed lock write, since nobody may be there to answer.
void CParvekDoc::ReleaseWithoutSaving()
{
    if (!m_bReadOnly)
        WriteLock(0);
}

bool CParvekDoc::AddNormal(std::shared_ptr<CNomalStyle> record)
{
    return AddOrdered(m_defs.m_NormalList, m_defs.m_nNormalCount, std::move(record), byKind);
}

bool CParvekDoc::AddHour(std::shared_ptr<CHourStyle> record)
{
    return AddOrdered(m_defs.m_HourList, m_defs.m_nHourCount, std::move(record), byKind);
}

bool CParvekDoc::AddDay(std::shared_ptr<CDayStyle> record)
{
    return AddOrdered(m_defs.m_DayList, m_defs.m_nDayCount, std::move(record), byKind);
}

// Groups are sorted by their own number instead of a point kind. A number already in use is not
// refused here; IsGroupNumberUsed is the check for that.
bool CParvekDoc::AddMemGroup(std::shared_ptr<CMemStyle> group)
{
    return AddOrdered(m_defs.m_MemList, m_defs.m_nMemCount, std::move(group),
                      [](const CMemStyle& g) { return g.m_nGroup; });
}

// Items keep their order of addition, unlike the sorted record lists. An unknown group number
// gives false without a message.
bool CParvekDoc::AddMemItem(std::int32_t group, std::shared_ptr<CMemGroup> item)
{
    CMemStyle* g = m_defs.findGroup(group);
    if (!CanEdit() || !item || !g)
        return false;
    g->m_pItemList->AddTail(std::move(item));
    m_nModified = 1;
    return true;
}

bool CParvekDoc::AddSOEName(const std::string& name)
{
    if (!CanEdit())
        return false;
    // With 999 names one more is accepted; with 1000 the list stays as it is. Duplicates are not
    // looked for here, but by IsPointRecorded.
    if (m_defs.m_strSOEName.size() >= kMaxSOENames) {
        Tell("SOE触发条件最多只能设置1000个，不能再增加！", kCaptionError, MessageKind::Error);
        return false;
    }
    m_defs.m_strSOEName.push_back(name);
    m_nModified = 1;
    return true;
}

void CParvekDoc::RemoveNormal(const CNomalStyle* record) { RemoveObject(m_defs.m_NormalList, m_defs.m_nNormalCount, record); }

void CParvekDoc::RemoveHour(const CHourStyle* record) { RemoveObject(m_defs.m_HourList, m_defs.m_nHourCount, record); }

void CParvekDoc::RemoveDay(const CDayStyle* record) { RemoveObject(m_defs.m_DayList, m_defs.m_nDayCount, record); }

void CParvekDoc::RemoveMemGroup(const CMemStyle* group) { RemoveObject(m_defs.m_MemList, m_defs.m_nMemCount, group); }

void CParvekDoc::RemoveSOEName(const std::string& name)
{
    auto& names = m_defs.m_strSOEName;
    if (const auto at = std::find(names.begin(), names.end(), name); at != names.end())
        names.erase(at);
    m_nModified = 1;
}

// Shared by the four sorted lists; the caller passes the list together with its own counter, and
// the two must belong together.
template <class List, class T, class Key>
bool CParvekDoc::AddOrdered(List& list, std::int32_t& count, std::shared_ptr<T> record, Key key)
{
    if (!CanEdit() || !record)
        return false;
    // Before the first record whose key is greater: records of one key keep their order of addition.
    auto& items = list.items();
    // With keys 0, 1, 1, 3 a new 1 goes in before the 3. If no key is greater, the position is the
    // end and the record is appended. The search has to finish before the record is moved from, as
    // it reads its key.
    const auto at = std::find_if(items.begin(), items.end(), [&](const auto& r) { return r && key(*r) > key(*record); });
    items.insert(at, std::move(record));
    ++count;
    m_nModified = 1;
    return true;
}

template <class List, class T>
void CParvekDoc::RemoveObject(List& list, std::int32_t& count, const T* record)
{
    auto& items = list.items();
    // Compares addresses, not names, so of two records with equal content just the given one goes.
    // The list gives up its share of the object here, so the caller's plain pointer may dangle
    // afterwards.
    if (const auto at = std::find_if(items.begin(), items.end(), [&](const auto& r) { return r.get() == record; });
        at != items.end()) {
        items.erase(at);
        --count;
    }
    m_nModified = 1;
}

// Each case sets the result and the ending of the message, which is shown once after the switch. A
// number outside the enumeration matches no case and gives false.
bool CParvekDoc::IsPointRecorded(int recordKind, const std::string& name)
{
    bool hit = false;
    const char* end = "";
    switch (static_cast<RecordKind>(recordKind)) {
    case RecordKind::Normal:
        hit = ListHasName(m_defs.m_NormalList, name);
        end = "已经加入历史数据库的普通记录了！";
        break;
    case RecordKind::Hour:
        hit = ListHasName(m_defs.m_HourList, name);
        end = "已经加入历史数据库的小时记录了！";
        break;
    case RecordKind::Day:
        hit = ListHasName(m_defs.m_DayList, name);
        end = "已经加入历史数据库的日记录了！";
        break;
    case RecordKind::Soe:
        hit = std::find(m_defs.m_strSOEName.begin(), m_defs.m_strSOEName.end(), name) != m_defs.m_strSOEName.end();
        end = "已经加入SOE触发条件了！";
        break;
    case RecordKind::RecallItems:
        // If the current group does not exist, nothing can be recorded in it and the answer is
        // false.
        if (const CMemStyle* g = m_defs.findGroup(m_nCurGroup))
            hit = ListHasName(*g->m_pItemList, name);
        end = "已经加入当前组的追忆记录了！";
        break;
    // Groups are known by number, not by point name, so there is nothing to compare.
    case RecordKind::RecallGroups:
        break;
    }
    if (hit)
        Tell("数据点: \"" + name + "\"" + end, kCaptionNote, MessageKind::Error);
    return hit;
}

// Starts from 0, which is the result without groups. Groups 2, 7 and 5 give 7; gaps are not
// reported.
std::int32_t CParvekDoc::GetMaxGroupNumber() const
{
    std::int32_t largest = 0;
    for (const auto& g : m_defs.m_MemList)
        if (g)
            largest = std::max(largest, g->m_nGroup);
    return largest;
}

bool CParvekDoc::IsGroupNumberUsed(std::int32_t number, std::int32_t own)
{
    for (const auto& g : m_defs.m_MemList) {
        // A group being edited may keep its number: 3 with own 3 passes, while 3 with own 5 is
        // refused if a group 3 exists.
        if (g && g->m_nGroup == number && number != own) {
            Tell("组号已经存在，请更换！", kCaptionError, MessageKind::Warning);
            return true;
        }
    }
    return false;
}

void CParvekDoc::SetHisStationAddress(const StationAddressFields& fields)
{
    m_defs.m_strHisStationIP = FormatStationAddress(fields);
    m_nModified = 1;
}

} // namespace dcs::history
