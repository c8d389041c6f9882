// The merging of relation table files.
#include "simulator/transfer/relation_merge.h"
#include "platform/file/file.h"
#include "simulator/points/dcs_index.h"

namespace dcs::simulator {

// Merges relation files in two phases, so that an unreadable file is noticed while the target
// table is still untouched. ReadMergeSources loads every list or returns an error naming the file;
// MergeRelations then empties those lists, moving relations that pass the check into the table.
std::string MergeReadError::message() const
{
    return "文件“" + file.string() + "”不能读取，合并没有进行!\n" + reason;
}

MergeSources ReadMergeSources(const std::vector<std::filesystem::path>& files, std::optional<MergeReadError>& error)
{
    // Clears an error left from an earlier call, which would otherwise look like a failure of this
    // one.
    error.reset();
    MergeSources sources;
    sources.files.reserve(files.size());
    for (const auto& path : files) {
        try {
            const Bytes data = readFile(path);
            MergeSources::File file{path, readRelationList(data, path.string())};
            sources.total += file.relations.GetCount();
            sources.files.push_back(std::move(file));
        } catch (const std::exception& e) {
            error = MergeReadError{path, e.what()};
            return {};
        }
    }
    return sources;
}

std::size_t MergeRelations(MergeSources& sources, DcsPointLists& points, RelationTable& table,
                           const SimulatorTables& sim, const CheckOptions& options,
                           std::vector<CRelationEntry>& check, const std::function<void()>& step)
{
    const DcsIndex dcs(points);
    std::size_t added = 0;
    for (auto& file : sources.files) {
        const std::string path = file.path.string();
        for (auto& r : file.relations) {
            // The table passed in already holds the relations accepted before this one, from
            // earlier files too.
            if (CheckRelation(*r, table, dcs, sim, options, path, check)) {
                r->m_bValid = 1;
                r->m_pLink = nullptr;
                table.m_listRelation.AddTail(std::move(r));
                ++added;
            }
            if (step)
                step();
        }
        // Drops the rejected relations and the moved-from entries, so the sources serve one merge
        // only; total keeps its value.
        file.relations.RemoveAll();
    }
    return added;
}

} // namespace dcs::simulator
