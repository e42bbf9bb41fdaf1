#pragma once

#include <guichan/imageloader.hpp>

namespace gcn {

// Loads the widget library's pictures from TGA files, top row first, as OpenGL images.
// Only 24- and 32-bit pictures are accepted; transparency comes from the file's alpha channel.
class OpenGLGLFWImageLoader : public ImageLoader {
public:
    // A new image owned by the caller. Throws gcn::Exception when the file cannot be read; returns
    // null (with a message) for a picture of another depth.
    Image* load(const std::string& filename, bool convertToDisplayFormat = true) override;
};

}  // namespace gcn
