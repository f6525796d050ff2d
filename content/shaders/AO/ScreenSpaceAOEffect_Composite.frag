// The image darkened by the blurred ambient term.
uniform sampler2D _AOTex;

void main() {
  vec4 c = texture(_MainTex, uv);
  fragColor = vec4(c.rgb * texture(_AOTex, uv).r, c.a);
}
