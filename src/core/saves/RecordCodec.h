// The record codec generated from the records' traits tables: the encoder, the binder and the
// JSON form used by `quavelo save dump` and `save pack`, tied together per root type.
#pragma once

#include "core/saves/RecordStream.h"

namespace Saves {

// ---- roots ----------------------------------------------------------------------------------

// Every root type the program can decode adds its record tree here (RootCodec does it for each
// root it is instantiated for), so the saves layer needs no list of the game's records.
void RegisterRootAllowList(void (*allow)(NrbfAllowList&));
// The allow-list of every type any save file may contain: all registered roots together. A
// file's root type is checked when it binds, so a wrong root reads as "root is X, expected Y".
const NrbfAllowList& SchemaAllowList();

template <class T>
struct RootCodec {
    // Appends the stream to `out` (normally empty; its capacity is reused).
    static void EncodeInto(const T& root, std::string& out) {
        thread_local EncodeState shared;
        EncodeState nested; // only if a record's writer saved again while encoding
        EncodeState& state = shared.busy ? nested : shared;
        struct Busy {
            EncodeState& s;
            explicit Busy(EncodeState& state) : s(state) { s.busy = true; }
            ~Busy() { s.busy = false; }
        } busy(state);
        state.Reset();
        const std::size_t start = out.size();
        out.reserve(start + state.lastSize);
        Encoder e(out, state);
        std::int32_t rootId = e.nextId++;
        e.w.Header(rootId);
        e.gameLibrary = e.nextId++;
        e.w.Library(e.gameLibrary, Nrbf::GAME_LIBRARY);
        WriteRecord<T>(e, &root, rootId);
        for (std::size_t i = 0; i < e.queue.size(); ++i) {
            auto job = e.queue[i];
            job.write(e, job.object, job.id);
        }
        e.w.MessageEnd();
        state.lastSize = out.size() - start;
    }
    static std::string Encode(const T& root) {
        std::string out;
        EncodeInto(root, out);
        return out;
    }
    static std::shared_ptr<T> Bind(const NrbfGraph& g) {
        (void)registered;
        Binder b(g);
        const NrbfClass& cls = b.ClassOf(g.Root());
        if (cls.name != RecordTraits<T>::TYPE_NAME || cls.library != GAME_LIBRARY_SIMPLE)
            b.Fail(g.Root().offset,
                   fmt::format("root is {}, expected {}", cls.name, RecordTraits<T>::TYPE_NAME));
        return BindRecord<T>(b, g.root);
    }
    // Throws NrbfError.
    static std::shared_ptr<T> Decode(std::string_view bytes) {
        (void)registered;
        if (auto bound = TryDecodeStream<T>(bytes)) return bound;
        return DecodeGraph(bytes);
    }
    // The graph path alone, which every stream the one-pass path misses takes.
    static std::shared_ptr<T> DecodeGraph(std::string_view bytes) {
        // The graph is bound at once; only its (small) tables are kept, for the next load.
        thread_local NrbfGraph graph;
        struct ClearOnExit {
            NrbfGraph& g;
            ~ClearOnExit() { g.Clear(); }
        } clear{graph};
        Nrbf::NrbfReader::DecodeInto(bytes, SchemaAllowList(), graph);
        return Bind(graph);
    }
    static Json ToJson(const T& root) { return RecordToJson(root); }

private:
    static inline const bool registered = (RegisterRootAllowList(&AllowRecord<T>), true);

public:
    // Throws JsonSchemaError.
    static std::shared_ptr<T> FromJson(const Json& j) {
        if (!j.is_object() || !j.contains("$type") || j["$type"] != RecordTraits<T>::TYPE_NAME)
            JsonFail("$.$type", fmt::format("expected {}", RecordTraits<T>::TYPE_NAME));
        auto root = std::make_shared<T>();
        RecordFromJson(j, "$", *root);
        return root;
    }
};

} // namespace Saves
