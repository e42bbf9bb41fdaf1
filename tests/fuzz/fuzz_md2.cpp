// Feeds arbitrary bytes to the MD2 decoder: every refusal must be clean and every accepted file must
// hold only arrays that agree with each other.
#include "models/md2_model_data.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Keeps the reads below from being optimised away.
volatile float fuzzSink;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    Md2ModelData model;
    if (!model.decode(bytes, size, "fuzz.md2")) return 0;

    // What the draw code walks: every triangle corner names an existing vertex in every frame.
    const std::size_t triangles = model.triangles.size();
    if (model.trianglePositions.size() != 9 * triangles || model.triangleNormals.size() != 9 * triangles ||
        model.triangleTexCoords.size() != 6 * triangles)
        std::abort();
    float sum = 0;
    for (const Md2Frame& frame : model.frames) {
        for (const Md2Triangle& triangle : model.triangles) {
            for (int k = 0; k < 3; ++k) {
                sum += frame.vertices.at(triangle.vertexIndex[k]).position.x;
                sum += model.texCoords.at(triangle.texCoordIndex[k]).s;
            }
        }
    }
    fuzzSink = sum;
    return 0;
}
