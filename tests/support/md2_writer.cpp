/*
 * Serialises an MD2 model into memory, little-endian whatever the host's byte order. Section
 * offsets are computed from the element counts first, then the header and sections are appended in
 * that same order, so the two must change together. The header field functions patch or read
 * finished bytes by index.
 */
#include "support/md2_writer.h"

#include <bit>
#include <filesystem>
#include <fstream>

namespace {
// Lowest byte first: 0x01020304 becomes 04 03 02 01.
void put32(std::vector<unsigned char>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}
void put16(std::vector<unsigned char>& out, std::int16_t value)
{
    // Keeps the bit pattern of negative values: -2 becomes 0xFFFE and is written as FE FF.
    const auto bits = std::bit_cast<std::uint16_t>(value);
    out.push_back(static_cast<unsigned char>(bits));
    out.push_back(static_cast<unsigned char>(bits >> 8));
}
void putFloat(std::vector<unsigned char>& out, float value) { put32(out, std::bit_cast<std::uint32_t>(value)); }
}  // namespace

std::vector<unsigned char> Md2File::bytes() const
{
    const int numVertices = frames.empty() ? 0 : static_cast<int>(frames[0].vertices.size());
    // 40 bytes are three scale floats, three translate floats and a 16-byte name; a vertex adds 4.
    // The first frame sets the count for all.
    const int frameSize = 40 + 4 * numVertices;
    // Seventeen 4-byte fields. With 3 texture coordinates, 1 triangle and 1 frame of 3 vertices,
    // triangles start at 80, frames at 92, and the file ends at 144.
    const int offsetTexCoords = 68;
    const int offsetTriangles = offsetTexCoords + 4 * static_cast<int>(texCoords.size());
    const int offsetFrames = offsetTriangles + 12 * static_cast<int>(triangles.size());
    const int offsetEnd = offsetFrames + frameSize * static_cast<int>(frames.size());

    std::vector<unsigned char> out{'I', 'D', 'P', '2'};
    // The sixteen fields after the identifier, in Md2Field order. The skin and GL command counts
    // are 0, so their offsets simply point at the section that follows, or the end.
    const int fields[] = {8, skinWidth, skinHeight, frameSize, 0, numVertices,
                          static_cast<int>(texCoords.size()), static_cast<int>(triangles.size()), 0,
                          static_cast<int>(frames.size()), offsetTexCoords, offsetTexCoords, offsetTriangles,
                          offsetFrames, offsetEnd, offsetEnd};
    for (int field : fields) put32(out, static_cast<std::uint32_t>(field));
    for (const auto& c : texCoords)
        for (std::int16_t v : c) put16(out, v);
    for (const auto& t : triangles)
        for (std::int16_t v : t) put16(out, v);
    for (const Md2FileFrame& frame : frames) {
        for (float v : frame.scale) putFloat(out, v);
        for (float v : frame.translate) putFloat(out, v);
        // Pads short names with zeros and cuts long ones; a 16-byte name gets no terminator.
        for (std::size_t i = 0; i < 16; ++i) out.push_back(i < frame.name.size() ? frame.name[i] : '\0');
        for (const auto& vertex : frame.vertices) out.insert(out.end(), vertex.begin(), vertex.end());
    }
    return out;
}

std::int32_t md2HeaderField(const std::vector<unsigned char>& bytes, Md2Field field)
{
    const std::size_t at = 4 * static_cast<std::size_t>(field);
    std::uint32_t value = 0;
    // at() throws if the buffer ends before the field. NumVertices, index 6, starts at byte 24.
    for (int i = 0; i < 4; ++i) value |= std::uint32_t(bytes.at(at + i)) << (8 * i);
    return std::bit_cast<std::int32_t>(value);
}

void setMd2HeaderField(std::vector<unsigned char>& bytes, Md2Field field, std::int32_t value)
{
    const std::size_t at = 4 * static_cast<std::size_t>(field);
    for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<unsigned char>(std::bit_cast<std::uint32_t>(value) >> (8 * i));
}

void writeBinaryFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    const std::filesystem::path target(path);
    // A bare file name has no parent, so there is no folder to create.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
}
