// Math helpers; SmoothDamp follows the critically damped spring of Game Programming Gems 4.
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

namespace pel {

// Scalar, vector, rotation and colour helpers, nearly all pure functions of their arguments. The
// exceptions write through references: the SmoothDamp family updates the caller's velocity, which
// must be kept from one call to the next, and RGBToHSV returns its results that way. Repeat
// underlies the wrapping of angles and hues, and LookRotation relies on Normalized turning a
// near-zero vector into exact zero.
float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float value) { return a == b ? 0.0f : Clamp01((value - a) / (b - a)); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
Color LerpColor(const Color& a, const Color& b, float t) { return a + (b - a) * Clamp01(t); }

float RoundHalfEven(float v) {
  float f = std::floor(v);
  float d = v - f;
  if (d > 0.5f) return f + 1;
  if (d < 0.5f) return f;
  // An exact half goes to whichever neighbour is even: -2.5 has floor -3, which is odd, so the
  // result is -2.
  return std::fmod(f, 2.0f) == 0.0f ? f : f + 1;
}
int RoundToInt(float v) { return static_cast<int>(RoundHalfEven(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

float MoveTowards(float current, float target, float maxDelta) {
  // Landing exactly on the target within the last step keeps it from being passed: from 9 to 10
  // with maxDelta 3 gives 10.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
// Using floor rather than fmod keeps negative input in range: Repeat(-30, 360) is -30 + 360 = 330.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
float PingPong(float t, float length) {
  t = Repeat(t, length * 2);
  // A triangle wave of period 2 * length: for t = 5 and length = 3 this is 3 - |5 - 3| = 1.
  return length - std::fabs(t - length);
}
float DeltaAngle(float a, float b) {
  float d = Repeat(b - a, 360.0f);
  // The wrapped difference becomes the short way round: from 10 to 350 it is 340, hence -20.
  if (d > 180.0f) d -= 360.0f;
  return d;
}
bool Approximately(float a, float b) {
  // The tolerance is relative for magnitudes above 8 and a fixed 8e-6 below, so values near zero
  // can still match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}

namespace {
// The spring's per-step decay, a polynomial approximation of exp(-omega * dt).
float DampDecay(float omega, float dt) {
  float x = omega * dt;
  return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  if (dt <= 0) return current;
  float omega = 2.0f / smoothTime;
  float ex = DampDecay(omega, dt);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  // Capping the offset limits how hard a distant target pulls. With maxSpeed 10 and smoothTime 0.5
  // the cap is 5, so going from 0 to 100 the spring aims at 5 in this step.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * ex;
  float out = target + (change + temp) * ex;
  // Never pass the target.
  if ((originalTo - current > 0.0f) == (out > originalTo)) {
    out = originalTo;
    // Velocity becomes zero here, so the next step starts at rest on the target.
    velocity = (out - originalTo) / dt;
  }
  return out;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float dt,
                   float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (dt <= 0) return current;
  float omega = 2.0f / smoothTime;
  float ex = DampDecay(omega, dt);
  Vector3 change = current - target;
  Vector3 originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  float len = glm::length(change);
  // The cap applies to the length, not to each component, so the direction towards the target is
  // kept.
  if (len > maxChange) change = change / len * maxChange;
  Vector3 tgt = current - change;
  Vector3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * ex;
  Vector3 out = tgt + (change + temp) * ex;
  // A positive dot product means the step ended beyond the target, seen from current.
  if (glm::dot(originalTo - current, out - originalTo) > 0) {
    out = originalTo;
    velocity = (out - originalTo) / dt;
  }
  return out;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
  // Moves the target to its nearest equivalent: from 350 to 10 it becomes 370, and the result may
  // therefore leave [0, 360).
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, dt, maxSpeed);
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
  t = Clamp01(t);
  float la = glm::length(a), lb = glm::length(b);
  // A near-zero vector has no direction to turn from, so plain interpolation takes over.
  if (la < 1e-7f || lb < 1e-7f) return Lerp(a, b, t);
  Vector3 na = a / la, nb = b / lb;
  float d = Clamp(glm::dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(d) * t;
  // What is left of nb after removing its part along na; once normalised it spans the plane of
  // rotation together with na.
  Vector3 rel = nb - na * d;
  float rl = glm::length(rel);
  Vector3 dir;
  // Nearly parallel: rounding leaves rel along na, and turning towards it would stretch the result.
  if (rl < 1e-4f) {
    if (d > 0) {
      dir = glm::normalize(na + (nb - na) * t);
    } else {  // opposite: turn about any perpendicular axis
      // The cross product vanishes for parallel vectors, so a direction close to the x axis is
      // crossed with up instead.
      Vector3 axis = std::fabs(na.x) < 0.9f ? glm::cross(na, vec3::right) : glm::cross(na, vec3::up);
      axis = glm::normalize(axis);
      dir = glm::angleAxis(kPi * t, axis) * na;
    }
  } else {
    rel /= rl;
    dir = na * std::cos(theta) + rel * std::sin(theta);
  }
  return dir * (la + (lb - la) * t);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  // q and -q are the same rotation; flipping the sign makes the blend take the shorter way.
  Quaternion bb = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(Quaternion(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                                   a.z + (bb.z - a.z) * t));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, Normalized(axis));
}

Quaternion Euler(float x, float y, float z) {
  // The rightmost factor acts first. EulerAngles reads its matrix elements on the basis of this
  // order, so the two must change together.
  return AngleAxis(y, vec3::up) * AngleAxis(x, vec3::right) * AngleAxis(z, vec3::forward);
}
Quaternion Euler(const Vector3& d) { return Euler(d.x, d.y, d.z); }

Vector3 EulerAngles(const Quaternion& q) {
  glm::mat3 m = glm::mat3_cast(q);  // m[col][row]
  auto at = [&](int row, int col) { return m[col][row]; };
  // For this rotation order, element (1, 2) is -sin(x); the clamp keeps rounding from pushing asin
  // out of its domain.
  float sx = Clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {  // gimbal lock: fold z into y
    z = 0;
    // With x near 90 or -90 degrees, y and z turn about the same axis, and the elements used above
    // shrink towards zero.
    y = std::atan2(-at(2, 0), at(0, 0));
  }
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    // Keeps a tiny negative rounding error from reading as almost 360.
    if (deg >= 360.0f - 1e-4f) deg = 0;
    return deg;
  };
  return {wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Normalized(forward);
  if (glm::length(f) < 1e-7f) return IdentityRotation();
  Vector3 r = glm::cross(up, f);
  // With up parallel to forward there is no sideways axis to build from, so the shortest turn is
  // used and up is ignored.
  if (glm::length(r) < 1e-6f) return FromToRotation(vec3::forward, f);
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = Normalized(from), b = Normalized(to);
  float d = glm::dot(a, b);
  if (d > 0.999999f) return IdentityRotation();
  // Opposite directions have a zero cross product, so a half turn about some perpendicular axis is
  // chosen.
  if (d < -0.999999f) {
    Vector3 axis = glm::cross(vec3::right, a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(vec3::up, a);
    return glm::angleAxis(kPi, glm::normalize(axis));
  }
  Vector3 c = glm::cross(a, b);
  // Normalising (1 + d, c) gives the half-angle quaternion without trigonometry: at 90 degrees d
  // is 0 and c has length 1, giving w = 0.707.
  return glm::normalize(Quaternion(1 + d, c.x, c.y, c.z));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // The absolute value treats q and -q as equal, and the cap keeps acos in its domain.
  float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}
float Angle(const Vector3& a, const Vector3& b) {
  float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denom < 1e-15f) return 0;
  return std::acos(Clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float a = Angle(from, to);
  return glm::dot(axis, glm::cross(from, to)) < 0 ? -a : a;
}
Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& n) {
  // Dividing by the squared length means n need not be a unit vector.
  float sq = glm::dot(n, n);
  if (sq < 1e-15f) return v;
  return v - n * (glm::dot(v, n) / sq);
}
Vector3 Normalized(const Vector3& v) {
  float l = glm::length(v);
  return l > 1e-7f ? v / l : Vector3(0);
}
float Magnitude(const Vector3& v) { return glm::length(v); }
float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

Color ColorRGBA(float r, float g, float b, float a) { return Color(r, g, b, a); }

Color HSVToRGB(float h, float s, float v) {
  h = Repeat(h, 1.0f) * 6.0f;
  // Each sixth of the hue circle has its own case, and the remainder sends a hue rounded up to 6
  // back to red. Hue 0.5 with full s and v gives i = 3, f = 0 and so cyan (0, 1, 1).
  int i = static_cast<int>(std::floor(h)) % 6;
  float f = h - std::floor(h);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

void RGBToHSV(const Color& c, float& h, float& s, float& v) {
  float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  v = mx;
  float d = mx - mn;
  s = mx > 0 ? d / mx : 0;
  // Greys have no hue; returning 0 also avoids dividing by zero.
  if (d <= 0) {
    h = 0;
    return;
  }
  // The added 6 keeps reds leaning to blue positive: (1, 0, 0.5) gives -0.5 + 6 = 5.5, a hue of
  // about 0.917.
  if (mx == c.r) h = (c.g - c.b) / d + (c.g < c.b ? 6 : 0);
  else if (mx == c.g) h = (c.b - c.r) / d + 2;
  else h = (c.r - c.g) / d + 4;
  h /= 6;
}

}  // namespace pel
