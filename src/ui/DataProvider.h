// DataProvider: a data provider over a list of values of any type, asked for by exact type in
// list order. Pack each value of a distinct type once.
#pragma once

#include "ui/IDataProvider.h"

#include <any>
#include <utility>
#include <vector>

namespace Modules::UI {

class DataProvider : public IDataProvider {
public:
    template <class... T>
    explicit DataProvider(T... values) {
        _data.reserve(sizeof...(T));
        (_data.emplace_back(std::move(values)), ...);
    }

protected:
    const std::any* FindData(const std::type_info& type) const override {
        for (const auto& v : _data)
            if (v.type() == type) return &v;
        return nullptr;
    }

private:
    std::vector<std::any> _data;
};

} // namespace Modules::UI
