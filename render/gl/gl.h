#pragma once

// OpenGL 3.3 core, called directly: the Mesa and vendor libraries export every core entry point.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
