// Object archives: the byte format in which the system stores its serializable objects
// (point database, diagram file, faceplate file, clipboard, user table).
//
// Encodings: int32/int16/uint16/byte/double little-endian; strings with a 1-, 3- or 7-byte length
// prefix and GBK bytes; times as 32-bit seconds since 1970; counts as 16 bits or 0xFFFF + 32 bits;
// object references with class/object tags and one shared index table (index 0 is the null object).
// Strings are UTF-8 in memory and converted to GBK at this boundary.
#pragma once

#include "platform/bytes/bytes.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dcs {

class CArchive;
class CObject;

// A damaged or unacceptable archive. Carries the file name (when known) and the byte offset.
class ArchiveError : public std::runtime_error {
public:
    enum class Kind {
        Truncated,      // the data ends inside a value
        UnknownClass,   // a class name that is not registered
        BadSchema,      // a registered class stored with another schema number
        BadCount,       // a count or length larger than the bytes left
        BadReference,   // an object or class tag that names nothing read so far
        WrongClass,     // an object of another class where a particular one is expected
        WideString,     // a string of 16-bit characters, which this system never writes
        BadValue,       // a value outside what its field allows
    };
    ArchiveError(Kind kind, std::string detail, std::uint64_t offset, std::string file = {});
    Kind kind() const { return m_kind; }
    std::uint64_t offset() const { return m_offset; }
    const std::string& file() const { return m_file; }
    const std::string& detail() const { return m_detail; }

private:
    static std::string compose(const std::string& detail, std::uint64_t offset, const std::string& file);
    Kind m_kind;
    std::string m_detail;
    std::uint64_t m_offset;
    std::string m_file;
};

// Run-time class record: the stored name, the schema number and a creation function; the
// archive creates objects through the shared one when the class has it (one allocation for the
// object and its owner count).
struct CRuntimeClass {
    const char* m_lpszClassName;
    std::uint16_t m_wSchema;
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass = nullptr;
    std::shared_ptr<CObject> (*m_pfnCreateSharedObject)() = nullptr;

    bool IsDerivedFrom(const CRuntimeClass* base) const;
};

// Base of every serializable class.
class CObject {
public:
    static const CRuntimeClass classCRuntime; // the root: every class derives from it

    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const = 0;
    virtual void Serialize(CArchive& ar);
    bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
};

// Declares the run-time class of a serializable class; pair with DCS_IMPLEMENT_SERIAL in the .cpp.
#define DCS_DECLARE_SERIAL(cls)                                                              \
public:                                                                                      \
    static const ::dcs::CRuntimeClass classCRuntime;                                         \
    const ::dcs::CRuntimeClass* GetRuntimeClass() const override { return &classCRuntime; } \
    static ::dcs::CObject* CreateObject();                                                   \
    static std::shared_ptr<::dcs::CObject> CreateSharedObject();

