// Ground rectangles of passage templates (crowd areas and the like).
#include "transport/PassageTemplateReaders.h"

using platform::ContentReader;
using platform::Vector3;

namespace PassageTemplateReaders {

platform::Rect ReadGroundRect(const ContentReader& r, Vector3 origin) {
    r.ExpectObject();
    const platform::Vector2 lo = ReadVector2(r.Child("min"));
    const platform::Vector2 hi = ReadVector2(r.Child("max"));
    r.Consume("min");
    r.Consume("max");
    r.Done();
    if (hi.x < lo.x || hi.y < lo.y) r.Fail("\"max\" must not be below \"min\"");
    return {lo.x + origin.x, lo.y + origin.z, hi.x - lo.x, hi.y - lo.y};
}

} // namespace PassageTemplateReaders
