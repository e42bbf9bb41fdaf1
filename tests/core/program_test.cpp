// The real program, started as a separate process.
#include "support/paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {
struct ProcessResult {
    int status;
    std::string output;
};

// The programs run as they ship. In a sanitizer build their exit-time leak check would trip over
// the graphics driver, which unloads itself before the check and so cannot be suppressed by name;
// the unit tests, which keep the driver loaded, do the leak checking.
ProcessResult runCommand(const std::string& command)
{
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    ProcessResult result{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string lastLine(const std::string& text)
{
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
    const auto cut = trimmed.rfind('\n');
    return cut == std::string::npos ? trimmed : trimmed.substr(cut + 1);
}
}  // namespace

TEST(Program, WithoutADisplayReportsTheWindowFailureAndExitsZero)
{
    for (const char* program : {"corvantis", "corvantis-fullscreen"}) {
        const ProcessResult r = runCommand("cd " + buildPath("") + " && env -u DISPLAY -u WAYLAND_DISPLAY ./" + program +
                          " 2>&1 >/dev/null");
        EXPECT_EQ(r.status, 0) << program;
        EXPECT_EQ(lastLine(r.output), "[Error] Couldn't open GLFW window!") << program << ":\n" << r.output;
    }
}

TEST(Program, EscapeQuitsWithStatusZero)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    for (const char* program : {"corvantis", "corvantis-fullscreen"}) {
        // Without a window manager nothing gives the window focus; keys go where the focus is.
        // A press and release that both arrive while the program is still starting up (compiling
        // shaders, drawing its first frame) fall into one event poll and are never seen as held, so
        // the key is held for a while and pressed again until the program has gone.
        const std::string script =
            "cd " + buildPath("") + " && { ./" + program + " >/dev/null 2>&1 & pid=$!; "
            "id=$(timeout 30 xdotool search --sync --name '^Corvantis$' | head -1); "
            "[ -n \"$id\" ] && xdotool mousemove 100 100 windowfocus \"$id\" 2>/dev/null; "
            "for i in $(seq 60); do kill -0 $pid 2>/dev/null || break; "
            "xdotool keydown Escape; sleep 0.3; xdotool keyup Escape; sleep 0.2; done; "
            "timeout 30 tail --pid=$pid -f /dev/null || kill $pid; wait $pid; echo \"exit=$?\"; }";
        const ProcessResult r = runCommand(script);
        EXPECT_NE(r.output.find("exit=0"), std::string::npos) << program << ": " << r.output;
    }
}
