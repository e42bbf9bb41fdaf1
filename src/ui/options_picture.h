#pragma once

#include <guichan/rectangle.hpp>

#include <optional>
#include <string>

class FrameInput;
namespace gcn {
class Graphics;
class Image;
class ImageFont;
}

// What a player may change while playing. They last until the game quits; the game writes no file.
struct PlayerOptions {
    static constexpr int VolumeSteps = 10;  // 0 is off, VolumeSteps full
    static constexpr int MaxGameSpeed = 3;

    int musicStep = VolumeSteps;
    int effectsStep = VolumeSteps;
    bool healthBars = true;
    int gameSpeed = 1;          // 1 to MaxGameSpeed
    std::string language = "de";

    bool operator==(const PlayerOptions& other) const = default;
};

// The options picture (O) over the paused game: one row per option, the chosen row framed.
// Up and Down choose a row; Left and Right step its value down and up, stopping at the ends
// (a switch of two flips); Enter steps it up and starts over after the last value. A click on a
// row chooses it, a click on one of its two arrows steps it that way. Every step is in effect at once.
class OptionsPicture {
public:
    enum Row { Music, Effects, HealthBars, Speed, Language, RowCount };

    // Where the picture stands in the layout: centred on the 3D view.
    static constexpr int Width = 460;
    static constexpr int Height = 320;
    static constexpr int Left = (824 - Width) / 2;
    static constexpr int Top = (768 - Height) / 2;

    // Opened afresh on its first row.
    void open();
    Row chosenRow() const { return chosen; }
    // A left click at layout point (x, y), acted on by the next handle.
    void click(int x, int y) { pendingClick = Point{x, y}; }
    // The frame's keys and the click since the last frame, applied to the options in order.
    // Returns whether a value changed.
    bool handle(const FrameInput& input, PlayerOptions& options);
    // The frame picture (its heading), the rows with their values, and the keys at its foot.
    void draw(gcn::Graphics& graphics, const gcn::ImageFont& font, const gcn::Image* frame, const PlayerOptions& options) const;

    // The layout rectangles a click acts on: a row, and its arrow to the left (direction -1) or to the right (+1).
    static gcn::Rectangle rowArea(Row row);
    static gcn::Rectangle arrowArea(Row row, int direction);
    // The values in the player's language, as the picture shows them.
    static std::string valueText(Row row, const PlayerOptions& options);

private:
    struct Point {
        int x, y;
    };
    // Steps a row's value one way; wrap starts over past either end. Returns whether it changed.
    static bool step(Row row, int direction, bool wrap, PlayerOptions& options);
    bool act(Point at, PlayerOptions& options);

    Row chosen = Music;
    std::optional<Point> pendingClick;
};
