/*
 * The setters only store material values in the object; OpenGL sees them when applyMaterial runs.
 */
#include "render/game_object.h"

#include <GL/glew.h>

#include <algorithm>

// Reads exactly four floats and keeps a copy, so the caller's array need not outlive the call.
void GameObject::setAmbient(const float* rgba) { std::copy(rgba, rgba + 4, ambient); }

void GameObject::setDiffuse(const float* rgba) { std::copy(rgba, rgba + 4, diffuse); }

void GameObject::setSpecular(const float* rgba) { std::copy(rgba, rgba + 4, specular); }

void GameObject::setShininess(float exponent) { shininess = exponent; }

// dt is in seconds: 0.5 advances the clock by 30 frames.
void GameObject::advanceAnimation(float dt) { animationTime += 60.0f * dt; }

void GameObject::applyMaterial() const
{
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
}
