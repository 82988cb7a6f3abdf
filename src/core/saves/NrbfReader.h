// Decodes an MS-NRBF stream into an NrbfGraph under hostile-input rules: only allow-listed
// type names, no recursion (an explicit stack capped at MAX_NESTING), no allocation that the
// remaining bytes cannot back, ids checked for zero, duplicates, dangling references and cycles.
#pragma once

#include "core/saves/NrbfError.h"
#include "core/saves/NrbfGraph.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Nrbf {

// The type names (canonical) and library simple names that may appear as class records. A
// system class has an empty library.
class NrbfAllowList {
public:
    void Add(std::string name, std::string library);
    bool Contains(std::string_view name, std::string_view library) const;
    // The allow-list's own copy of the name (stable while the list lives), or empty when the
    // type is not allowed.
    std::string_view Find(std::string_view name, std::string_view library) const;
    // The allow-list's copy of a name allowed in any library, or empty.
    std::string_view FindName(std::string_view name) const;
    // Remembers the canonical form of a fully qualified name the writer uses, so the reader
    // maps it without building the canonical string for every stream. Allows nothing.
    void AddAlias(std::string qualified);
    // The canonical form of a remembered qualified name, or empty.
    std::string_view FindAlias(std::string_view qualified) const;

private:
    std::vector<std::pair<std::string, std::string>> _types;   // sorted
    std::vector<std::pair<std::string, std::string>> _aliases; // qualified -> canonical, sorted
};

class NrbfReader {
public:
    static constexpr std::size_t MAX_NESTING = 64;
    static constexpr std::size_t MAX_STREAM_BYTES = 4u << 20;

    // Throws NrbfError with the offset of the fault. The graph keeps a copy of `bytes` and
    // borrows names from `allowed`.
    static NrbfGraph Decode(std::string_view bytes, const NrbfAllowList& allowed);
    // Decode into `g` (emptied first, its tables reused) without copying: the graph's texts
    // view `bytes`, which must outlive its use (a graph bound at once).
    static void DecodeInto(std::string_view bytes, const NrbfAllowList& allowed, NrbfGraph& g);
};

} // namespace Nrbf
