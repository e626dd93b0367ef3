/*
 * Affine matrix arithmetic in two groups. The concatenating calls multiply a further step onto the
 * matrix. The *To calls with scale, skew or rotation values instead read the matrix as those
 * parts, swap one and rebuild it through Compose, so the readers and Compose must agree on the
 * order scale, skew, rotation.
 */
#include "host/base/PMMatrix.h"

#include "host/base/PMPolygon4.h"
#include "host/base/PMRect.h"
#include <cmath>
#include <numbers>
#include <tuple>

namespace {
PMReal Radians(PMReal degrees) {
    return degrees * std::numbers::pi / 180.0;
}
PMReal Degrees(PMReal radians) {
    return radians * 180.0 / std::numbers::pi;
}
// cos and sin that give exact zeros and ones at multiples of 90 degrees, so
// that quarter turns keep coordinates exact.
void CosSin(PMReal degrees, PMReal& c, PMReal& s) {
    const PMReal turns = degrees / 90.0;
    if (turns == std::round(turns)) {
        // The doubled fmod brings negative turns into 0 to 3: -90 degrees is -1 turn, then -1 + 4
        // = 3, giving cos 0 and sin -1, the same as 270 degrees.
        const int quarter = static_cast<int>(std::fmod(std::fmod(turns, 4.0) + 4.0, 4.0));
        static constexpr PMReal kCos[] = {1, 0, -1, 0};
        static constexpr PMReal kSin[] = {0, 1, 0, -1};
        c = kCos[quarter];
        s = kSin[quarter];
        return;
    }
    c = std::cos(Radians(degrees));
    s = std::sin(Radians(degrees));
}
} // namespace

bool PMMatrix::IsIdentity(PMReal tol) const {
    return IsNear(PMMatrix(), tol);
}

bool PMMatrix::IsNear(const PMMatrix& o, PMReal tol) const {
    return std::abs(a_ - o.a_) <= tol && std::abs(b_ - o.b_) <= tol && std::abs(c_ - o.c_) <= tol &&
           std::abs(d_ - o.d_) <= tol && std::abs(tx_ - o.tx_) <= tol &&
           std::abs(ty_ - o.ty_) <= tol;
}

PMMatrix PMMatrix::operator*(const PMMatrix& n) const {
    // This matrix acts first, so its translation passes through n: a move by 10 followed by a
    // scale of 2 gives tx = 20.
    return {a_ * n.a_ + b_ * n.c_,           a_ * n.b_ + b_ * n.d_,
            c_ * n.a_ + d_ * n.c_,           c_ * n.b_ + d_ * n.d_,
            tx_ * n.a_ + ty_ * n.c_ + n.tx_, tx_ * n.b_ + ty_ * n.d_ + n.ty_};
}

bool PMMatrix::Invert() {
    const PMReal det = a_ * d_ - b_ * c_;
    // Only an exact zero or a non-finite determinant is refused; a nearly singular matrix is still
    // inverted.
    if (det == 0 || !std::isfinite(det)) return false;
    const PMReal a = d_ / det, b = -b_ / det, c = -c_ / det, d = a_ / det;
    // Uses the new linear part: for scale 2 and tx 10, a is 0.5 and tx is -5, so 3 goes to 16 and
    // back to 3.
    const PMReal tx = -(tx_ * a + ty_ * c), ty = -(tx_ * b + ty_ * d);
    *this = PMMatrix(a, b, c, d, tx, ty);
    return true;
}

PMMatrix PMMatrix::Inverse() const {
    PMMatrix m = *this;
    std::ignore = m.Invert(); // a singular matrix stays as it is
    return m;
}

PMMatrix& PMMatrix::Translate(PMReal dx, PMReal dy) {
    return Concat(PMMatrix(1, 0, 0, 1, dx, dy));
}

PMMatrix& PMMatrix::Scale(PMReal sx, PMReal sy) {
    return Concat(PMMatrix(sx, 0, 0, sy, 0, 0));
}

PMMatrix& PMMatrix::ScaleTo(const PMPoint& origin, PMReal sx, PMReal sy) {
    // Scaling must come first, or the origin would be scaled as well: u = 1 with sx 4 and origin
    // 10 gives 14, not 44.
    Scale(sx, sy);
    return Translate(origin.X(), origin.Y());
}

PMMatrix& PMMatrix::Rotate(PMReal degrees) {
    PMReal c, s;
    CosSin(degrees, c, s);
    return Concat(PMMatrix(c, s, -s, c, 0, 0));
}

PMMatrix& PMMatrix::SkewHorizontal(PMReal degrees) {
    return Concat(PMMatrix(1, 0, std::tan(Radians(degrees)), 1, 0, 0));
}

PMRect PMMatrix::TransformRect(const PMRect& r) const {
    PMRect out(Transform(r.LeftTop()), Transform(r.RightBottom()));
    // One diagonal is not enough once the rectangle turns: at 30 degrees a unit square's first
    // diagonal spans x from 0 to 0.37, the other from -0.5 to 0.87.
    out = out.Union(PMRect(Transform({r.Right(), r.Top()}), Transform({r.Left(), r.Bottom()})));
    return out;
}

PMPolygon4 PMMatrix::Transform(const PMPolygon4& q) const {
    return {Transform(q[0]), Transform(q[1]), Transform(q[2]), Transform(q[3])};
}

// Column form of the linear part: [a c; b d] = R(θ) · [sx, sy·tanφ; 0, sy].
PMReal PMMatrix::RotationAngle() const {
    // With a zero x scale there is no direction to measure, so the angle reads as 0.
    return (a_ == 0 && b_ == 0) ? 0.0 : Degrees(std::atan2(b_, a_));
}

PMReal PMMatrix::XScale() const {
    return std::hypot(a_, b_);
}

PMReal PMMatrix::YScale() const {
    const PMReal t = Radians(RotationAngle());
    // Turns the row (c, d) back by the rotation and takes its y part, which keeps the sign of a
    // flip.
    return -std::sin(t) * c_ + std::cos(t) * d_;
}

PMReal PMMatrix::SkewAngle() const {
    const PMReal t = Radians(RotationAngle());
    const PMReal sy = YScale();
    if (sy == 0) return 0;
    // The x part of the same turned-back row is sy·tan φ, hence the division and the test for
    // zero.
    return Degrees(std::atan((std::cos(t) * c_ + std::sin(t) * d_) / sy));
}

PMMatrix PMMatrix::Compose(PMReal sx, PMReal sy, PMReal skew, PMReal rotation,
                           const PMPoint& translation) {
    PMMatrix m(sx, 0, 0, sy, 0, 0);
    m.SkewHorizontal(skew);
    m.Rotate(rotation);
    // Set last and directly, so neither skew nor rotation moves it.
    m.SetTranslation(translation);
    return m;
}

PMMatrix& PMMatrix::ScaleTo(PMReal sx, PMReal sy) {
    // Sets the scale rather than multiplying it: on an x scale of 2, ScaleTo(3, 3) gives 3, not 6.
    return *this = Compose(sx, sy, SkewAngle(), RotationAngle(), GetTranslation());
}

PMMatrix& PMMatrix::SkewTo(PMReal skew) {
    return *this = Compose(XScale(), YScale(), skew, RotationAngle(), GetTranslation());
}

PMMatrix& PMMatrix::RotateTo(PMReal rotation) {
    return *this = Compose(XScale(), YScale(), SkewAngle(), rotation, GetTranslation());
}
