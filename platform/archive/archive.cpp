/*
 * Reads and writes graphs of objects as one byte stream, in which an object is stored in full once
 * and mentioned afterwards by its index. ReadObject decodes a tag, lets ReadClass find or register
 * the class, creates the object and runs its Serialize, which calls back into the archive for
 * fields and nested objects. WriteObject and WriteClass mirror this, and both sides must hand out
 * indices in the same order, because new indices are not written to the stream. Loading works on a
 * window of bytes that Refill moves forward over a chunked source; storing appends to a buffer
 * enlarged by grow. Errors leave as ArchiveError with an offset.
 */
#include "platform/archive/archive.h"

#include "platform/text/text.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace dcs {

namespace {
constexpr std::uint16_t kNullTag = 0x0000;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
// Escape in the 16-bit tag: a 32-bit tag follows. Short tags therefore carry indices up to 0x7FFE
// only.
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000u;
// Highest index the load table may hand out; it stays clear of the top bit, which marks a class in
// a 32-bit tag.
constexpr std::uint32_t kMaxIndex = 0x3FFFFFFEu;

const char* kindName(ArchiveError::Kind k)
{
    switch (k) {
    case ArchiveError::Kind::Truncated: return "truncated";
    case ArchiveError::Kind::UnknownClass: return "unknown class";
    case ArchiveError::Kind::BadSchema: return "wrong schema";
    case ArchiveError::Kind::BadCount: return "bad count";
    case ArchiveError::Kind::BadReference: return "bad reference";
    case ArchiveError::Kind::WrongClass: return "wrong class";
    case ArchiveError::Kind::WideString: return "wide string";
    case ArchiveError::Kind::BadValue: return "bad value";
    }
    return "error";
}
} // namespace

// The base class is initialised before the members, so the message is composed while detail and
// file still hold their text; only then are they moved from.
ArchiveError::ArchiveError(Kind kind, std::string detail, std::uint64_t offset, std::string file)
    : std::runtime_error(compose(std::string(kindName(kind)) + ": " + detail, offset, file)),
      m_kind(kind), m_detail(std::move(detail)), m_offset(offset), m_file(std::move(file))
{
}

// Without a file name the text reads, for instance, "archive: truncated: data ends inside a 4-byte
// value at offset 10".
std::string ArchiveError::compose(const std::string& detail, std::uint64_t offset, const std::string& file)
{
    std::string s = file.empty() ? std::string("archive") : file;
    return s + ": " + detail + " at offset " + std::to_string(offset);
}

const CRuntimeClass CObject::classCRuntime{"CObject", 0xFFFF, nullptr, nullptr};

// Walks the chain of base records and compares addresses, not names, so a class must have a single
// record. The root is answered first because a chain may end in a null base without ever listing
// CObject.
bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    if (base == &CObject::classCRuntime)
        return true;
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base)
            return true;
    return false;
}

// The default stores no fields: such an object takes up only its class tag in the stream.
void CObject::Serialize(CArchive&) {}

void ClassRegistry::add(const CRuntimeClass* cls)
{
    // Adding a second class under the same name replaces the first.
    m_classes[cls->m_lpszClassName] = cls;
}

const CRuntimeClass* ClassRegistry::find(std::string_view name) const
{
    auto it = m_classes.find(name);
    return it == m_classes.end() ? nullptr : it->second;
}

CArchive::CArchive(ByteView data, const ClassRegistry* registry, std::string fileName)
    : m_mode(load), m_fileName(std::move(fileName)), m_registry(registry), m_in(data), m_size(data.size())
{
    // Takes index 0 for the null object, so the first class read gets index 1, matching the
    // initial m_nextIndex of the storing side.
    m_loaded.push_back(nullptr);
}

// Nothing is read here: the window starts empty, so the first read calls Refill. A chunk size of 0
// is raised to 1.
CArchive::CArchive(std::uint64_t size, ChunkReader read, const ClassRegistry* registry, std::string fileName,
                   std::size_t chunk)
    : m_mode(load), m_fileName(std::move(fileName)), m_registry(registry), m_size(static_cast<std::size_t>(size)),
      m_readChunk(std::move(read)), m_chunk(std::max<std::size_t>(chunk, 1))
{
    m_loaded.push_back(nullptr);
}

