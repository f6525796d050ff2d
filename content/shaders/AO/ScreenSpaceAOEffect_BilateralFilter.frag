// One axis of the blur of the ambient term: five taps _BlurRadius texels apart, weighted 1 2 2 2 1
// (an exact average of the occlusion pass's 4 x 4 pattern), each kept out when it lies across an
// edge: another depth or another facing than the centre.
uniform mat4 _InverseProjectionMatrix;
uniform vec4 _BlurRadius;
uniform float _BilaterFilterFactor;

float ViewDepth(vec2 p) {
  float d = texture(_CameraDepthTexture, p).r;
  vec4 v = _InverseProjectionMatrix * vec4(p * 2.0 - 1.0, d * 2.0 - 1.0, 1.0);
  return v.z / v.w;
}
vec3 ViewNormal(vec2 p) { return normalize(texture(_CameraDepthNormalsTexture, p).rgb * 2.0 - 1.0); }

void main() {
  vec2 stepUv = _BlurRadius.xy * _MainTex_TexelSize.xy;
  float z0 = ViewDepth(uv);
  vec3 n0 = ViewNormal(uv);
  float tolerance = abs(z0) * 0.02 + 0.05;
  float sum = 0.0, weights = 0.0;
  for (int i = -2; i <= 2; ++i) {
    vec2 q = uv + stepUv * float(i);
    float w = (i == -2 || i == 2) ? 1.0 : 2.0;
    if (i != 0) {
      float sameDepth = 1.0 - smoothstep(0.0, tolerance, abs(ViewDepth(q) - z0));
      float sameFacing = smoothstep(min(_BilaterFilterFactor, 0.999), 1.0, dot(n0, ViewNormal(q)));
      w *= sameDepth * sameFacing;
    }
    sum += texture(_MainTex, q).r * w;
    weights += w;
  }
  float ao = sum / weights;
  fragColor = vec4(ao, ao, ao, 1.0);
}
