/*
 * Turns a draw list into OpenGL ES calls, aimed at the window, an image or a texture. Textures are
 * prepared first, which may itself play another list into a texture; only then is the target bound
 * and the list played. Playing uploads the vertices once, then sets program, blending, scissor and
 * stencil afresh for each batch, so no batch relies on the state of the one before. A shared
 * lifetime token tells textures whether the device that made them still exists.
 */
#include "engine/GlDevice.h"

#include "engine/Log.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// These numbers are the attribute locations, used both when linking a program and when describing
// the vertices.
enum Attribute : GLuint { kPosition, kUv, kColor };
// Bits that combine to an index from 0 to 7 into `programs_`. The shader source receives them as
// they are, since `#if` accepts 4 as well as 1.
enum ShaderFeature { kTextured = 1, kGrey = 2, kAlphaTest = 4 };

constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 color;
uniform vec4 projection;
varying vec2 texel;
varying vec4 tint;

void main()
{
    gl_Position = vec4(position * projection.xy + projection.zw, 0.0, 1.0);
    texel = uv;
    tint = vec4(color.rgb * color.a, color.a);
}
)";

constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D picture;
uniform float alphaThreshold;
varying vec2 texel;
varying vec4 tint;

void main()
{
    vec4 color = tint;
#if TEXTURED
    color *= texture2D(picture, texel);
#endif
#if GREY
    color.rgb = vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114)));
#endif
#if ALPHA_TEST
    if (color.a <= alphaThreshold)
        discard;
#endif
    gl_FragColor = color;
}
)";

// A deleted shader lives on while it is attached, so the program owns it from here and frees it
// when it goes.
void attachShader(GLuint program, GLenum kind, const std::string& source)
{
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

GLuint linkProgram(int features)
{
    const GLuint program = glCreateProgram();
    attachShader(program, GL_VERTEX_SHADER, kVertexShader);
    attachShader(program, GL_FRAGMENT_SHADER,
                 fmt::format("#define TEXTURED {}\n#define GREY {}\n#define ALPHA_TEST {}\n{}", features & kTextured,
                             features & kGrey, features & kAlphaTest, kFragmentShader));
    // Locations take effect only at the next link, so they must be bound before it.
    glBindAttribLocation(program, kPosition, "position");
    glBindAttribLocation(program, kUv, "uv");
    glBindAttribLocation(program, kColor, "color");
    glLinkProgram(program);

    // A program that fails to link is still returned. Its name is not 0, so `useProgram` keeps it
    // and the message appears once for each set of features.
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::array<char, 512> reason{};
        glGetProgramInfoLog(program, reason.size(), nullptr, reason.data());
        log("cannot build a shader: {}", reason.data());
    }
    return program;
}

// Sends drawing to a texture, with a stencil buffer of its own, while it lives.
class TextureTarget {
public:
    TextureTarget(GlTexture& texture, int width, int height)
    {
        // OpenGL ES 2.0 samples a texture whose sides are not powers of two only when it clamps,
        // hence no repeating here. The bind also makes this texture the one that glTexImage2D
        // allocates.
        texture.bind(false);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenRenderbuffers(1, &stencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.name(), 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            log("cannot draw into a texture of {}x{}", width, height);
    }

    // Deleting the bound framebuffer makes GL fall back to framebuffer 0, so drawing returns to
    // the window. It does not return to an enclosing target, so targets must not be nested.
    ~TextureTarget()
    {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &stencil_);
    }

    TextureTarget(const TextureTarget&) = delete;
    TextureTarget& operator=(const TextureTarget&) = delete;

private:
    GLuint framebuffer_ = 0;
    GLuint stencil_ = 0;
};

void setEnabled(GLenum capability, bool enabled)
{
    enabled ? glEnable(capability) : glDisable(capability);
}

// Colours are premultiplied throughout.
void applyBlend(Blend blend)
{
    setEnabled(GL_BLEND, blend != Blend::Opaque);
    switch (blend) {
    case Blend::Normal:
        return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case Blend::Additive:
        return glBlendFunc(GL_ONE, GL_ONE);
    case Blend::Multiply:
        // Gives s * d + d * (1 - a). An opaque 0.5 over 0.8 gives 0.4, and a fully transparent
        // source leaves 0.8 as it was.
        return glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
    case Blend::Screen:
        // Gives s + d * (1 - s): 0.5 over 0.5 makes 0.75.
        return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    case Blend::Opaque:
        return;
    }
}