CArchive::CArchive() : m_mode(store) {}

CArchive::CArchive(Bytes reuse) : m_mode(store), m_out(std::move(reuse)) { m_out.clear(); }

void CArchive::Fail(ArchiveError::Kind kind, const std::string& detail) const
{
    // Reports the current position, which lies after whatever has already been taken. Use FailAt
    // with a saved offset to point at the start of a value.
    throw ArchiveError(kind, detail, offset(), m_fileName);
}

void CArchive::FailAt(ArchiveError::Kind kind, const std::string& detail, std::size_t at) const
{
    throw ArchiveError(kind, detail, at, m_fileName);
}

void CArchive::CheckCount(std::uint64_t count, std::size_t minBytes) const
{
    // Divides instead of multiplying, so a huge count cannot overflow. With 11 bytes left and
    // minBytes 2 the limit is 5: a count of 5 passes and 6 fails.
    if (count > remaining() / (minBytes ? minBytes : 1))
        Fail(ArchiveError::Kind::BadCount,
             "count " + std::to_string(count) + " exceeds the " + std::to_string(remaining()) +
                 " bytes left");
}

void CArchive::FailTruncated(std::size_t width) const
{
    Fail(ArchiveError::Kind::Truncated, "data ends inside a " + std::to_string(width) + "-byte value");
}

void CArchive::NextChunk(std::size_t width)
{
    // For an archive over bytes in memory the window is the whole data, so a read that gets here
    // ends in this failure.
    if (remaining() < width)
        FailTruncated(width);
    Refill(width);
}

void CArchive::Refill(std::size_t n)
{
    // Only a source's archive gets here: bytes in memory are all in hand, and every read has
    // checked that the bytes it takes are there.
    const std::size_t kept = m_in.size() - m_pos;
    // The new window starts at the first unread byte, not at the end of the old one, so a value
    // split across chunks becomes contiguous. With 3 bytes left of a chunk and an 8-byte value
    // wanted, those 3 move to the front and the source is read from start + 3.
    const std::size_t start = offset();
    const std::size_t length = std::min(std::max(n, m_chunk), m_size - start);
    if (m_chunkBuffer.size() < length) {
        // A value longer than a chunk: the buffer takes its length (and keeps it for the chunks after).
        Bytes larger(length);
        // The unread bytes may lie in the old buffer, so they are copied before it is replaced.
        std::copy_n(m_in.data() + m_pos, kept, larger.data());
        m_chunkBuffer = std::move(larger);
    } else if (kept > 0) {
        // Source and target can overlap within the one buffer, hence memmove.
        std::memmove(m_chunkBuffer.data(), m_in.data() + m_pos, kept);
    }
    // The window is emptied and rebased before the reader runs. If the reader throws, offset()
    // still gives the same position and no view of overwritten bytes remains.
    m_in = {};
    m_base = start;
    m_pos = 0;
    m_readChunk(start + kept, std::span<std::uint8_t>(m_chunkBuffer.data() + kept, length - kept));
    m_in = ByteView(m_chunkBuffer.data(), length);
}

void CArchive::ReadBytes(std::uint8_t* out, std::size_t n)
{
    // Must come before take(), which does not check the end of the data itself.
    if (remaining() < n)
        Fail(ArchiveError::Kind::Truncated, "data ends inside a block of " + std::to_string(n) + " bytes");
    ByteView v = take(n);
    std::copy(v.begin(), v.end(), out);
}

void CArchive::Skip(std::size_t n)
{
    if (remaining() < n)
        Fail(ArchiveError::Kind::Truncated, "data ends inside a block of " + std::to_string(n) + " bytes");
    if (n <= m_in.size() - m_pos) {
        m_pos += n;
        return;
    }
    // Past the bytes in hand: the next read starts at the new offset.
    m_base = offset() + n;
    // Cleared only after offset() has used the old position to work out the new base.
    m_pos = 0;
    m_in = {};
}

