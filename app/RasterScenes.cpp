#include "RasterScenes.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cstring>

namespace velmorra {

namespace {

// About as many scenes as a frame of the busiest screens keeps busy at once
// (one per layer drawn): each queued beyond the idle ones is a new scene of
// about 130 KiB, which the next drop takes again.
constexpr int queuedScenes = 8;
// One of the rasteriser's 64-pixel tiles.
constexpr int targetSize = 64;

bool softwareRasterised(QOpenGLFunctions &gl)
{
    const auto *renderer = reinterpret_cast<const char *>(gl.glGetString(GL_RENDERER));
    return renderer && std::strstr(renderer, "llvmpipe");
}

} // namespace

void releaseIdleRasterScenes(QQuickWindow &window)
{
    if (window.rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL)
        return;
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return;
    QOpenGLFunctions &gl = *context->functions();
    if (!softwareRasterised(gl))
        return;
    // Hands the frame's recorded draws to the rasteriser: binding another
    // target below sends its scene to be drawn, and the cleared ones queue
    // behind it, each taking the next idle scene.
    window.beginExternalCommands();
    GLuint texture = 0;
    GLuint target = 0;
    gl.glGenTextures(1, &texture);
    gl.glBindTexture(GL_TEXTURE_2D, texture);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, targetSize, targetSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.glGenFramebuffers(1, &target);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, target);
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    gl.glDisable(GL_SCISSOR_TEST);
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.glClearColor(0, 0, 0, 0);
    for (int i = 0; i < queuedScenes; ++i) {
        gl.glClear(GL_COLOR_BUFFER_BIT);
        gl.glFlush();
    }
    // The scenes just queued hold this small texture until they are taken
    // again.
    gl.glBindFramebuffer(GL_FRAMEBUFFER, context->defaultFramebufferObject());
    gl.glDeleteFramebuffers(1, &target);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    gl.glDeleteTextures(1, &texture);
    // The scene graph sets again all the state it draws with.
    window.endExternalCommands();
}

} // namespace velmorra
