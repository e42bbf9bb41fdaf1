/*
 * Draws one instance of a shared MD2 model with fixed-function OpenGL. Each draw sets material,
 * texture and colour in beginDraw(); then the global draw mode decides whether drawPose() emits
 * triangles corner by corner or drawTriangleArrays() submits the prepared arrays. The transformed
 * variants wrap the plain draws in a saved matrix. The data pointer may be null, so the plain
 * draws test it before calling the private helpers, which use it unchecked.
 */
#include "models/md2_model.h"

#include "models/key_frames.h"
#include "models/md2_model_data.h"
#include "models/model_database.h"
#include "render/texture.h"
#include "render/draw_mode.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

Md2Model::Md2Model(const std::string& modelName) : data(findModelData(modelName)) {}

BoundingSphere Md2Model::boundingSphere() const
{
    BoundingSphere sphere{position, 0.0f};
    if (!data || data->frames.empty()) return sphere;

    float mx = 0.0f, my = 0.0f, mz = 0.0f;
    // Extents are measured from the model's origin, not its middle: a mesh spanning x 10 to 12
    // counts as 12.
    for (const Md2Vertex& v : data->frames[0].vertices) {
        mx = std::max(mx, std::fabs(v.position.x));
        my = std::max(my, std::fabs(v.position.y));
        mz = std::max(mz, std::fabs(v.position.z));
    }
    // The axis is picked before scaling: extents 4, 9, 2 with scale 1, 0.5, 1 pick y and give 4.5.
    if (mx >= my && mx >= mz)
        sphere.radius = mx * scale.x;
    else if (my >= mz)
        sphere.radius = my * scale.y;
    else
        sphere.radius = mz * scale.z;
    return sphere;
}

void Md2Model::beginDraw() const
{
    applyMaterial();
    glBindTexture(GL_TEXTURE_2D, textureOrWhite(data->skin.glName()));
    // The current colour persists between draws; white keeps an earlier one from tinting the skin.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void Md2Model::drawFrame(float time) const
{
    if (!data) return;
    beginDraw();
    switch (DrawMode::instance().mode) {
    case DrawMode::Immediate:
        // keyFrameAt() returns 0 for a count of 0 too, so emptiness has to be tested before
        // indexing.
        if (!data->frames.empty()) {
            const Md2Frame& frame = data->frames[keyFrameAt(time, static_cast<int>(data->frames.size()))];
            drawPose(frame, frame, 0.0f);
        }
        break;
    case DrawMode::VertexArrays:
        drawTriangleArrays(false);
        break;
    case DrawMode::BufferObjects:
        drawTriangleArrays(true);
        break;
    default:
        break;
    }
}

void Md2Model::drawPose(const Md2Frame& a, const Md2Frame& b, float t) const
{
    const float s = 1.0f - t;
    // Texture coordinates are stored in skin pixels: s 64 on a skin 256 wide becomes 0.25.
    // Decoding refuses triangles with a skin size of zero or less, so the divisors are positive.
    const float skinWidth = static_cast<float>(data->header.skinWidth);
    const float skinHeight = static_cast<float>(data->header.skinHeight);
    glBegin(GL_TRIANGLES);
    for (const Md2Triangle& triangle : data->triangles) {
        for (int k = 0; k < 3; ++k) {
            // Decoding gives each frame the same number of vertices and checks the triangle
            // indices against it, so one index fits both frames.
            const Md2Vertex& va = a.vertices[triangle.vertexIndex[k]];
            const Md2Vertex& vb = b.vertices[triangle.vertexIndex[k]];
            const Md2TexCoord& c = data->texCoords[triangle.texCoordIndex[k]];
            glTexCoord2f(c.s / skinWidth, c.t / skinHeight);
            // Normals are kept in the file's axes; (x, z, -y) turns them like the positions.
            glNormal3f(s * va.normal.x + t * vb.normal.x, s * va.normal.z + t * vb.normal.z,
                       -(s * va.normal.y + t * vb.normal.y));
            glVertex3f(va.position.x + t * (vb.position.x - va.position.x),
                       va.position.y + t * (vb.position.y - va.position.y),
                       va.position.z + t * (vb.position.z - va.position.z));
        }
    }
    glEnd();
}

void Md2Model::drawTriangleArrays(bool throughBuffers) const
{
    if (data->triangles.empty()) return;
    // Buffer-object mode streams the arrays anew on every draw; the pointers are then buffer offsets.
    auto source = [&](int buffer, const std::vector<float>& array) -> const void* {
        if (!throughBuffers) return array.data();
        glBindBuffer(GL_ARRAY_BUFFER, data->buffer(buffer));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(array.size() * sizeof(float)), array.data(),
                     GL_STREAM_DRAW);
        // Null means offset 0 in the buffer just bound.
        return nullptr;
    };
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    // source() runs as an argument, hence before the pointer call, which records the buffer bound
    // at that moment. This ties each array to its own buffer.
    glVertexPointer(3, GL_FLOAT, 0, source(0, data->trianglePositions));
    glTexCoordPointer(2, GL_FLOAT, 0, source(1, data->triangleTexCoords));
    glNormalPointer(GL_FLOAT, 0, source(2, data->triangleNormals));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(3 * data->triangles.size()));
    // While a buffer stays bound, later pointer calls would take client memory addresses as buffer
    // offsets.
    if (throughBuffers) glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
}

void Md2Model::drawAnimated(float time) const
{
    if (!data) return;
    glPushMatrix();
    beginDraw();
    // Material and texture are already set by now, even if nothing is drawn. The early exit needs
    // its own pop to keep the matrix stack balanced.
    if (DrawMode::instance().mode != DrawMode::Immediate || data->frames.empty()) {
        glPopMatrix();
        return;
    }
    const KeyFrameBlend blend = keyFrameBlendAt(time, static_cast<int>(data->frames.size()));
    drawPose(data->frames[blend.from], data->frames[blend.to], blend.t);
    glPopMatrix();
}

void Md2Model::applyTransform() const
{
    // OpenGL applies the last call to the vertices first: they are scaled, turned about Z, Y and
    // X, then moved. Translating later would scale and rotate the position as well.
    glTranslatef(position.x, position.y, position.z);
    glRotatef(rotation.x, 1.0f, 0.0f, 0.0f);
    glRotatef(rotation.y, 0.0f, 1.0f, 0.0f);
    glRotatef(rotation.z, 0.0f, 0.0f, 1.0f);
    glScalef(scale.x, scale.y, scale.z);
}

void Md2Model::drawFrameTransformed(float time) const
{
    glPushMatrix();
    applyTransform();
    drawFrame(time);
    glPopMatrix();
}

void Md2Model::drawAnimatedTransformed(float time) const
{
    glPushMatrix();
    applyTransform();
    drawAnimated(time);
    glPopMatrix();
}
