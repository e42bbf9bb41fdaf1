#pragma once

// Base of every drawable world object: an OpenGL material and an animation clock.
// Position, motion and scale belong to each subclass.
class GameObject {
public:
    GameObject() = default;
    virtual ~GameObject() = default;

    void setAmbient(const float* rgba);
    void setDiffuse(const float* rgba);
    void setSpecular(const float* rgba);
    void setShininess(float exponent);

    // The clock counts frames at 60 per second; model drawing shows frame int(animationTime) mod count.
    void advanceAnimation(float dt);
    // Sends the material to both polygon faces; called right before geometry is emitted.
    void applyMaterial() const;

    float animationTime = 0.0f;
    float ambient[4] = {0.4f, 0.4f, 0.4f, 1.0f};
    float diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float specular[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    float shininess = 5.0f;
};
