// The list type of saved records. Like a .NET List<T> field it is nullable, holds elements of
// derived classes, and can be shared by two owners (the booster controller holds the very list
// object its continent record saves).
#pragma once

#include <memory>
#include <vector>

template <class E>
using RecordList = std::shared_ptr<std::vector<std::shared_ptr<E>>>;

template <class E>
RecordList<E> MakeRecordList() {
    return std::make_shared<std::vector<std::shared_ptr<E>>>();
}

// Per-record description of the saved members, specialised beside each record class and read
// by the save-file schema, binder and tools. Records befriend it to expose private saved fields.
template <class T>
struct RecordTraits;
