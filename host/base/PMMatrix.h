#pragma once
// The host's 2-D affine matrix (a, b, c, d, tx, ty) acting on row vectors:
//   x' = a x + c y + tx,   y' = b x + d y + ty.
// Concatenating operations (Rotate, Translate, …) apply them after the
// matrix's own transform. Angles are in degrees. Pasteboard y grows
// downwards, so Rotate with a positive angle turns clockwise on the screen,
// and an item's reported rotation angle (counter-clockwise on the screen) is
// the negated angle of its matrix.

#include "host/base/Geometry.h"

class IPMStream;
class PMPolygon4;
class PMRect;

class PMMatrix {
public:
    constexpr PMMatrix() = default;
    constexpr PMMatrix(PMReal a, PMReal b, PMReal c, PMReal d, PMReal tx, PMReal ty)
        : a_(a), b_(b), c_(c), d_(d), tx_(tx), ty_(ty) {}

    constexpr PMReal A() const { return a_; }
    constexpr PMReal B() const { return b_; }
    constexpr PMReal C() const { return c_; }
    constexpr PMReal D() const { return d_; }
    constexpr PMReal Tx() const { return tx_; }
    constexpr PMReal Ty() const { return ty_; }
    constexpr PMPoint GetTranslation() const { return {tx_, ty_}; }
    void SetTranslation(const PMPoint& t) {
        tx_ = t.X();
        ty_ = t.Y();
    }
    bool IsIdentity(PMReal tolerance = 1e-12) const;

    // This matrix followed by `then`.
    PMMatrix operator*(const PMMatrix& then) const;
    PMMatrix& Concat(const PMMatrix& then) { return *this = *this * then; }
    // The inverse; false (and the matrix unchanged) when it is singular.
    [[nodiscard]] bool Invert();
    PMMatrix Inverse() const;

    PMMatrix& Translate(PMReal dx, PMReal dy);
    PMMatrix& Scale(PMReal sx, PMReal sy);
    // Scales by (sx, sy) and then moves the origin to `origin`: unit
    // coordinates (u, v) land at origin + (u·sx, v·sy).
    PMMatrix& ScaleTo(const PMPoint& origin, PMReal sx, PMReal sy);
    // x' = x cos θ − y sin θ, y' = x sin θ + y cos θ.
    PMMatrix& Rotate(PMReal degrees);
    // x' = x + y tan θ.
    PMMatrix& SkewHorizontal(PMReal degrees);

    PMPoint Transform(const PMPoint& p) const {
        return {a_ * p.X() + c_ * p.Y() + tx_, b_ * p.X() + d_ * p.Y() + ty_};
    }
    void TransformPoint(PMPoint* p) const { *p = Transform(*p); }
    // Each of the four points transformed: a rectangle's quad stays exact
    // under rotation and skew, where TransformRect only bounds it.
    PMPolygon4 Transform(const PMPolygon4& q) const;
    // The bounding box of the rectangle's four transformed corners.
    PMRect TransformRect(const PMRect& r) const;

    // The linear part read as scale, then horizontal skew, then rotation:
    //   [a c; b d] = R(rotation) · K(skew) · S(sx, sy)
    // in matrix terms, with sx ≥ 0 (a flip shows as a negative sy).
    PMReal RotationAngle() const; // degrees, of the matrix (clockwise on screen)
    PMReal SkewAngle() const;     // degrees, of the matrix
    PMReal XScale() const;
    PMReal YScale() const;
    static PMMatrix Compose(PMReal sx, PMReal sy, PMReal skewDegrees, PMReal rotationDegrees,
                            const PMPoint& translation);

    // The same decomposition under the names text adornments use. Each *To
    // call replaces one of its four parts and keeps the other three and the
    // translation: ScaleTo(sx, sy), SkewTo(skew), RotateTo(rotation) on the
    // identity give Compose(sx, sy, skew, rotation, (0, 0)). Replacing a part
    // of a matrix with a zero scale keeps the rotation and skew read as 0.
    PMReal GetRotationAngle(int32 /*unused*/ = 0) const { return RotationAngle(); }
    PMReal GetSkewAngle() const { return SkewAngle(); }
    PMReal GetXScale() const { return XScale(); }
    PMReal GetYScale() const { return YScale(); }
    PMMatrix& ScaleTo(PMReal sx, PMReal sy);
    PMMatrix& SkewTo(PMReal skewDegrees);
    PMMatrix& RotateTo(PMReal rotationDegrees);

    constexpr bool operator==(const PMMatrix&) const = default;
    bool IsNear(const PMMatrix& o, PMReal tolerance = 1e-9) const;
    void ReadWrite(IPMStream* s);

private:
    PMReal a_ = 1, b_ = 0, c_ = 0, d_ = 1, tx_ = 0, ty_ = 0;
};
