// The two static save-file facades. Both sit over the one file store, so a record saved
// through either loads through the other. Save throws SaveError; Load never throws and returns
// null when there is no readable record of the type.
#pragma once

#include "core/saves/RecordCodec.h"
#include "core/saves/SaveError.h"
#include "core/saves/SaveFileStore.h"

#include <memory>
#include <string>

namespace Saves {

// Decodes a record and holds it to its type's CheckRecord (found beside its traits): a record
// that decodes with impossible values counts as undecodable. Throws NrbfError.
template <class T>
std::shared_ptr<T> DecodeChecked(std::string_view bytes) {
    std::shared_ptr<T> record = RootCodec<T>::Decode(bytes);
    if (std::string fault = CheckRecord(*record); !fault.empty())
        throw NrbfError(0,
                        fmt::format("{}: impossible value: {}", RecordTraits<T>::TYPE_NAME, fault));
    return record;
}

template <class T>
void SaveRecord(const std::string& filename, const T& data) {
    std::string bytes;
    try {
        bytes = RootCodec<T>::Encode(data);
    } catch (const std::logic_error& e) {
        throw SaveError(filename, EINVAL, fmt::format("{}: {}", filename, e.what()));
    }
    SaveFileStore::Default().Save(filename, bytes,
                                  [](std::string_view old) { (void)DecodeChecked<T>(old); });
}

template <class T>
std::shared_ptr<T> LoadRecord(const std::string& filename) {
    std::shared_ptr<T> result;
    try {
        SaveFileStore::Default().Load(
            filename, [&](std::string_view bytes) { result = DecodeChecked<T>(bytes); });
    } catch (const std::exception& e) {
        platform::Log::Errorf("saves", "{}: {}", filename, e.what());
        return nullptr;
    }
    return result;
}

} // namespace Saves

namespace Modules::Saves {

class Serializer {
public:
    template <class T>
    static void Save(const std::string& filename, const T& data) {
        ::Saves::SaveRecord(filename, data);
    }
    template <class T>
    static std::shared_ptr<T> Load(const std::string& filename) {
        return ::Saves::LoadRecord<T>(filename);
    }
    static void Delete(const std::string& filename) {
        ::Saves::SaveFileStore::Default().Delete(filename);
    }
    static bool IsFileExist(const std::string& filename) {
        return ::Saves::SaveFileStore::Default().Exists(filename);
    }
};

} // namespace Modules::Saves

namespace Quavelo::Save {

class Serializer {
public:
    template <class T>
    static void Save(const std::string& filename, const T& data) {
        ::Saves::SaveRecord(filename, data);
    }
    template <class T>
    static std::shared_ptr<T> Load(const std::string& filename) {
        return ::Saves::LoadRecord<T>(filename);
    }
    static void Delete(const std::string& filename) {
        ::Saves::SaveFileStore::Default().Delete(filename);
    }
    static void DeleteAll() { ::Saves::SaveFileStore::Default().DeleteAll(); }
};

} // namespace Quavelo::Save
