// The image darkened by the blurred ambient term. A term made at a reduced size is read from the
// four texels around the pixel, each weighed by how near its depth is to the pixel's, so the
// occlusion of a surface far behind an edge does not darken the rim in front of it.
uniform sampler2D _AOTex;
uniform mat4 _InverseProjectionMatrix;

float ViewDepth(vec2 p) {
  float d = texture(_CameraDepthTexture, p).r;
  vec2 zw = (_InverseProjectionMatrix * vec4(p * 2.0 - 1.0, d * 2.0 - 1.0, 1.0)).zw;
  return zw.x / zw.y;
}

void main() {
  vec4 c = texture(_MainTex, uv);
  vec2 size = vec2(textureSize(_AOTex, 0));
  float ao;
  if (size.x >= _MainTex_TexelSize.z) {
    ao = texture(_AOTex, uv).r;
  } else {
    vec2 t = uv * size - 0.5;
    vec2 base = floor(t);
    vec2 f = t - base;
    float z0 = ViewDepth(uv);
    float tolerance = abs(z0) * 0.02 + 0.05;
    float sum = 0.0, weights = 0.0;
    for (int j = 0; j <= 1; ++j)
      for (int i = 0; i <= 1; ++i) {
        vec2 q = (clamp(base + vec2(i, j), vec2(0.0), size - 1.0) + 0.5) / size;
        float w = (i == 0 ? 1.0 - f.x : f.x) * (j == 0 ? 1.0 - f.y : f.y);
        w *= exp(-abs(ViewDepth(q) - z0) / tolerance) + 1e-4;
        sum += texture(_AOTex, q).r * w;
        weights += w;
      }
    ao = sum / max(weights, 1e-6);
  }
  fragColor = vec4(c.rgb * ao, c.a);
}
