// Affine 3D transform matrix; the scene composes local transforms with it.
#pragma once

#include "engine/base/vector.h"

namespace engine {

struct Matrix4x4 {
    // Row-major; the last row is always 0 0 0 1.
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Matrix4x4 Identity() { return {}; }
    // Translation, rotation (Euler degrees, applied z, then x, then y) and scale.
    static Matrix4x4 TRS(Vector3 position, Vector3 eulerDegrees, Vector3 scale);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // Inverse of an affine matrix; the identity when it is singular (a zero scale).
    Matrix4x4 Inverse() const;
    Vector3 Translation() const { return {m[0][3], m[1][3], m[2][3]}; }
};

}  // namespace engine
