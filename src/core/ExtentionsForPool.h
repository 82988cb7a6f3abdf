// Returning a pooled instance through the pool manager singleton.
#pragma once

#include "core/PoolManager.h"

namespace ExtentionsForPool {
template <class T>
void ReturnToPool(T* instance) {
    PoolManager::Instance()->ReturnToPool(instance);
}
} // namespace ExtentionsForPool
