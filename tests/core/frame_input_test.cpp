// One read of the keys and the wheel per frame, handed to everything the frame updates.
#include "game_fixture.h"

#include "core/render_options.h"
#include "platform/keys.h"
#include "render/camera.h"
#include "ui/mygui.h"

#include <initializer_list>
#include <memory>

namespace {

FrameInput::Keys keys(std::initializer_list<int> codes)
{
    FrameInput::Keys down;
    for (int code : codes) down.set(static_cast<size_t>(code));
    return down;
}

class FrameInputTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        testing::internal::CaptureStderr();  // picture messages of a data-less folder
        messages = std::make_unique<Mygui>();
        testing::internal::GetCapturedStderr();
        gui = messages.get();
        renderOptions = new RenderOptions(gui);
        savedCamera = camera;
        start(makeLevel({}));
    }

    void TearDown() override
    {
        camera = savedCamera;
        delete renderOptions;
        renderOptions = nullptr;
        gui = nullptr;
        messages.reset();
        gameSpeed = 1;
        platform::setMouseWheel(0);
        GameFixture::TearDown();
    }

    void frame(const FrameInput& input, double seconds)
    {
        now += seconds;
        timer.tick(now);
        game.update(timer, input);
    }

    std::unique_ptr<Mygui> messages;
    Camera savedCamera;
};

}  // namespace

TEST_F(FrameInputTest, OneInputReachesTheGameTheCameraAndTheRenderOptionsOnceAndNothingReadsAgain)
{
    const FrameInput::Keys down = keys({'D', 'F', key::F11});
    platform::setMouseWheel(5);  // any read of the wheel behind the frame's back would take these
    camera.distance = 25.0f;

    // A 0.05 s frame runs three simulation steps; the camera turns once, for the whole frame.
    Camera turned = camera;
    turned.rotate(Camera::keyTurnSpeed * 0.05f, 0.0f);
    frame(FrameInput(down, keys({}), 2), 0.05);
    EXPECT_EQ(gameSpeed, 2);
    EXPECT_TRUE(motionBlurEnabled);
    EXPECT_EQ(camera.distance, 27.0f);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(camera.rotation.values()[i], turned.rotation.values()[i], 1e-5f) << i;
    EXPECT_EQ(platform::mouseWheel(), 5) << "the frame read the wheel a second time";

    // Held on, the keys keep turning the view but switch nothing again; let go, nothing happens.
    turned.rotate(Camera::keyTurnSpeed * 0.02f, 0.0f);
    frame(FrameInput(down, down, 0), 0.02);
    EXPECT_EQ(gameSpeed, 2);
    EXPECT_TRUE(motionBlurEnabled);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(camera.rotation.values()[i], turned.rotation.values()[i], 1e-5f) << i;
    frame(FrameInput(keys({}), down, 0), 0.02);
    EXPECT_EQ(gameSpeed, 2);
    EXPECT_TRUE(motionBlurEnabled);
    EXPECT_EQ(camera.distance, 27.0f);

    // A paused game still takes its switches and turns its view.
    paused = true;
    frame(FrameInput(keys({'F', key::F11}), keys({}), -1), 0.02);
    EXPECT_EQ(gameSpeed, 3);
    EXPECT_FALSE(motionBlurEnabled);
    EXPECT_EQ(camera.distance, 26.0f);
}
