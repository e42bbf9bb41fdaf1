#pragma once

#include <GL/glew.h>  // before the widget library's OpenGL image, which pulls in gl.h
#include <guichan/imageloader.hpp>
#include <guichan/opengl/openglimage.hpp>

// A loaded picture that knows whether every one of its pixels is opaque, as the widget library
// keeps them (it makes pure magenta see-through): drawn in an opaque colour, such a picture
// replaces what lies below it, so it needs no blending.
class OpenGLPicture : public gcn::OpenGLImage {
public:
    OpenGLPicture(const unsigned int* pixels, int width, int height, bool convertToDisplayFormat, bool opaque)
        : gcn::OpenGLImage(pixels, width, height, convertToDisplayFormat), opaque(opaque)
    {
    }

    const bool opaque;
};

// Loads the widget library's pictures from TGA files, top row first, as OpenGL images.
// Only pictures stored as 24- or 32-bit colour are accepted (no palettes, no 15/16-bit colour);
// transparency comes from the file's alpha channel.
class OpenGLGLFWImageLoader : public gcn::ImageLoader {
public:
    // A new OpenGLPicture owned by the caller. Throws gcn::Exception when the file cannot be read; returns
    // null (with a message) for a picture of another depth.
    gcn::Image* load(const std::string& filename, bool convertToDisplayFormat = true) override;
};

