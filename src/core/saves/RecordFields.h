// The vocabulary of the traits tables that sit beside each saved record class: a field is a
// stream member name plus a pointer to the C++ member that holds it. The save-file schema,
// binder, encoder and the dump/pack tools are all generated from these tables.
#pragma once

#include "core/RecordList.h"

#include <string_view>
#include <tuple>

namespace Saves {

template <class C, class M>
struct Field {
    std::string_view name;
    M C::*member;
    using Class = C;
    using Type = M;
};

template <class C, class M>
constexpr Field<C, M> MakeField(std::string_view name, M C::*member) {
    return {name, member};
}

// The concrete classes a list of an interface or base type may hold, most derived first.
template <class... T>
struct TypeList {};

} // namespace Saves
