#include "platform/archive/archive.h"

#include "platform/text/text.h"

namespace dcs {

namespace {
constexpr std::uint16_t kNullTag = 0x0000;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000u;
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

ArchiveError::ArchiveError(Kind kind, std::string detail, std::uint64_t offset, std::string file)
    : std::runtime_error(compose(std::string(kindName(kind)) + ": " + detail, offset, file)),
      m_kind(kind), m_detail(std::move(detail)), m_offset(offset), m_file(std::move(file))
{
}

std::string ArchiveError::compose(const std::string& detail, std::uint64_t offset, const std::string& file)
{
    std::string s = file.empty() ? std::string("archive") : file;
    return s + ": " + detail + " at offset " + std::to_string(offset);
}

const CRuntimeClass CObject::classCRuntime{"CObject", 0xFFFF, nullptr, nullptr};

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    if (base == &CObject::classCRuntime)
        return true;
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base)
            return true;
    return false;
}

void CObject::Serialize(CArchive&) {}

void ClassRegistry::add(const CRuntimeClass* cls)
{
    m_classes[cls->m_lpszClassName] = cls;
}

const CRuntimeClass* ClassRegistry::find(std::string_view name) const
{
    auto it = m_classes.find(name);
    return it == m_classes.end() ? nullptr : it->second;
}

CArchive::CArchive(ByteView data, const ClassRegistry* registry, std::string fileName)
    : m_mode(load), m_fileName(std::move(fileName)), m_registry(registry), m_in(data)
{
    m_loadTable.resize(1);
}

CArchive::CArchive() : m_mode(store) {}

std::size_t CArchive::offset() const
{
    return IsLoading() ? m_in.pos() : m_out.size();
}

void CArchive::Fail(ArchiveError::Kind kind, const std::string& detail) const
{
    throw ArchiveError(kind, detail, offset(), m_fileName);
}

void CArchive::FailAt(ArchiveError::Kind kind, const std::string& detail, std::size_t at) const
{
    throw ArchiveError(kind, detail, at, m_fileName);
}

void CArchive::CheckCount(std::uint64_t count, std::size_t minBytes) const
{
    if (count > m_in.remaining() / (minBytes ? minBytes : 1))
        Fail(ArchiveError::Kind::BadCount,
             "count " + std::to_string(count) + " exceeds the " + std::to_string(m_in.remaining()) +
                 " bytes left");
}

template <class T>
T CArchive::readValue()
{
    if (m_in.remaining() < sizeof(T))
        Fail(ArchiveError::Kind::Truncated,
             "data ends inside a " + std::to_string(sizeof(T)) + "-byte value");
    return m_in.read<T>();
}

std::uint8_t CArchive::ReadByte() { return readValue<std::uint8_t>(); }
std::uint16_t CArchive::ReadWord() { return readValue<std::uint16_t>(); }
std::int16_t CArchive::ReadShort() { return readValue<std::int16_t>(); }
std::int32_t CArchive::ReadInt() { return readValue<std::int32_t>(); }
std::uint32_t CArchive::ReadDWord() { return readValue<std::uint32_t>(); }
double CArchive::ReadDouble() { return readValue<double>(); }
CTime CArchive::ReadTime() { return CTime{readValue<std::int32_t>()}; }

void CArchive::ReadBytes(std::uint8_t* out, std::size_t n)
{
    if (m_in.remaining() < n)
        Fail(ArchiveError::Kind::Truncated, "data ends inside a block of " + std::to_string(n) + " bytes");
    ByteView v = m_in.bytes(n);
    std::copy(v.begin(), v.end(), out);
}

std::string CArchive::ReadRawString()
{
    std::size_t at = offset();
    std::uint32_t len = ReadByte();
    if (len == 0xFF) {
        len = ReadWord();
        if (len == 0xFFFE)
            FailAt(ArchiveError::Kind::WideString, "string of 16-bit characters", at);
        if (len == 0xFFFF)
            len = ReadDWord();
    }
    if (len > m_in.remaining())
        FailAt(ArchiveError::Kind::Truncated,
               "string of " + std::to_string(len) + " bytes with " + std::to_string(m_in.remaining()) + " left",
               at);
    return m_in.str(len);
}

std::string CArchive::ReadString()
{
    return gbkToUtf8(ReadRawString());
}

std::uint32_t CArchive::ReadCount()
{
    std::uint16_t w = ReadWord();
    if (w != 0xFFFF)
        return w;
    return ReadDWord();
}

void CArchive::WriteByte(std::uint8_t v) { m_out.u8(v); }
void CArchive::WriteWord(std::uint16_t v) { m_out.u16(v); }
void CArchive::WriteShort(std::int16_t v) { m_out.i16(v); }
void CArchive::WriteInt(std::int32_t v) { m_out.i32(v); }
void CArchive::WriteDWord(std::uint32_t v) { m_out.u32(v); }
void CArchive::WriteDouble(double v) { m_out.f64(v); }
void CArchive::WriteTime(CTime v) { m_out.i32(static_cast<std::int32_t>(v.seconds)); }
void CArchive::WriteBytes(const std::uint8_t* p, std::size_t n) { m_out.bytes(ByteView(p, n)); }

