#pragma once

// STAND-IN until the hit effects land: the real hit list starts a burst of particles here.

class Vector;

void spawnHit(const Vector& position, const Vector& direction);
