// ZeroRotationSetter.
#include "ui/ZeroRotationSetter.h"

#include "platform/math.h"
#include "platform/transform.h"

// Runs in LateUpdate so that rotation a parent picked up during Update is already in place when it
// is overridden.
void ZeroRotationSetter::LateUpdate() {
    transform().SetRotation(platform::QUATERNION_IDENTITY);
}