// The stored bytes of the next string, its length prefix read and checked.
ByteView CArchive::StringBytes()
{
    // Kept so that errors point at the length prefix rather than behind it.
    std::size_t at = offset();
    std::uint32_t len = ReadByte();
    // 0xFF announces a 16-bit length, and 0xFFFF there a 32-bit one. A string of 300 bytes starts
    // with FF 2C 01.
    if (len == 0xFF) {
        len = ReadWord();
        if (len == 0xFFFE)
            FailAt(ArchiveError::Kind::WideString, "string of 16-bit characters", at);
        if (len == 0xFFFF)
            len = ReadDWord();
    }
    if (len > remaining())
        FailAt(ArchiveError::Kind::Truncated,
               "string of " + std::to_string(len) + " bytes with " + std::to_string(remaining()) + " left", at);
    return take(len);
}

std::string CArchive::ReadRawString()
{
    // The view lasts only until the next read, so the bytes are copied out at once.
    const ByteView v = StringBytes();
    return std::string(v.begin(), v.end());
}

std::string CArchive::ReadString()
{
    const ByteView v = StringBytes();
    return gbkToUtf8(std::string_view(reinterpret_cast<const char*>(v.data()), v.size()));
}

// The count is returned unchecked; pass it to CheckCount before reserving memory for that many
// elements.
std::uint32_t CArchive::ReadCount()
{
    std::uint16_t w = ReadWord();
    if (w != 0xFFFF)
        return w;
    return ReadDWord();
}

void CArchive::grow(std::size_t n)
{
    // The capacity doubles; the vector itself is extended a step at a time within it, so that
    // only the bytes about to be written are cleared and a large buffer's memory is touched as
    // it is written (and asking for the buffer between writes, which cuts the vector, costs no
    // more than the writes).
    constexpr std::size_t kStep = 4096;
    const std::size_t want = m_written + n;
    if (want > m_out.capacity())
        m_out.reserve(std::max({m_out.capacity() * 2, want, kStep}));
    // Growing example: with 4090 bytes written, 10 more wanted and a capacity of 4096, at least
    // 8192 is reserved and the vector extended to 8186. The size never falls below want, which
    // room() relies on.
    m_out.resize(std::min(m_out.capacity(), std::max(want, m_written + kStep)));
}

void CArchive::ReserveOutput(std::size_t n)
{
    if (n > m_out.capacity())
        m_out.reserve(n);
}

// The bytes must not lie in this archive's own output buffer, since room() may reallocate it. The
// empty case is skipped because memcpy must not be given a null pointer, even for no bytes.
void CArchive::writeRaw(ByteView bytes)
{
    if (!bytes.empty())
        std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
}

void CArchive::WriteBytes(const std::uint8_t* p, std::size_t n) { writeRaw(ByteView(p, n)); }

void CArchive::WriteInts(std::span<const std::int32_t> values)
{
    // On a little-endian machine the array in memory already has the stored layout and is copied
    // in one piece.
    if constexpr (std::endian::native == std::endian::little) {
        writeRaw(ByteView(reinterpret_cast<const std::uint8_t*>(values.data()), values.size_bytes()));
    } else {
        for (const std::int32_t v : values)
            WriteInt(v);
    }
}

void CArchive::WriteRawString(std::string_view gbk)
{
    std::size_t len = gbk.size();
    if (len < 255) {
        // Lengths up to 254 fit the single byte; 255 becomes FF FF 00, as a lone FF is the escape.
        WriteByte(static_cast<std::uint8_t>(len));
    } else if (len < 0xFFFE) {
        // The limit is 0xFFFE, not 0xFFFF, because StringBytes takes a 16-bit length of 0xFFFE as
        // the mark of 16-bit characters. A string of 65534 bytes therefore uses the long form.
        WriteByte(0xFF);
        WriteWord(static_cast<std::uint16_t>(len));
    } else {
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteDWord(static_cast<std::uint32_t>(len));
    }
    writeRaw(ByteView(reinterpret_cast<const std::uint8_t*>(gbk.data()), gbk.size()));
}

