// corvantis-model-sheet [OUT.png [CELL]]: renders every model of the game, through the game's own model
// loading and drawing, into one contact sheet for looking at the generated data, and a scene of
// them placed as the game places them into OUT-scene.png. Run it in the folder that holds data/
// (the build folder), under a display.
//
// Sheet: one row per model, in the model table's order. Columns: four poses a quarter of a loop
// apart seen from ahead and above, then the first pose from the side and from above.
// Scene: towers in the slots of a planet, enemies at their game scales flying at the sun, and the
// shots of the towers flying at them, each turned and scaled the way the game does it.
#include "core/program.h"
#include "math/pi.h"
#include "math/screen.h"
#include "models/md2_model.h"
#include "models/md2_model_data.h"
#include "models/model_database.h"
#include "platform/platform.h"
#include "render/shader.h"
#include "world/enemy.h"

#include <GL/glew.h>
#include <GL/glu.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>


namespace {

int cellSize = 160;  // pixels of one picture of the sheet
constexpr int kColumns = 6;

enum class Use { Enemy, Tower, Projectile };

struct SheetRow {
    const char* name;
    Use use;
    Vector forward;  // where the model looks, in its own axes
};

const SheetRow kRows[] = {
    {"dragon", Use::Enemy, {0, 0, 1}},       {"azuredragon", Use::Enemy, {0, 0, 1}},
    {"greendragon", Use::Enemy, {0, 0, 1}},  {"caco", Use::Enemy, {1, 0, 0}},
    {"cube", Use::Enemy, {0, 0, 1}},         {"dolphin", Use::Enemy, {0, 0, 1}},
    {"fighter", Use::Enemy, {0, 0, 1}},      {"windserpent", Use::Enemy, {0, 0, 1}},
    {"corruptedmoonwell", Use::Tower, {0, 0, 1}}, {"frost", Use::Tower, {0, 0, 1}},
    {"obelisk", Use::Tower, {0, 0, 1}},      {"tower_generator", Use::Tower, {0, 0, 1}},
    {"tower_mage", Use::Tower, {0, 0, 1}},   {"arrow", Use::Projectile, {0, 0, -1}},
    {"bullet", Use::Projectile, {0, 0, 1}},  {"frostP", Use::Projectile, {0, 0, 1}},
    {"missile", Use::Projectile, {0, 0, 1}},
};
constexpr int kRowCount = sizeof kRows / sizeof kRows[0];

struct Bounds {
    Vector centre;
    float radius = 1;
};

Bounds frameBounds(const Md2ModelData& data)
{
    Vector low(1e30f, 1e30f, 1e30f), high(-1e30f, -1e30f, -1e30f);
    for (const Md2Vertex& v : data.frames.at(0).vertices) {
        low = Vector(std::min(low.x, v.position.x), std::min(low.y, v.position.y), std::min(low.z, v.position.z));
        high = Vector(std::max(high.x, v.position.x), std::max(high.y, v.position.y), std::max(high.z, v.position.z));
    }
    Bounds b;
    b.centre = Vector((low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);
    b.radius = std::max(0.5f * (high - low).length(), 1e-3f);
    return b;
}

void drawCell(const SheetRow& row, Md2Model& model, int column)
{
    const Bounds bounds = frameBounds(*model.data);
    const Vector f = row.forward, up(0, 1, 0);
    Vector side;
    side.cross(up, f);
    Vector view;  // from the model's centre towards the eye
    if (column < 4) view = Vector(f.x + 0.7f * side.x, 0.5f + f.y, f.z + 0.7f * side.z);
    else if (column == 4) view = side;
    else view = Vector(0.05f * f.x, 1, 0.05f * f.z);
    view.normalize();
    const float distance = bounds.radius / std::sin(15 * piFloat / 180) * 1.05f;

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(30, 1, distance * 0.05f, distance * 4);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat eyeLight[] = {0, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, eyeLight);
    const Vector eye = bounds.centre + Vector(view.x * distance, view.y * distance, view.z * distance);
    const Vector lookUp = column == 5 ? f : up;
    gluLookAt(eye.x, eye.y, eye.z, bounds.centre.x, bounds.centre.y, bounds.centre.z, lookUp.x, lookUp.y, lookUp.z);

    const int frames = model.data->header.numFrames;
    const int pose = column < 4 ? column : 0;
    if (row.use == Use::Enemy) model.drawAnimated(15.0f * pose);
    else model.drawFrame(static_cast<float>(frames * pose / 4));
}

// Turns the model's own `forward` axis onto `direction`, as enemies and projectiles turn theirs.
void faceAlong(const Vector& forward, Vector direction)
{
    direction.normalize();
    const FacingTurn turn = facingTurn(forward, direction);
    glRotatef(turn.degrees, turn.axis.x, turn.axis.y, turn.axis.z);
}

struct Flyer {
    const char* name;
    Vector forward;
    float scale;
    Vector position;
};

// Enemies at the scales of their type keys, and a few shots (the arrow mirrored along Z).
const Flyer kEnemies[] = {
    {"caco", {1, 0, 0}, 0.005f, {2.5f, 1.8f, 0.5f}},       {"cube", {0, 0, 1}, 0.05f, {4.2f, 0.6f, 1.0f}},
    {"dragon", {0, 0, 1}, 0.05f, {2.8f, -1.8f, 1.5f}},     {"dolphin", {0, 0, 1}, 0.002f, {5.0f, -0.8f, -0.5f}},
    {"fighter", {0, 0, 1}, 0.01f, {1.2f, 2.8f, 2.0f}},     {"windserpent", {0, 0, 1}, 0.025f, {-0.5f, 3.4f, -2.0f}},
    {"greendragon", {0, 0, 1}, 0.005f, {3.6f, -2.6f, 1.8f}}, {"azuredragon", {0, 0, 1}, 0.01f, {4.6f, 2.4f, 0.0f}},
};

void drawScene()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, double(screenWidth) / screenHeight, 0.1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat eyeLight[] = {0, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, eyeLight);
    gluLookAt(0.5, 1.5, 9, 0.5, 0.3, 0, 0, 1, 0);

    // The sun and a planet of radius 1, plain colours without the lighting program.
    useProgram(nullptr);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    GLUquadric* quadric = gluNewQuadric();
    glPushMatrix();
    glColor3f(1.0f, 0.8f, 0.3f);
    gluSphere(quadric, 0.4, 24, 16);
    glTranslatef(-3.5f, -1.0f, 0);
    glColor3f(0.25f, 0.35f, 0.5f);
    gluSphere(quadric, 1.0, 32, 24);
    glPopMatrix();
    gluDeleteQuadric(quadric);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    useProgram("phong");

    const char* towers[] = {"tower_generator", "tower_mage", "corruptedmoonwell", "frost", "obelisk"};
    const float towerScale[] = {0.004f, 0.004f, 0.0045f, 0.004f, 0.0045f};
    for (int k = 0; k < 5; ++k) {
        Md2Model tower(towers[k]);
        if (tower.data == nullptr) continue;
        glPushMatrix();
        glTranslatef(-3.5f, -1.0f, 0);
        glRotatef(-70.0f + 35.0f * k, 0, 0, 1);
        glTranslatef(0, 1.0f, 0);
        glScalef(towerScale[k], towerScale[k], towerScale[k]);
        tower.drawFrame(0);
        glPopMatrix();
    }
    for (const Flyer& e : kEnemies) {
        Md2Model enemy(e.name);
        if (enemy.data == nullptr) continue;
        glPushMatrix();
        glTranslatef(e.position.x, e.position.y, e.position.z);
        faceAlong(e.forward, Vector(-e.position.x, -e.position.y, -e.position.z));
        glScalef(e.scale, e.scale, e.scale);
        enemy.drawAnimated(10);
        glPopMatrix();
    }
    // Shots from the planet's towers towards the caco, drawn as the game draws projectiles.
    const struct {
        const char* name;
        Vector scale;
        Vector position;
    } shots[] = {{"bullet", {0.005f, 0.005f, 0.005f}, {-1.2f, 0.9f, 0.2f}},
                 {"arrow", {0.01f, 0.01f, -0.01f}, {-0.4f, 1.2f, 0.3f}},
                 {"missile", {0.01f, 0.01f, 0.01f}, {0.6f, 1.4f, 0.35f}},
                 {"frostP", {0.008f, 0.008f, 0.008f}, {-1.0f, 1.5f, 0.25f}}};
    const float white[] = {1, 1, 1, 1};
    glEnable(GL_CULL_FACE);
    for (const auto& shot : shots) {
        Md2Model model(shot.name);
        if (model.data == nullptr) continue;
        model.setAmbient(white), model.setDiffuse(white), model.setSpecular(white);
        const Vector direction = kEnemies[0].position - shot.position;
        const bool arrow = std::string(shot.name) == "arrow";
        for (int copy = 0; copy < (arrow ? 2 : 1); ++copy) {
            if (arrow) glDisable(GL_CULL_FACE);
            glPushMatrix();
            glTranslatef(shot.position.x, shot.position.y, shot.position.z);
            if (copy == 1) glRotatef(90, direction.x, direction.y, direction.z);
            faceAlong(Vector(0, 0, 1), direction);
            glScalef(shot.scale.x, shot.scale.y, shot.scale.z);
            model.drawFrame(0);
            glPopMatrix();
            glEnable(GL_CULL_FACE);
        }
    }
    glDisable(GL_CULL_FACE);
}

bool writeScene(const std::string& path)
{
    constexpr int kWidth = 1024, kHeight = 768;
    platform::setViewport(0, 0, kWidth, kHeight);
    glClearColor(0.02f, 0.02f, 0.06f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawScene();
    glFinish();
    std::vector<unsigned char> pixels(size_t(kWidth) * kHeight * 3);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    stbi_flip_vertically_on_write(1);
    const bool written = stbi_write_png(path.c_str(), kWidth, kHeight, 3, pixels.data(), kWidth * 3) != 0;
    stbi_flip_vertically_on_write(0);
    return written;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* output = argc > 1 ? argv[1] : "model-sheet.png";
    if (argc > 2) cellSize = std::clamp(std::atoi(argv[2]), 16, 768);
    platform::init();
    platform::WindowHints hints;  // the game's window size, which holds a cell and the scene
    if (!platform::openWindow(hints)) {
        std::fputs("corvantis-model-sheet: cannot open a window\n", stderr);
        return 1;
    }
    setFixedOpenGlState();
    initShaders();
    registerAllModels();
    useProgram("phong");

    const int width = cellSize * kColumns, height = cellSize * kRowCount;
    std::vector<unsigned char> sheet(static_cast<size_t>(width) * height * 3);
    std::vector<unsigned char> cell(static_cast<size_t>(cellSize) * cellSize * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    for (int r = 0; r < kRowCount; ++r) {
        Md2Model model(kRows[r].name);
        if (model.data == nullptr) {
            std::fprintf(stderr, "corvantis-model-sheet: %s is not registered\n", kRows[r].name);
            continue;
        }
        if (kRows[r].use == Use::Projectile) {
            const float white[] = {1, 1, 1, 1};
            model.setAmbient(white), model.setDiffuse(white), model.setSpecular(white);
        }
        std::printf("%-18s %3d frames %4d triangles\n", kRows[r].name, model.data->header.numFrames,
                    model.data->header.numTriangles);
        for (int c = 0; c < kColumns; ++c) {
            platform::setViewport(0, 0, cellSize, cellSize);
            glClearColor(0.06f, 0.06f, 0.14f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            drawCell(kRows[r], model, c);
            glFinish();
            glReadPixels(0, 0, cellSize, cellSize, GL_RGB, GL_UNSIGNED_BYTE, cell.data());
            for (int y = 0; y < cellSize; ++y) {  // GL reads bottom row first
                std::copy_n(cell.data() + static_cast<size_t>(cellSize - 1 - y) * cellSize * 3, cellSize * 3,
                            sheet.data() + (static_cast<size_t>(r * cellSize + y) * width + c * cellSize) * 3);
            }
        }
    }
    bool written = stbi_write_png(output, width, height, 3, sheet.data(), width * 3) != 0;
    std::string scenePath = output;
    const size_t dot = scenePath.rfind(".png");
    scenePath.insert(dot == std::string::npos ? scenePath.size() : dot, "-scene");
    written = writeScene(scenePath) && written;
    useProgram(nullptr);
    deleteAllModels();
    releaseShaders();
    platform::terminate();
    if (!written) std::fprintf(stderr, "corvantis-model-sheet: cannot write %s\n", output);
    return written ? 0 : 1;
}
