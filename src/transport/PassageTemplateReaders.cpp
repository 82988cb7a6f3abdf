// Ground rectangles and drawn primitives of passage templates.
#include "transport/PassageTemplateReaders.h"

#include <string>

using platform::ContentReader;
using platform::Vector3;

namespace PassageTemplateReaders {

// Reads the body primitives and ground rectangles of templates into plain values, checking each
// object's keys as it goes. Shape and size are required for a primitive, while a missing offset or
// colour leaves the BodyPrimitive default.
std::vector<BodyPrimitive> ReadPrimitives(const ContentReader& list) {
    std::vector<BodyPrimitive> out;
    list.ExpectArray();
    for (std::size_t i = 0; i < list.Size(); ++i) {
        ContentReader p = list.Element(i);
        BodyPrimitive prim;
        std::string shape;
        p.Field("shape", shape);
        if (shape == "box")
            prim.shape = BodyPrimitive::Shape::Box;
        else if (shape == "cylinder")
            prim.shape = BodyPrimitive::Shape::Cylinder;
        else if (shape == "cone")
            prim.shape = BodyPrimitive::Shape::Cone;
        else
            p.Child("shape").Expected("\"box\", \"cylinder\" or \"cone\"");
        prim.size = ReadVector3(p.Child("size"));
        if (p.HasValue("offset")) prim.offset = ReadVector3(p.Child("offset"));
        if (p.HasValue("color")) prim.color = ReadColor(p.Child("color"));
        p.Consume("size");
        p.Consume("offset");
        p.Consume("color");
        p.Done();
        out.push_back(prim);
    }
    return out;
}

// Flattens the ground plane into a Rect: its x is world x and its y is world z, so the origin's
// height is ignored. Equal corners pass and give a zero extent. With origin (10, 0, 20), min [1,
// 2] and max [4, 6] become position (11, 22) and size (3, 4).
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
