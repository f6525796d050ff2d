// The one include for OpenGL ES 3.0 in the renderer.
#pragma once
#include <GLES3/gl3.h>
