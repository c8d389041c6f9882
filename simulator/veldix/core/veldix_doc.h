// The document of the link: the relation list between simulator variables and DCS points, read
// from the text point table (the start document) the first time and from the cache
// "Hoza-W8DCS-PointTable.lst" beside the program ever after; the station database; the relation
// array bound to the link tables; the ten command values; the simulator library opened for it.
#pragma once

#include "platform/log/log.h"
#include "simulator/addresses/address_book.h"
#include "simulator/veldix/core/exchange_tick.h"
#include "simulator/veldix/core/link_tables.h"
#include "simulator/veldix/core/relation_array.h"
#include "simulator/veldix/core/relation_item.h"
#include "simulator/veldix/core/sim_library.h"
#include "simulator/veldix/core/station_database.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dcs::veldix {

// The start document: "C:\MMI.LST" has no drive here; it is "MMI.LST" in the program folder.
inline constexpr const char* kDefaultStartDocument = "MMI.LST";
std::filesystem::path startDocumentPath(const std::filesystem::path& programFolder);

// The command texts of the command words 0 to 9 ("运行\冻结" ... "预留命令字").
const char* commandWordText(std::int32_t number);

// The progress window shown while a document opens (dialog 131).
struct OpenProgress {
    static constexpr const char* kCaption = "处理数据中...";
    static constexpr const char* kDoCaption = "DCS的DO点排序";
    std::function<void(const char* caption, std::size_t range)> begin;
    std::function<void(const char* caption)> setCaption;
    std::function<void()> step;
    std::function<void()> end;
};

class CVELDIX_COM_W8DCSDoc {
public:
    struct Context {
        std::filesystem::path programFolder;
        simulator::AddressBook& addresses;
        LinkTables& links;
        std::shared_ptr<SimLibrary> library;
        Log& log;
        OpenProgress progress;
        // The station supervision around a database read (stopped before, chosen again after).
        std::function<void()> beforeDatabaseRead;
        std::function<void()> afterDatabaseRead;
    };

    explicit CVELDIX_COM_W8DCSDoc(Context context) : m_context(std::move(context)) {}
    ~CVELDIX_COM_W8DCSDoc() { DeleteContents(); }
    CVELDIX_COM_W8DCSDoc(const CVELDIX_COM_W8DCSDoc&) = delete;
    CVELDIX_COM_W8DCSDoc& operator=(const CVELDIX_COM_W8DCSDoc&) = delete;

    // Opens a document: false, with the message and the open document unchanged, when the file
    // cannot be read. The exchange must not run (the caller stops it first).
    bool OnOpenDocument(const std::filesystem::path& path);
    void DeleteContents();

    RelationList m_relations;
    std::vector<RelationRecord> m_relationArray;
    StationDatabase m_database;
    CommandValues m_commandValues{};
    bool m_libraryOpened = false;

private:
    // Builds the relation list from the cache; false when the cache cannot be read.
    bool bindFromCache(RelationList cached);
    void bindFromText(std::string_view text);
    void buildRelationArray();

    Context m_context;
};

} // namespace dcs::veldix
