/*
 * Counts live objects by asking the drivers name by name, and reports which kinds rose between two
 * such counts. take() fills the AL counts first, since they need no window, and goes on to the GL
 * counts while one is open. growthSince() then pairs two results index by index through counts().
 */
#include "core/object_census.h"

#include "platform/platform.h"

#include <AL/al.h>
#include <GL/glew.h>

namespace {

// Bounds of the names asked about; the game never holds more than a few hundred of either.
constexpr unsigned GlNameRange = 1u << 16;
constexpr unsigned AlNameRange = 1u << 13;

// Starts at 1 because 0 never names an object, and stops before range: a bound of 8192 asks about
// 1 to 8191.
template <typename Exists>
int countNames(unsigned range, Exists exists)
{
    int n = 0;
    for (unsigned name = 1; name < range; ++name) n += exists(name) ? 1 : 0;
    return n;
}

}  // namespace

// Must keep the order of counts(), or growth would be reported under the wrong name.
const std::array<const char*, ObjectCensus::Kinds> ObjectCensus::kindNames = {
    "textures", "buffers", "lists", "framebuffers", "renderbuffers", "AL sources", "AL buffers"};

ObjectCensus ObjectCensus::take()
{
    ObjectCensus c;
    c.alSources = countNames(AlNameRange, [](unsigned n) { return alIsSource(n) == AL_TRUE; });
    c.alBuffers = countNames(AlNameRange, [](unsigned n) { return alIsBuffer(n) == AL_TRUE; });
    if (!platform::windowOpen()) return c;  // no context to ask
    // A generated name counts as a texture only once it has been bound.
    c.textures = countNames(GlNameRange, [](unsigned n) { return glIsTexture(n) == GL_TRUE; });
    c.buffers = countNames(GlNameRange, [](unsigned n) { return glIsBuffer(n) == GL_TRUE; });
    c.lists = countNames(GlNameRange, [](unsigned n) { return glIsList(n) == GL_TRUE; });
    c.framebuffers = countNames(GlNameRange, [](unsigned n) { return glIsFramebufferEXT(n) == GL_TRUE; });
    c.renderbuffers = countNames(GlNameRange, [](unsigned n) { return glIsRenderbufferEXT(n) == GL_TRUE; });
    return c;
}

std::string ObjectCensus::growthSince(const ObjectCensus& earlier) const
{
    std::string growth;
    const auto was = earlier.counts(), is = counts();
    for (int k = 0; k < Kinds; ++k) {
        // A fall is skipped and never offsets a rise: textures 36 to 37 with AL sources 5 to 4
        // yields just "textures 36 -> 37".
        if (is[k] <= was[k]) continue;
        if (!growth.empty()) growth += ", ";
        growth += std::string(kindNames[k]) + " " + std::to_string(was[k]) + " -> " + std::to_string(is[k]);
    }
    return growth;
}
