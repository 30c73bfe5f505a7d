// The fixed reference program of the pipeline benchmarks (gl_device.h).

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <vector>

#include "platform/d8/gl_device.h"

namespace D8 {

namespace {

// The light term stays between 0.3 and 1: a normal turned away from the light gives max(..., 0.0)
// = 0, one facing it gives 0.3 + 0.7. vDepth carries the clip-space w on to the fragment shader's
// fog.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 4) in vec2 aTex;
uniform mat4 uWorldViewProjection;
out vec2 vTex;
out float vLight;
out float vDepth;
void main() {
  gl_Position = uWorldViewProjection * vec4(aPosition, 1.0);
  vLight = 0.3 + 0.7 * max(dot(normalize(aNormal), normalize(vec3(0.3, 0.8, -0.5))), 0.0);
  vTex = aTex;
  vDepth = gl_Position.w;
}
)";

// Depth fades the colour to grey: up to w 10 the factor clamps to 1, at 55 it is 45 / 90 = 0.5,
// from 100 on it is 0. The program never sets uTex, which so keeps its initial value, unit 0.
const char* kFragment = R"(#version 330 core
in vec2 vTex;
in float vLight;
in float vDepth;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTex, vTex) * vLight;
  fragColor = vec4(mix(vec3(0.5), c.rgb, clamp((100.0 - vDepth) / 90.0, 0.0, 1.0)), 1.0);
}
)";

struct BASELINE {
    GLuint program = 0, array = 0, buffer = 0, texture = 0;
    GLint matrix = -1;

    BASELINE() {
        program = glCreateProgram();
        for (auto [kind, text] : {std::pair{GL_VERTEX_SHADER, kVertex}, {GL_FRAGMENT_SHADER, kFragment}}) {
            const GLuint shader = glCreateShader(kind);
            glShaderSource(shader, 1, &text, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            // Only flags the shader for deletion; it lives on while attached to the program.
            glDeleteShader(shader);
        }
        glLinkProgram(program);
        matrix = glGetUniformLocation(program, "uWorldViewProjection");
        glGenVertexArrays(1, &array);
        glGenBuffers(1, &buffer);
        glBindVertexArray(array);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glEnableVertexAttribArray(0);
        // The vertex array records the buffer bound at this call, so the bind has to come first.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<const void*>(12));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<const void*>(24));
        std::vector<std::uint32_t> texels(64 * 64);
        // A checkerboard of 8 by 8 squares: i / 8 changes parity every 8 columns, i / 512 every 8
        // rows. Texel 8 gives 1 + 0, odd; texel 520 gives 65 + 1, even.
        for (size_t i = 0; i < texels.size(); ++i)
            texels[i] = (i / 8 + i / 512) % 2 ? 0xFFC0A080u : 0xFF406080u;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    }
};

}  // namespace

void DrawGlBaseline(const void* vertices, int vertexCount, const float* worldViewProjection) {
    // Built on the first call, which therefore needs a current context; later calls reuse its
    // names.
    static BASELINE baseline;
    glUseProgram(baseline.program);
    glUniformMatrix4fv(baseline.matrix, 1, GL_FALSE, worldViewProjection);
    glBindVertexArray(baseline.array);
    glBindBuffer(GL_ARRAY_BUFFER, baseline.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount) * 32, vertices, GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, baseline.texture);
    // A sampler object left on unit 0 would override the texture's own filter.
    glBindSampler(0, 0);
    glDrawArrays(GL_TRIANGLES, 0, vertexCount);
}

}  // namespace D8
