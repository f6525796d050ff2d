// Math types (GLM) and helpers with the game's conventions: y up, z forward, x right, degrees.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pel {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
/// Linear colour, components in [0, 1]; .r .g .b .a name them.
using Color = glm::vec4;

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

namespace vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
}  // namespace vec3

inline Quaternion IdentityRotation() { return Quaternion(1, 0, 0, 0); }

float Lerp(float a, float b, float t);          ///< t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
/// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
float Clamp01(float v);
float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Color LerpColor(const Color& a, const Color& b, float t);
/// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
float RoundHalfEven(float v);
int RoundToInt(float v);  ///< half to even, like RoundHalfEven
int FloorToInt(float v);
int CeilToInt(float v);
float MoveTowards(float current, float target, float maxDelta);
float DeltaAngle(float a, float b);   ///< shortest signed difference in degrees
float Repeat(float t, float length);  ///< t wrapped into [0, length)
float PingPong(float t, float length);
bool Approximately(float a, float b);

/// Critically damped spring toward target (no overshoot); updates velocity.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed = 1e30f);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = 1e30f);

/// Spherical interpolation of directions, with magnitudes interpolated linearly.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);

/// Rotation by Euler angles in degrees, applied about z, then x, then y.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
/// Euler angles in degrees, each in [0, 360), inverse of Euler.
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Rotation whose forward (z) is `forward` and whose up is as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = vec3::up);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
float Angle(const Quaternion& a, const Quaternion& b);  ///< degrees
float Angle(const Vector3& a, const Vector3& b);        ///< degrees, unsigned
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Quaternion Inverse(const Quaternion& q);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
Vector3 Normalized(const Vector3& v);  ///< zero stays zero
float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);

Color ColorRGBA(float r, float g, float b, float a = 1.0f);
/// Hue, saturation, value in [0, 1].
Color HSVToRGB(float h, float s, float v);
void RGBToHSV(const Color& c, float& h, float& s, float& v);

}  // namespace pel