void CArchive::WriteRawString(std::string_view gbk)
{
    std::size_t len = gbk.size();
    if (len < 255) {
        WriteByte(static_cast<std::uint8_t>(len));
    } else if (len < 0xFFFE) {
        WriteByte(0xFF);
        WriteWord(static_cast<std::uint16_t>(len));
    } else {
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteDWord(static_cast<std::uint32_t>(len));
    }
    m_out.bytes(gbk);
}

void CArchive::WriteString(std::string_view utf8)
{
    WriteRawString(utf8ToGbk(utf8));
}

void CArchive::WriteCount(std::uint32_t n)
{
    if (n < 0xFFFF) {
        WriteWord(static_cast<std::uint16_t>(n));
    } else {
        WriteWord(0xFFFF);
        WriteDWord(n);
    }
}

const CRuntimeClass* CArchive::ReadClass(std::size_t tagOffset, std::uint32_t tag, std::uint16_t word)
{
    if (word == kNewClassTag) {
        std::uint16_t schema = ReadWord();
        std::uint16_t nameLen = ReadWord();
        if (nameLen == 0 || nameLen > 64 || nameLen > m_in.remaining())
            Fail(ArchiveError::Kind::BadCount, "class name of " + std::to_string(nameLen) + " bytes");
        std::string name = m_in.str(nameLen);
        const CRuntimeClass* cls = m_registry ? m_registry->find(name) : nullptr;
        if (!cls || !cls->m_pfnCreateObject)
            FailAt(ArchiveError::Kind::UnknownClass, "class \"" + name + "\" is not known here", tagOffset);
        if (schema != cls->m_wSchema)
            FailAt(ArchiveError::Kind::BadSchema,
                   "class " + name + " stored with schema " + std::to_string(schema) + ", expected " +
                       std::to_string(cls->m_wSchema),
                   tagOffset);
        if (m_loadTable.size() > kMaxIndex)
            FailAt(ArchiveError::Kind::BadCount, "too many objects", tagOffset);
        m_loadTable.push_back({cls, nullptr});
        return cls;
    }
    std::uint32_t index = tag & ~kBigClassTag;
    if (index == 0 || index >= m_loadTable.size() || !m_loadTable[index].cls || m_loadTable[index].obj)
        FailAt(ArchiveError::Kind::BadReference, "class tag names index " + std::to_string(index) +
                                                     ", which is no class read so far",
               tagOffset);
    return m_loadTable[index].cls;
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
        if (tag >= m_loadTable.size() || !m_loadTable[tag].obj)
            FailAt(ArchiveError::Kind::BadReference,
                   "object tag names index " + std::to_string(tag) + ", which is no object read so far",
                   tagOffset);
        if (!m_loadTable[tag].complete)
            FailAt(ArchiveError::Kind::BadReference,
                   "object tag names index " + std::to_string(tag) + ", an object still being read",
                   tagOffset);
        auto obj = m_loadTable[tag].obj;
        if (expected && !obj->IsKindOf(expected))
            FailAt(ArchiveError::Kind::WrongClass,
                   std::string("object of class ") + obj->GetRuntimeClass()->m_lpszClassName + " where " +
                       expected->m_lpszClassName + " is expected",
                   tagOffset);
        return obj;
    }

    const CRuntimeClass* cls = ReadClass(tagOffset, tag, word);
    if (expected && !cls->IsDerivedFrom(expected))
        FailAt(ArchiveError::Kind::WrongClass,
               std::string("object of class ") + cls->m_lpszClassName + " where " + expected->m_lpszClassName +
                   " is expected",
               tagOffset);
    if (m_loadTable.size() > kMaxIndex)
        FailAt(ArchiveError::Kind::BadCount, "too many objects", tagOffset);
    // Objects nest (lists inside objects); a bound keeps damaged input from exhausting the stack.
    if (m_depth >= 64)
        FailAt(ArchiveError::Kind::BadValue, "objects nested too deeply", tagOffset);
    std::shared_ptr<CObject> obj(cls->m_pfnCreateObject());
    std::size_t slot = m_loadTable.size();
    m_loadTable.push_back({nullptr, obj});
    ++m_depth;
    try {
        obj->Serialize(*this);
    } catch (...) {
        --m_depth;
        throw;
    }
    --m_depth;
    m_loadTable[slot].complete = true;
    return obj;
}

void CArchive::WriteClass(const CRuntimeClass* cls)
{
    auto it = m_storeMap.find(cls);
    if (it != m_storeMap.end()) {
        std::uint32_t index = it->second;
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
    m_out.bytes(name);
    m_storeMap[cls] = m_nextIndex++;
}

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
    const_cast<CObject*>(obj)->Serialize(*this);
}

} // namespace dcs
