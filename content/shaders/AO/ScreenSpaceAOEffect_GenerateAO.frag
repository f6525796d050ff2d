// Occlusion from a hemisphere of samples about each pixel's view-space position and normal.
// Writes the ambient term (1 = open, 0 = fully occluded) to every channel.
uniform mat4 _InverseProjectionMatrix;
uniform mat4 _ProjectionMatrix;
uniform vec4 _SampleKernelArray[64];
uniform int _SampleKernelCount;
uniform float _DepthBiasValue;
uniform float _AOStrength;
uniform float _SampleKeneralRadius;

vec3 ViewPosition(vec2 p) {
  float d = texture(_CameraDepthTexture, p).r;
  vec4 v = _InverseProjectionMatrix * vec4(p * 2.0 - 1.0, d * 2.0 - 1.0, 1.0);
  return v.xyz / v.w;
}

void main() {
  if (texture(_CameraDepthTexture, uv).r >= 1.0) {  // sky: nothing there to occlude
    fragColor = vec4(1.0);
    return;
  }
  vec2 depthSize = vec2(textureSize(_CameraDepthTexture, 0));
  vec3 p = ViewPosition(uv);
  vec3 n = normalize(texture(_CameraDepthNormalsTexture, uv).rgb * 2.0 - 1.0);

  // The kernel turns about the normal in a 4 x 4 pattern; the blur's five taps average it away.
  ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
  float turn = float(cell.x * 4 + ((cell.y * 3) & 3)) * 0.39269908;  // 2 pi / 16
  vec3 r = vec3(cos(turn), sin(turn), 0.0);
  vec3 t = r - n * dot(r, n);
  if (dot(t, t) < 1e-4) t = vec3(0.0, 0.0, 1.0) - n * n.z;
  t = normalize(t);
  mat3 tbn = mat3(t, cross(n, t), n);

  int count = min(_SampleKernelCount, 64);
  float radius = _SampleKeneralRadius;
  // Depth precision falls with distance, so does the tolerance of "above the surface".
  float planeTolerance = _DepthBiasValue * max(-p.z, 1.0);
  float occlusion = 0.0;
  for (int i = 0; i < 64; ++i) {
    if (i >= count) break;
    vec3 s = p + tbn * (_SampleKernelArray[i].xyz * radius);
    vec4 clip = _ProjectionMatrix * vec4(s, 1.0);
    vec2 q = clip.xy / clip.w * 0.5 + 0.5;
    if (q.x < 0.0 || q.x > 1.0 || q.y < 0.0 || q.y > 1.0) continue;
    // The surface seen at the texel centre the sample falls in.
    q = (floor(q * depthSize) + 0.5) / depthSize;
    vec3 seen = ViewPosition(q);
    // It occludes when it lies in front of the sample and above this pixel's surface (a flat
    // floor never occludes itself), within the kernel's reach.
    float inFront = seen.z >= s.z + _DepthBiasValue ? 1.0 : 0.0;
    float above = dot(seen - p, n) > planeTolerance ? 1.0 : 0.0;
    float reach = smoothstep(0.0, 1.0, radius / max(abs(p.z - seen.z), 1e-4));
    occlusion += inFront * above * reach;
  }
  float ao = clamp(1.0 - _AOStrength * occlusion / float(max(count, 1)), 0.0, 1.0);
  fragColor = vec4(ao, ao, ao, 1.0);
}