void CArchive::WriteString(std::string_view utf8)
{
    WriteRawString(utf8ToGbk(utf8));
}

void CArchive::WriteCount(std::uint32_t n)
{
    // 65535 itself needs the long form, since 0xFFFF is the escape ReadCount looks for.
    if (n < 0xFFFF) {
        WriteWord(static_cast<std::uint16_t>(n));
    } else {
        WriteWord(0xFFFF);
        WriteDWord(n);
    }
}

// Handles both class forms: a full record introducing a class, or the index of one introduced
// earlier. The new-class word is tested first, because the tag computed from it also looks like a
// class index, 0x7FFF.
const CRuntimeClass* CArchive::ReadClass(std::size_t tagOffset, std::uint32_t tag, std::uint16_t word)
{
    if (word == kNewClassTag) {
        std::uint16_t schema = ReadWord();
        std::uint16_t nameLen = ReadWord();
        // Class names longer than 64 bytes are refused on load, so registered classes must keep
        // within that. The check against remaining() is what take() requires.
        if (nameLen == 0 || nameLen > 64 || nameLen > remaining())
            Fail(ArchiveError::Kind::BadCount, "class name of " + std::to_string(nameLen) + " bytes");
        const ByteView nameBytes = take(nameLen);
        const std::string name(nameBytes.begin(), nameBytes.end());
        const CRuntimeClass* cls = m_registry ? m_registry->find(name) : nullptr;
        // A class without a creation function, such as one declared with DCS_IMPLEMENT_DYNAMIC,
        // counts as unknown even when registered.
        if (!cls || !cls->m_pfnCreateObject)
            FailAt(ArchiveError::Kind::UnknownClass, "class \"" + name + "\" is not known here", tagOffset);
        if (schema != cls->m_wSchema)
            FailAt(ArchiveError::Kind::BadSchema,
                   "class " + name + " stored with schema " + std::to_string(schema) + ", expected " +
                       std::to_string(cls->m_wSchema),
                   tagOffset);
        if (m_loaded.size() > kMaxIndex)
            FailAt(ArchiveError::Kind::BadCount, "too many objects", tagOffset);
        m_loadedClasses.push_back({static_cast<std::uint32_t>(m_loaded.size()), cls});
        // The class uses up an index in the shared table. Its null entry makes ReadObject refuse
        // an object reference to that index.
        m_loaded.push_back(nullptr);
        return cls;
    }
    const std::uint32_t index = tag & ~kBigClassTag;
    // The classes are listed in the order of their indices.
    const auto it = std::lower_bound(m_loadedClasses.begin(), m_loadedClasses.end(), index,
                                     [](const auto& c, std::uint32_t i) { return c.first < i; });
    if (it == m_loadedClasses.end() || it->first != index)
        FailAt(ArchiveError::Kind::BadReference, "class tag names index " + std::to_string(index) +
                                                     ", which is no class read so far",
               tagOffset);
    return it->second;
}