void applyScissor(const std::optional<Rect>& area, Size listSize, PixelRect viewport, bool topRowFirst)
{
    setEnabled(GL_SCISSOR_TEST, area.has_value());
    if (!area)
        return;
    // Edges are rounded, not sizes, so that areas that touch in the list share a pixel edge
    // without gap or overlap.
    const auto toColumn = [&](float x) { return static_cast<int>(std::lround(x * viewport.width / listSize.width)); };
    const auto toRow = [&](float y) { return static_cast<int>(std::lround(y * viewport.height / listSize.height)); };
    const int left = toColumn(area->x);
    const int bottom = toRow(area->y);
    const int top = toRow(area->top());
    // GL counts rows from the bottom. With a list 100 high on 200 pixels, an area from y 10 to 30
    // covers rows 20 to 60; with the top row first it starts at 200 - 60 = 140 instead.
    glScissor(viewport.x + left, viewport.y + (topRowFirst ? viewport.height - top : bottom),
              toColumn(area->right()) - left, top - bottom);
}

void clearStencilBits(GLuint bits)
{
    // glClear obeys the scissor and the stencil mask. The first is lifted to reach the whole
    // target, the second spares the other bits. The batch's own scissor and mask must therefore be
    // applied afterwards.
    glDisable(GL_SCISSOR_TEST);
    glStencilMask(bits);
    glClear(GL_STENCIL_BUFFER_BIT);
}

// A batch either draws colour or marks one stencil bit. The reference value serves both the test,
// which sees only `testedBits`, and the write, which reaches only `writtenBit`. With tested 1,
// expected 1 and written 2 the reference is 3: a stored 1 passes, since 3 & 1 equals 1 & 1, and
// becomes 3.
void applyStencil(const StencilState& stencil)
{
    const GLboolean drawsColor = stencil.writtenBit == 0;
    glColorMask(drawsColor, drawsColor, drawsColor, drawsColor);
    setEnabled(GL_STENCIL_TEST, stencil.testedBits != 0 || stencil.writtenBit != 0);
    glStencilMask(stencil.writtenBit);
    glStencilFunc(GL_EQUAL, stencil.expectedBits | stencil.writtenBit, stencil.testedBits);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void clearColor(float alpha)
{
    // The last batch played may have left a scissor or a closed colour mask, and both would limit
    // the clear.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, alpha);
    glClear(GL_COLOR_BUFFER_BIT);
}

void describeAttribute(Attribute attribute, int count, GLenum type, std::size_t offset)
{
    glEnableVertexAttribArray(attribute);
    // Bytes are normalized, so a colour of 255 reaches the shader as 1.0. The last argument is an
    // offset into the bound vertex buffer, not an address.
    glVertexAttribPointer(attribute, count, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
}

} // namespace

// The default minifying filter needs mipmaps, which are not made here, so both filters are set.
// Wrapping is left to the first `bind`.
GlTexture::GlTexture(std::weak_ptr<void> device) : device_(std::move(device))
{
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

GlTexture::~GlTexture()
{
    // Once the device is gone the name means nothing, and a newer context may have given the same
    // number to another texture.
    if (!isStale())
        glDeleteTextures(1, &name_);
}

void GlTexture::bind(bool repeats)
{
    glBindTexture(GL_TEXTURE_2D, name_);
    // Wrapping is stored with the texture in GL, so it is sent only on a change. The empty
    // optional equals neither value, so the first bind sends it.
    if (repeats_ == repeats)
        return;
    repeats_ = repeats;
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, axis, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

GlDevice::GlDevice()
{
    glGenBuffers(1, &vertexBuffer_);
    glDisable(GL_DITHER);
}

GlDevice::~GlDevice()
{
    // Programs that were not built have name 0, which glDeleteProgram ignores. After this body
    // `lifetime_` goes too, and the remaining textures turn stale.
    glDeleteBuffers(1, &vertexBuffer_);
    for (const Program& program : programs_)
        glDeleteProgram(program.name);
}

void GlDevice::drawToWindow(const DrawList& list, PixelRect viewport)
{
    // Must come before `play`, which uses `uploaded_` without checking it.
    prepareTextures(list);
    play(list, {.viewport = viewport});
}

Image GlDevice::drawToImage(const DrawList& list)
{
    prepareTextures(list);
    // Rounded up, so a list 100.5 points wide gets 101 pixels.
    Image image(static_cast<int>(std::ceil(list.size.width)), static_cast<int>(std::ceil(list.size.height)));
    GlTexture canvas(lifetime_);
    const TextureTarget target(canvas, image.width(), image.height());
    play(list, {.viewport = {0, 0, image.width(), image.height()}, .topRowFirst = true});
    // Reads from GL's bottom row upwards, which holds the top of the picture because the list was
    // played upside down.
    glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bytes().data());
    return image;
}

void GlDevice::prepareTextures(const DrawList& list)
{
    for (const DrawBatch& batch : list.batches)
        if (batch.texture)
            prepare(*batch.texture);
}

// A texture without a live copy is filled completely; one with a copy gets just its changed rows.
// Either way the range of stale rows ends up empty.
void GlDevice::prepare(Texture& texture)
{
    if (!texture.uploaded_ || texture.uploaded_->isStale()) {
        texture.uploaded_ = std::make_unique<GlTexture>(lifetime_);
        texture.drawing_ ? renderDrawing(texture) : uploadWhole(texture);
    } else if (texture.firstStaleRow_ < texture.endStaleRow_) {
        uploadStaleRows(texture);
    }
    texture.firstStaleRow_ = texture.endStaleRow_ = 0;
}

void GlDevice::uploadWhole(Texture& texture)
{
    const bool hasFile = !texture.file_.empty();
    if (hasFile && !texture.pixels_)
        texture.pixels_ = Image::decode(texture.file_);
    if (!texture.pixels_) {
        log("cannot decode picture {}", texture.path());
        // A single pixel takes the place of the picture, so that batches still have a texture to
        // bind.
        texture.pixels_ = Image(1, 1);
    }

    const Image& image = *texture.pixels_;
    texture.uploaded_->bind(texture.repeats());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.bytes().data());
    ++uploads_;
    // The file is far smaller than its pixels, and serves again should the context be lost.
    if (hasFile)
        texture.pixels_.reset();
}

void GlDevice::uploadStaleRows(Texture& texture)
{
    const Image& image = *texture.pixels_;
    const int first = texture.firstStaleRow_;
    texture.uploaded_->bind(texture.repeats());
    // Sends full rows from `first` up to but excluding `endStaleRow_`, so the data can stay in
    // place: row 10 of an image 1024 wide starts 10240 pixels in.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, image.width(), texture.endStaleRow_ - first, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.bytes().subspan(first * image.width() * Image::kBytesPerPixel).data());
    ++uploads_;
}

void GlDevice::renderDrawing(Texture& texture)
{
    // Played once, so that the textures it draws from can go.
    const auto drawing = std::move(texture.drawing_);
    // Done before the target exists, because these textures may need targets of their own.
    prepareTextures(*drawing);
    const PixelRect whole{0, 0, texture.info_.width, texture.info_.height};
    const TextureTarget target(*texture.uploaded_, whole.width, whole.height);
    // Cleared to transparent, unlike the opaque black of the other targets, so that undrawn parts
    // show what lies beneath.
    play(*drawing, {.viewport = whole, .topRowFirst = true, .clearAlpha = 0});
}

void GlDevice::play(const DrawList& list, const Target& target)
{
    const auto [x, y, width, height] = target.viewport;
    glViewport(x, y, width, height);
    clearColor(target.clearAlpha);
    sendVertices(list);

    for (const DrawBatch& batch : list.batches) {
        if (batch.stencilBitsToClear != 0)
            clearStencilBits(batch.stencilBitsToClear);
        // The `picture` sampler is not set here and keeps its initial 0, the texture unit that is
        // active by default.
        if (batch.texture)
            batch.texture->uploaded_->bind(batch.texture->repeats());
        useProgram(batch, list.size, target);
        applyBlend(batch.blend);
        applyScissor(batch.scissor, list.size, target.viewport, target.topRowFirst);
        applyStencil(batch.stencil);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex), static_cast<GLsizei>(batch.vertexCount));
    }
}

