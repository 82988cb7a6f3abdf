// Holder of the desktop backend factory.
#include "platform/render_backend.h"

namespace platform {
namespace {
DesktopBackendFactory& Factory() {
    static DesktopBackendFactory factory;
    return factory;
}
} // namespace

void SetDesktopBackendFactory(DesktopBackendFactory factory) {
    Factory() = std::move(factory);
}

const DesktopBackendFactory& GetDesktopBackendFactory() {
    return Factory();
}

} // namespace platform
