// `quavelo save dump FILE` prints a save file as JSON; `quavelo save pack JSON OUT` writes the
// JSON form back as a save file. Exit codes: 0 done, 1 read or write error, 2 usage error.
#include "app/Commands.h"
#include "app/SaveSchema.h"
#include "core/saves/JsonText.h"
#include "core/saves/SaveError.h"
#include "core/saves/SaveFileStore.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace Quavelo {

namespace {

int Dump(const std::string& file) {
    std::string bytes;
    if (int e =
            Saves::PosixSaveFileSystem().ReadAll(file, bytes, Nrbf::NrbfReader::MAX_STREAM_BYTES)) {
        std::cerr << file << ": cannot read: " << std::strerror(e) << "\n";
        return 1;
    }
    try {
        std::cout << Saves::JsonToText(Saves::DumpToJson(bytes));
    } catch (const NrbfError& err) {
        std::cerr << file << ": " << err.what() << "\n";
        return 1;
    }
    return 0;
}

int Pack(const std::string& jsonFile, const std::string& out) {
    std::ifstream in(jsonFile);
    if (!in) {
        std::cerr << jsonFile << ": cannot read\n";
        return 1;
    }
    Saves::Json json;
    try {
        json = Saves::Json::parse(in);
    } catch (const std::exception& e) {
        std::cerr << jsonFile << ": " << e.what() << "\n";
        return 1;
    }
    try {
        std::string bytes = Saves::PackFromJson(json);
        Saves::SaveFileStore(Saves::PosixSaveFileSystem(), ".").WriteAtomically(out, bytes);
    } catch (const Saves::JsonSchemaError& e) {
        std::cerr << jsonFile << ": " << e.what() << "\n";
        return 1;
    } catch (const SaveError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace

void AddSaveCommands(CLI::App& app, int& exitCode) {
    auto* save = app.add_subcommand("save", "Inspect and edit save files");
    save->require_subcommand(1);

    auto* dump = save->add_subcommand("dump", "Print a save file as JSON");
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