void GlDevice::sendVertices(const DrawList& list)
{
    // The attribute descriptions refer to the buffer bound at the time of the call, so binding
    // comes first.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, std::span(list.vertices).size_bytes(), list.vertices.data(), GL_STREAM_DRAW);
    describeAttribute(kPosition, 2, GL_FLOAT, offsetof(Vertex, position));
    describeAttribute(kUv, 2, GL_FLOAT, offsetof(Vertex, uv));
    describeAttribute(kColor, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
}

void GlDevice::useProgram(const DrawBatch& batch, Size listSize, const Target& target)
{
    const auto& threshold = batch.stencil.alphaThreshold;
    const int features = (batch.texture ? kTextured : 0) | (batch.grey ? kGrey : 0) | (threshold ? kAlphaTest : 0);
    Program& program = programs_[features];
    if (program.name == 0) {
        program.name = linkProgram(features);
        program.projection = glGetUniformLocation(program.name, "projection");
        // Stays -1 in programs without the alpha test, where no threshold is sent.
        program.alphaThreshold = glGetUniformLocation(program.name, "alphaThreshold");
    }

    const float up = target.topRowFirst ? -1 : 1;
    glUseProgram(program.name);
    // Maps the list to GL's -1..1. At height 200, y 200 lands at 200 * 2 / 200 - 1 = 1; with the
    // top row first it lands at -2 + 1 = -1, GL's first row.
    glUniform4f(program.projection, 2 / listSize.width, up * 2 / listSize.height, -1, -up);
    if (threshold)
        glUniform1f(program.alphaThreshold, *threshold);
}

} // namespace engine
