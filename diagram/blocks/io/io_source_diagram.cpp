/*
 * Loads the objects of a saved diagram straight from the file's bytes, without building a
 * document. The station variant only forms the path and hands it on, so the reading and its error
 * handling sit in one place.
 */
#include "diagram/blocks/io/io_source_diagram.h"
#include "platform/file/file.h"

#include "diagram/model/dovo_doc.h"
#include "platform/paths/paths.h"

namespace dcs::diagram {

std::optional<SourceObjects> ReadDiagramObjects(const std::filesystem::path& file)
{
    try {
        const Bytes data = readFile(file);
        CArchive ar(data, &CDovoDoc::Classes(), file.string());
        ar.ReadInt(); // format version
        ar.ReadInt(); // sequence counter
        CTypedObList<CQvObj> list;
        list.Serialize(ar);
        // Null entries are dropped, so positions here can differ from those in the file.
        SourceObjects out;
        for (const auto& obj : list)
            if (obj)
                out.push_back(obj);
        return out;
    } catch (const std::exception&) {
        // An empty diagram gives an empty vector, which callers can tell from this failure result.
        return std::nullopt;
    }
}

std::optional<SourceObjects> ReadSourceDiagram(const std::filesystem::path& programFolder, int station)
{
    const std::string rel = "\\Project\\Fbd\\dovo_" + std::to_string(station) + ".fbd";
    return ReadDiagramObjects(programFolder.empty() ? resolvePath(rel) : resolvePath(programFolder, rel));
}

} // namespace dcs::diagram
