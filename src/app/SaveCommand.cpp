// `quavelo save dump FILE` prints a save file as JSON; `quavelo save pack JSON OUT` writes the
// JSON form back as a save file. Exit codes: 0 done, 1 read or write error, 2 usage error.
#include "app/Commands.h"
#include "app/SaveSchema.h"
#include "core/saves/JsonText.h"
#include "core/saves/SaveError.h"
#include "core/saves/SaveFileStore.h"

#include "platform/content_json.h"
#include "platform/file_io.h"
#include "platform/log.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>

#include <cstdio>
#include <iostream>

namespace Quavelo {

namespace {

// The return value becomes the exit code of the process. JSON goes to stdout and every message to
// stderr, so the output can be redirected into a file and later given to Pack.
int Dump(const std::string& file) {
    std::string bytes;
    // ReadAll yields 0 on success, so a non-zero value enters the branch: either an errno value or
    // NOT_A_REGULAR_FILE, which strerror does not know and which is therefore worded here.
    if (int e =
            Saves::PosixSaveFileSystem().ReadAll(file, bytes, Nrbf::NrbfReader::MAX_STREAM_BYTES)) {
        std::string why = e == Saves::NOT_A_REGULAR_FILE ? "not a regular file"
                          : e == ELOOP                   ? "is a symbolic link"
                                                         : std::strerror(e);
        std::cerr << platform::EscapeForLog(file) << ": cannot read: " << why << "\n";
        return 1;
    }
    try {
        // Decoding and formatting finish before the stream receives anything, so a file that fails
        // to decode leaves stdout empty.
        std::cout << Saves::JsonToText(Saves::DumpToJson(bytes));
    } catch (const NrbfError& err) {
        // Type and member names in the message come from the file.
        std::cerr << platform::EscapeForLog(file) << ": " << platform::EscapeForLog(err.what())
                  << "\n";
        return 1;
    } catch (const nlohmann::json::exception& err) {
        std::cerr << platform::EscapeForLog(file) << ": "
                  << platform::detail::DescribeJsonException(err) << "\n";
        return 1;
    }
    return 0;
}

int Pack(const std::string& jsonFile, const std::string& out) {
    const std::string shown = platform::EscapeForLog(jsonFile);
    std::string text;
    if (platform::Result r = platform::ReadWholeFile(jsonFile, text); !r) {
        std::cerr << platform::EscapeForLog(r.error()) << "\n";
        return 1;
    }
    Saves::Json json;
    if (std::string error = platform::ParseJsonBounded(text, json); !error.empty()) {
        std::cerr << shown << ": " << error << "\n";
        return 1;
    }
    // PackFromJson builds all the bytes before the store is touched, so a schema error leaves an
    // existing OUT file as it was.
    try {
        std::string bytes = Saves::PackFromJson(json);
        Saves::SaveFileStore(Saves::PosixSaveFileSystem(), ".").WriteAtomically(out, bytes);
    } catch (const Saves::JsonSchemaError& e) {
        // Schema errors concern the input, so they carry the name of the JSON file; a SaveError
        // comes from the writing side and is printed without it.
        std::cerr << shown << ": " << platform::EscapeForLog(e.what()) << "\n";
        return 1;
    } catch (const SaveError& e) {
        std::cerr << platform::EscapeForLog(e.what()) << "\n";
        return 1;
    }
    return 0;
}

} // namespace

// The callbacks keep a reference to exitCode and run inside app.parse, so the caller's variable
// must outlive the parse.
void AddSaveCommands(CLI::App& app, int& exitCode) {
    auto* save = app.add_subcommand("save", "Inspect and edit save files");
    // `save` without dump or pack is a parse error, which main turns into exit code 2.
    save->require_subcommand(1);

    auto* dump = save->add_subcommand("dump", "Print a save file as JSON");
    // The option writes into this string during the parse, after this function has returned. The
    // callback's copy of the shared pointer keeps it alive until then; a plain local would dangle.
    auto dumpFile = std::make_shared<std::string>();
    dump->add_option("FILE", *dumpFile, "Save file (.dat)")->required();
    dump->callback([&exitCode, dumpFile] { exitCode = Dump(*dumpFile); });

    auto* pack = save->add_subcommand("pack", "Write a save file from its JSON form");
    auto packIn = std::make_shared<std::string>();
    auto packOut = std::make_shared<std::string>();
    pack->add_option("JSON", *packIn, "JSON as printed by save dump")->required();
    pack->add_option("OUT", *packOut, "Save file to write")->required();
    pack->callback([&exitCode, packIn, packOut] { exitCode = Pack(*packIn, *packOut); });
}

} // namespace Quavelo
