// One axis of the blur of the ambient term: five taps _BlurRadius texels apart, weighted 1 2 2 2 1
// (an exact average of the occlusion pass's 4 x 4 pattern), each kept out when it lies at another
// depth than the centre. _BilaterFilterFactor (1 - edge preservation) widens the depth tolerance.
uniform mat4 _InverseProjectionMatrix;
uniform vec4 _BlurRadius;
uniform float _BilaterFilterFactor;

float ViewDepth(vec2 p) {
  float d = texture(_CameraDepthTexture, p).r;
  vec2 zw = (_InverseProjectionMatrix * vec4(p * 2.0 - 1.0, d * 2.0 - 1.0, 1.0)).zw;
  return zw.x / zw.y;
}

void main() {
  vec2 stepUv = _BlurRadius.xy * _MainTex_TexelSize.xy;
  float z0 = ViewDepth(uv);
  float tolerance = abs(z0) * 0.05 * clamp(_BilaterFilterFactor, 0.0, 1.0) + 0.02;
  float sum = 0.0, weights = 0.0;
  for (int i = -2; i <= 2; ++i) {
    vec2 q = uv + stepUv * float(i);
    float w = (i == -2 || i == 2) ? 1.0 : 2.0;
    if (i != 0) w *= 1.0 - smoothstep(0.0, tolerance, abs(ViewDepth(q) - z0));
    sum += texture(_MainTex, q).r * w;
    weights += w;
  }
  float ao = sum / weights;
  fragColor = vec4(ao, ao, ao, 1.0);
}