std::shared_ptr<CObject> CArchive::ReadObject(const CRuntimeClass* expected)
{
    std::size_t tagOffset = offset();
    std::uint16_t word = ReadWord();
    std::uint32_t tag;
    if (word == kBigObjectTag)
        tag = ReadDWord();
    else
        tag = (static_cast<std::uint32_t>(word & kClassTag) << 16) | (word & ~kClassTag);

    if (!(tag & kBigClassTag)) {
        // Null or a reference to an object read before.
        if (tag == kNullTag)
            return nullptr;
        // A null entry below the table's size belongs to a class, not an object.
        if (tag >= m_loaded.size() || !m_loaded[tag])
            FailAt(ArchiveError::Kind::BadReference,
                   "object tag names index " + std::to_string(tag) + ", which is no object read so far",
                   tagOffset);
        // An object enters the table before its fields are read, so this keeps a nested object
        // from receiving one that is only half filled.
        if (std::find(m_reading.begin(), m_reading.end(), tag) != m_reading.end())
            FailAt(ArchiveError::Kind::BadReference,
                   "object tag names index " + std::to_string(tag) + ", an object still being read",
                   tagOffset);
        auto obj = m_loaded[tag];
        if (expected && !obj->IsKindOf(expected))
            FailAt(ArchiveError::Kind::WrongClass,
                   std::string("object of class ") + obj->GetRuntimeClass()->m_lpszClassName + " where " +
                       expected->m_lpszClassName + " is expected",
                   tagOffset);
        return obj;
    }

    const CRuntimeClass* cls = ReadClass(tagOffset, tag, word);
    // Tested before creation, so an object of the wrong class is neither constructed nor given a
    // chance to read.
    if (expected && !cls->IsDerivedFrom(expected))
        FailAt(ArchiveError::Kind::WrongClass,
               std::string("object of class ") + cls->m_lpszClassName + " where " + expected->m_lpszClassName +
                   " is expected",
               tagOffset);
    // Checked again because ReadClass may just have added an entry.
    if (m_loaded.size() > kMaxIndex)
        FailAt(ArchiveError::Kind::BadCount, "too many objects", tagOffset);
    // Objects nest (lists inside objects); a bound keeps damaged input from exhausting the stack.
    if (m_reading.size() >= 64)
        FailAt(ArchiveError::Kind::BadValue, "objects nested too deeply", tagOffset);
    std::shared_ptr<CObject> obj = cls->m_pfnCreateSharedObject ? cls->m_pfnCreateSharedObject()
                                                                : std::shared_ptr<CObject>(cls->m_pfnCreateObject());
    m_reading.push_back(static_cast<std::uint32_t>(m_loaded.size()));
    // Entered before Serialize, so nested classes and objects get higher indices, in the order
    // WriteObject numbers them.
    m_loaded.push_back(obj);
    try {
        obj->Serialize(*this);
    } catch (...) {
        // Keeps m_reading in step with the actual nesting when Serialize throws, as the depth
        // limit and the check for unfinished objects depend on it.
        m_reading.pop_back();
        throw;
    }
    m_reading.pop_back();
    return obj;
}

void CArchive::WriteClass(const CRuntimeClass* cls)
{
    auto it = m_storeMap.find(cls);
    if (it != m_storeMap.end()) {
        std::uint32_t index = it->second;
        // From 0x7FFF on the long form is required: 0x8000 | 0x7FFF would be 0xFFFF, the new-class
        // tag. Index 5 is written as 0x8005.
        if (index < kBigObjectTag) {
            WriteWord(static_cast<std::uint16_t>(kClassTag | index));
        } else {
            WriteWord(kBigObjectTag);
            WriteDWord(kBigClassTag | index);
        }
        return;
    }
    std::string_view name = cls->m_lpszClassName;
    WriteWord(kNewClassTag);
    WriteWord(cls->m_wSchema);
    WriteWord(static_cast<std::uint16_t>(name.size()));
    writeRaw(ByteView(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
    // The class is numbered before its first object. In a fresh archive the first class gets 1 and
    // its object 2; a second object of that class is written with tag 0x8001 and gets 3.
    m_storeMap[cls] = m_nextIndex++;
}

// Objects are recognised by address, so they must stay alive until storing is finished: a new
// object at a freed address would be written as a reference to the old one.
void CArchive::WriteObject(const CObject* obj)
{
    if (!obj) {
        WriteWord(kNullTag);
        return;
    }
    auto it = m_storeMap.find(obj);
    if (it != m_storeMap.end()) {
        std::uint32_t index = it->second;
        if (index < kBigObjectTag) {
            WriteWord(static_cast<std::uint16_t>(index));
        } else {
            WriteWord(kBigObjectTag);
            WriteDWord(index);
        }
        return;
    }
    WriteClass(obj->GetRuntimeClass());
    m_storeMap[obj] = m_nextIndex++;
    // Serialize is not const because it also loads; numbering the object first lets mentions from
    // inside it become references instead of endless recursion.
    const_cast<CObject*>(obj)->Serialize(*this);
}

} // namespace dcs