#define DCS_IMPLEMENT_SERIAL(cls, base, schema)                                              \
    ::dcs::CObject* cls::CreateObject() { return new cls; }                                  \
    std::shared_ptr<::dcs::CObject> cls::CreateSharedObject() { return std::make_shared<cls>(); } \
    const ::dcs::CRuntimeClass cls::classCRuntime{#cls, schema, &cls::CreateObject, base, &cls::CreateSharedObject};

// For abstract or non-creatable bases that still take part in IsKindOf.
#define DCS_DECLARE_DYNAMIC(cls)                                                             \
public:                                                                                      \
    static const ::dcs::CRuntimeClass classCRuntime;                                         \
    const ::dcs::CRuntimeClass* GetRuntimeClass() const override { return &classCRuntime; }

#define DCS_IMPLEMENT_DYNAMIC(cls, base)                                                     \
    const ::dcs::CRuntimeClass cls::classCRuntime{#cls, 0xFFFF, nullptr, base};

#define DCS_RUNTIME_CLASS(cls) (&cls::classCRuntime)

// The classes an archive may create while loading, by stored name. A registry is closed: a name
// it does not hold fails the load with ArchiveError::Kind::UnknownClass.
class ClassRegistry {
public:
    void add(const CRuntimeClass* cls);
    const CRuntimeClass* find(std::string_view name) const;

private:
    std::map<std::string, const CRuntimeClass*, std::less<>> m_classes;
};

// 32-bit seconds since 1970-01-01 00:00:00 UTC, as stored.
struct CTime {
    std::int64_t seconds = 0;
    friend bool operator==(const CTime&, const CTime&) = default;
};

class CArchive {
public:
    enum Mode { load, store };

    // Loading from bytes (borrowed; they must outlive the archive). `fileName` names the source
    // in errors. `registry` is the set of classes that may be created.
    CArchive(ByteView data, const ClassRegistry* registry, std::string fileName = {});
    // Fills `into` with a source's bytes from `offset` on. The source holds them (its size was
    // given): a reader that cannot fill the buffer throws, and its error leaves the archive.
    using ChunkReader = std::function<void(std::uint64_t offset, std::span<std::uint8_t> into)>;
    static constexpr std::size_t kDefaultChunk = std::size_t{256} << 10;
    // Loading from a source of `size` bytes read front to back a chunk at a time: the archive keeps
    // one chunk (or one value longer than a chunk) and no more.
    CArchive(std::uint64_t size, ChunkReader read, const ClassRegistry* registry, std::string fileName = {},
             std::size_t chunk = kDefaultChunk);
    // Storing into a growing buffer.
    CArchive();
    // Storing into the memory of `reuse` (what it holds is dropped, its capacity kept), for a
    // writer called again and again.
    explicit CArchive(Bytes reuse);

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    const std::string& fileName() const { return m_fileName; }

    // Position in the stream (bytes read or written so far).
    std::size_t offset() const { return IsLoading() ? m_base + m_pos : m_written; }
    std::size_t remaining() const { return m_size - m_base - m_pos; }
    // What a storing archive wrote.
    const Bytes& buffer() const
    {
        m_out.resize(m_written);
        return m_out;
    }
    Bytes takeBuffer()
    {
        m_out.resize(m_written);
        m_written = 0;
        return std::move(m_out);
    }
    // The bytes written so far, seen in place (valid until the next write).
    ByteView written() const { return {m_out.data(), m_written}; }
    // Storing: room for `n` bytes in all, so that a writer that knows its size stores without
    // moving the buffer.
    void ReserveOutput(std::size_t n);
    // Storing: room in the table of objects written for `n` more.
    void ReserveObjects(std::size_t n) { m_storeMap.reserve(m_storeMap.size() + n); }

    // Primitive values.
    std::uint8_t ReadByte() { return readValue<std::uint8_t>(); }
    std::uint16_t ReadWord() { return readValue<std::uint16_t>(); }
    std::int16_t ReadShort() { return readValue<std::int16_t>(); }
    std::int32_t ReadInt() { return readValue<std::int32_t>(); }
    std::uint32_t ReadDWord() { return readValue<std::uint32_t>(); }
    double ReadDouble() { return readValue<double>(); }
    CTime ReadTime() { return CTime{readValue<std::int32_t>()}; }
    std::string ReadString();    // GBK bytes converted to UTF-8
    std::string ReadRawString(); // GBK bytes as stored
    std::uint32_t ReadCount();
    void ReadBytes(std::uint8_t* out, std::size_t n);
    // Passes over n bytes (fails as a read would when fewer follow).
    void Skip(std::size_t n);

    void WriteByte(std::uint8_t v) { writeValue(v); }
    void WriteWord(std::uint16_t v) { writeValue(v); }
    void WriteShort(std::int16_t v) { writeValue(v); }
    void WriteInt(std::int32_t v) { writeValue(v); }
    void WriteDWord(std::uint32_t v) { writeValue(v); }
    void WriteDouble(double v) { writeValue(v); }
    void WriteTime(CTime v) { writeValue(static_cast<std::int32_t>(v.seconds)); }
    void WriteString(std::string_view utf8);
    void WriteRawString(std::string_view gbk);
    void WriteCount(std::uint32_t n);
    void WriteBytes(const std::uint8_t* p, std::size_t n);
    // The values one after the other, as WriteInt writes each (arrays of fixed size).
    void WriteInts(std::span<const std::int32_t> values);

    // Symmetric exchange for Serialize: reads into v when loading, writes v when storing (inlined:
    // a record's Serialize is a row of them).
    [[gnu::always_inline]] void Exchange(std::int32_t& v) { IsLoading() ? void(v = ReadInt()) : WriteInt(v); }
    [[gnu::always_inline]] void Exchange(double& v) { IsLoading() ? void(v = ReadDouble()) : WriteDouble(v); }
    void Exchange(std::string& v) { IsLoading() ? void(v = ReadString()) : WriteString(v); }
    [[gnu::always_inline]] void Exchange(CTime& v) { IsLoading() ? void(v = ReadTime()) : WriteTime(v); }
    [[gnu::always_inline]] void Exchange(std::uint16_t& v) { IsLoading() ? void(v = ReadWord()) : WriteWord(v); }
    [[gnu::always_inline]] void Exchange(std::int16_t& v) { IsLoading() ? void(v = ReadShort()) : WriteShort(v); }
    [[gnu::always_inline]] void Exchange(std::uint8_t& v) { IsLoading() ? void(v = ReadByte()) : WriteByte(v); }
    template <class... T>
    void ExchangeAll(T&... v) { (Exchange(v), ...); }

    // Object references. Reading creates a new object (owned by the returned pointer and by the
    // archive's table while the archive lives) or returns an object read earlier; null for 0x0000.
    // With `expected`, an object of another class is an error.
    std::shared_ptr<CObject> ReadObject(const CRuntimeClass* expected = nullptr);
    void WriteObject(const CObject* obj);

    template <class T>
    std::shared_ptr<T> ReadObjectAs()
    {
        return std::static_pointer_cast<T>(ReadObject(DCS_RUNTIME_CLASS(T)));
    }

    // Fails with BadCount unless `count` elements of at least `minBytes` each can still follow.
    void CheckCount(std::uint64_t count, std::size_t minBytes = 1) const;

    [[noreturn]] void Fail(ArchiveError::Kind kind, const std::string& detail) const;
    [[noreturn]] void FailAt(ArchiveError::Kind kind, const std::string& detail, std::size_t offset) const;

private:
    template <class T>
    [[gnu::always_inline]] T readValue()
    {
        if (m_in.size() - m_pos < sizeof(T)) [[unlikely]]
            NextChunk(sizeof(T));
        const T v = loadLE<T>(m_in.data() + m_pos);
        m_pos += sizeof(T);
        return v;
    }
    // The next n bytes (the caller has checked that they are there), valid until the next read.
    ByteView take(std::size_t n)
    {
        if (m_in.size() - m_pos < n) [[unlikely]]
            Refill(n);
        const ByteView v = m_in.subspan(m_pos, n);
        m_pos += n;
        return v;
    }
    // The next value of `width` bytes beyond the bytes in hand: read on, or fail when the data ends.
    void NextChunk(std::size_t width);
    // Brings the next n bytes (which the source holds) into hand, with the rest of a chunk.
    void Refill(std::size_t n);
    [[noreturn]] void FailTruncated(std::size_t width) const;
    template <class T>
    [[gnu::always_inline]] void writeValue(T v)
    {
        std::uint8_t* at = room(sizeof(T));
        storeLE<T>(at, v);
    }
    // Where the next n bytes go: the buffer grows by doubling and is cut to what was written
    // when it is handed out.
    std::uint8_t* room(std::size_t n)
    {
        if (m_out.size() - m_written < n) [[unlikely]]
            grow(n);
        std::uint8_t* at = m_out.data() + m_written;
        m_written += n;
        return at;
    }
    void grow(std::size_t n);
    void writeRaw(ByteView bytes);
    ByteView StringBytes();
    const CRuntimeClass* ReadClass(std::size_t tagOffset, std::uint32_t tag, std::uint16_t word);
    void WriteClass(const CRuntimeClass* cls);

    Mode m_mode;
    std::string m_fileName;
    const ClassRegistry* m_registry = nullptr;
    // Loading: the bytes in hand (all of them, or the current chunk of a source), the position in
    // them, the offset of their first byte and the size of the whole.
    ByteView m_in;
    std::size_t m_pos = 0;
    std::size_t m_base = 0;
    std::size_t m_size = 0;
    ChunkReader m_readChunk;
    std::size_t m_chunk = 0;
    Bytes m_chunkBuffer;
    mutable Bytes m_out;
    std::size_t m_written = 0;
    // Loading: index -> object, null for the indices of classes (and index 0, the null object),
    // in blocks that stay where they are as the table grows. The first block holds 64 entries and
    // each further one as many as all before it, so that a short archive asks for little memory
    // and a long one for few blocks.
    class LoadedObjects {
    public:
        std::size_t size() const { return m_size; }
        const std::shared_ptr<CObject>& operator[](std::size_t i) const
        {
            const auto [block, at] = place(i);
            return m_blocks[block][at];
        }
        void push_back(std::shared_ptr<CObject> object)
        {
            const auto [block, at] = place(m_size);
            if (at == 0) {
                const std::size_t entries = block == 0 ? kFirst : kFirst << (block - 1);
                m_blocks.push_back(std::make_unique<std::shared_ptr<CObject>[]>(entries));
            }
            m_blocks[block][at] = std::move(object);
            ++m_size;
        }

    private:
        static constexpr int kFirstShift = 6;
        static constexpr std::size_t kFirst = std::size_t{1} << kFirstShift;
        // Block and place of entry i: block 0 holds 0..63, block k > 0 the entries from 64 << (k - 1).
        static std::pair<std::size_t, std::size_t> place(std::size_t i)
        {
            if (i < kFirst)
                return {0, i};
            const int width = std::bit_width(i);
            return {static_cast<std::size_t>(width - kFirstShift), i - (std::size_t{1} << (width - 1))};
        }
        std::vector<std::unique_ptr<std::shared_ptr<CObject>[]>> m_blocks;
        std::size_t m_size = 0;
    };
    LoadedObjects m_loaded;
    // The classes with their indices, in index order; the indices of the objects being read (one
    // inside the other).
    std::vector<std::pair<std::uint32_t, const CRuntimeClass*>> m_loadedClasses;
    std::vector<std::uint32_t> m_reading;
    // Storing: class or object -> index.
    std::unordered_map<const void*, std::uint32_t> m_storeMap;
    std::uint32_t m_nextIndex = 1;
};

// A typed list of archived objects, kept in file order (a null element stays a null pointer).
// Serialize: count, then one object reference per element.
template <class T>
class CTypedObList {
public:
    using value_type = std::shared_ptr<T>;

    void Serialize(CArchive& ar)
    {
        if (ar.IsStoring()) {
            ar.ReserveObjects(m_items.size());
            ar.WriteCount(static_cast<std::uint32_t>(m_items.size()));
            for (const auto& p : m_items)
                ar.WriteObject(p.get());
        } else {
            std::uint32_t n = ar.ReadCount();
            ar.CheckCount(n, 2);
            std::vector<value_type> items;
            items.reserve(n);
            for (std::uint32_t i = 0; i < n; ++i)
                items.push_back(ar.template ReadObjectAs<T>());
            m_items = std::move(items);
        }
    }

    void AddTail(value_type p) { m_items.push_back(std::move(p)); }
    void RemoveAll() { m_items.clear(); }
    std::size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    T* GetAt(std::size_t i) const { return m_items.at(i).get(); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    std::vector<value_type>& items() { return m_items; }
    const std::vector<value_type>& items() const { return m_items; }

private:
    std::vector<value_type> m_items;
};

} // namespace dcs
