// Data handed to a panel when it opens: asked for by type.
#pragma once

#include <any>
#include <typeinfo>

namespace Modules::UI {

class IDataProvider {
public:
    virtual ~IDataProvider() = default;

    // The stored value of exactly type T, or T{} when there is none.
    template <class T>
    T GetData() const {
        if (const std::any* v = FindData(typeid(T))) return std::any_cast<T>(*v);
        return T{};
    }

protected:
    // The first stored value whose type is exactly `type`, or null.
    virtual const std::any* FindData(const std::type_info& type) const = 0;
};

} // namespace Modules::UI
