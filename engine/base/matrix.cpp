/*
 * Builds, chains, applies and inverts affine transforms kept as three rows of four, with the last
 * row 0 0 0 1 implied in each calculation. TRS makes a matrix from a placement, and a product a *
 * b applies b first, then a. For an invertible matrix, MultiplyPoint on the Inverse undoes
 * MultiplyPoint on the original, up to rounding.
 */
#include "engine/base/matrix.h"

#include <cmath>
#include <numbers>

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 position, Vector3 eulerDegrees, Vector3 scale) {
    constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
    float cx = std::cos(eulerDegrees.x * kRad), sx = std::sin(eulerDegrees.x * kRad);
    float cy = std::cos(eulerDegrees.y * kRad), sy = std::sin(eulerDegrees.y * kRad);
    float cz = std::cos(eulerDegrees.z * kRad), sz = std::sin(eulerDegrees.z * kRad);
    // R = Ry * Rx * Rz
    float r[3][3] = {
        {cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
        {cx * sz, cx * cz, -sx},
        {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx},
    };
    Matrix4x4 out;
    float s[3] = {scale.x, scale.y, scale.z};
    float t[3] = {position.x, position.y, position.z};
    for (int i = 0; i < 3; ++i) {
        // Scaling column j is a multiplication by the scale matrix on the right, so scale acts
        // before rotation and translation.
        for (int j = 0; j < 3; ++j) out.m[i][j] = r[i][j] * s[j];
        out.m[i][3] = t[i];
    }
    return out;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 out;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            float sum = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
            // The implied last row of o has its 1 in column 3, so only there does this matrix's
            // own translation come in.
            if (j == 3) sum += m[i][3];
            out.m[i][j] = sum;
        }
    }
    return out;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation column: a direction turns and scales with the transform but does not
// move.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    const float(&a)[3][4] = m;
    float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    // For a TRS matrix the determinant is the product of the scales, so a very small scale counts
    // as singular too: 0.00005 on each axis gives about 1.25e-13 and returns the identity.
    if (std::fabs(det) < 1e-12f) return Identity();
    float inv = 1.0f / det;
    Matrix4x4 out;
    out.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
    out.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    out.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    out.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
    out.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    out.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    out.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
    out.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    out.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    for (int i = 0; i < 3; ++i) {
        // Needs the finished 3x3 part above: p = A*x + t gives x = inv(A)*p - inv(A)*t. A scale of
        // 2 with translation 6 inverts to 0.5 and -3.
        out.m[i][3] = -(out.m[i][0] * a[0][3] + out.m[i][1] * a[1][3] + out.m[i][2] * a[2][3]);
    }
    return out;
}

}  // namespace engine
