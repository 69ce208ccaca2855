/*
 * Draws a RenderQueue through an SDL_Renderer, uploading pictures on first use and turning y-up
 * world positions into y-down pixels. present drives a frame: it fixes the output size, origin and
 * scale that the conversions share, then runs the commands in order, with groups_ as the stack of
 * open stencil groups. The constructor's probe, exactBlends_, splits the rest in two. With it,
 * colours stay premultiplied and stencils are masks in off-screen targets; without it, colours are
 * made straight, SDL's built-in blends are used, and stencils shrink to a clipping rectangle.
 */
#include "engine/platform/sdl/sdl_render_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/texture_2d.h"

namespace engine {
namespace {

SDL_BlendFactor toSdl(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::Zero:
            return SDL_BLENDFACTOR_ZERO;
        case BlendFactor::One:
            return SDL_BLENDFACTOR_ONE;
        case BlendFactor::SrcColor:
            return SDL_BLENDFACTOR_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha:
            return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor:
            return SDL_BLENDFACTOR_DST_COLOR;
        case BlendFactor::OneMinusDstColor:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
        case BlendFactor::DstAlpha:
            return SDL_BLENDFACTOR_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    }
    // Reached only by a value outside the enumerators above; leaving out a default lets compilers
    // warn when a new one has no case.
    return SDL_BLENDFACTOR_ONE;
}

// Alpha gets the same factors as colour, so off-screen targets gather a usable alpha for masking
// and for the final copy.
SDL_BlendMode composed(SDL_BlendFactor src, SDL_BlendFactor dst) {
    return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst,
                                      SDL_BLENDOPERATION_ADD);
}

/// What the software renderer can do instead: light adds, everything else blends.
SDL_BlendMode builtInFallback(const BlendFunc& blend) {
    const bool adds = blend.dst == BlendFactor::One || blend == BlendFunc::screen();
    return adds ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Divides alpha back out, rounding to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 =
// 128. Alpha 0 holds no colour to recover and gives 0; the cap at 255 catches a channel larger
// than its alpha.
uint8_t unpremultiplied(uint8_t channel, uint8_t alpha) {
    return alpha == 0 ? 0
                      : static_cast<uint8_t>(std::min(255, (channel * 255 + alpha / 2) / alpha));
}

/// A straight-alpha copy of premultiplied RGBA pixels, for renderers whose only blend is the
/// straight one; nullptr on failure.
SDL_Surface* straightAlphaCopy(const SDL_Surface* premultiplied) {
    SDL_Surface* copy = SDL_DuplicateSurface(const_cast<SDL_Surface*>(premultiplied));
    if (copy == nullptr) {
        return nullptr;
    }
    // Rows are reached through pitch, since a surface may pad them. Pixels must be four bytes each
    // with alpha in the fourth.
    for (int y = 0; y < copy->h; ++y) {
        auto* row =
            static_cast<uint8_t*>(copy->pixels) + static_cast<std::ptrdiff_t>(y) * copy->pitch;
        for (int x = 0; x < copy->w; ++x) {
            uint8_t* p = row + x * 4;
            p[0] = unpremultiplied(p[0], p[3]);
            p[1] = unpremultiplied(p[1], p[3]);
            p[2] = unpremultiplied(p[2], p[3]);
        }
    }
    return copy;
}

/// The built-in blend takes straight colours; ours are premultiplied. Runs of vertices share a
/// colour, and an opaque one is its own straight colour: the divisions are made only where the
/// colour changes.
void toStraightColors(const std::vector<Vertex>& vertices, std::vector<Color4B>& straight) {
    straight.resize(vertices.size());
    Color4B last(255, 255, 255, 255);
    Color4B lastStraight = last;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Color4B& c = vertices[i].color;
        if (!(c == last)) {
            last = c;
            lastStraight = c.a == 255
                               ? c
                               : Color4B(unpremultiplied(c.r, c.a), unpremultiplied(c.g, c.a),
                                         unpremultiplied(c.b, c.a), c.a);
        }
        straight[i] = lastStraight;
    }
}

/// Whether a batch hides what is under it: the normal blend of a source opaque everywhere (each
/// vertex colour, and the picture if any) gives the source itself, so it is drawn unblended,
/// which a renderer without a GPU of its own does much faster.
bool coversOpaquely(const DrawCommand& command, const Vertex* vertices) {
    const bool normalBlend =
        command.blend.dst == BlendFactor::OneMinusSrcAlpha &&
        (command.blend.src == BlendFactor::One || command.blend.src == BlendFactor::SrcAlpha);
    if (!normalBlend || (command.texture != nullptr && !command.texture->isOpaque())) {
        return false;
    }
    // Indexing starts at 0, so the caller passes a pointer already moved to the command's first
    // vertex. One translucent vertex is enough to need blending.
    for (uint32_t i = 0; i < command.vertexCount; ++i) {
        if (vertices[i].color.a != 255) {
            return false;
        }
    }
    return true;
}

// Packs both factors into one map key, for example values 1 and 5 into 21. Keys stay distinct as
// long as the destination's value is below 16.
int blendKey(const BlendFunc& blend) {
    return static_cast<int>(blend.src) * 16 + static_cast<int>(blend.dst);
}

}  // namespace

/// A stencil group being drawn: its stencil first, then its content.
struct SdlRenderBackend::Group {
    // What was being drawn to when the group began, put back by endGroup; null stands for the
    // window.
    SDL_Texture* parentTarget = nullptr;
    // Index into targets_: the outermost group has 0, one nested in it 1, so an inner group does
    // not overwrite the outer one's mask.
    std::size_t depth = 0;
    bool inverted = false;
    bool drawingStencil = true;
    /// Drawn through the mask and content targets.
    bool masked = false;
    /// Without masks: the stencil's bounding box in pixels clips the content instead.
    bool hasBounds = false;
    Rect bounds;
};

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, PixelsAfterUpload pixels)
    : renderer_(renderer), pixelsAfterUpload_(pixels) {
    // Cached copies are keyed by id, so one has to go when its picture is destroyed. The lambda
    // holds this, which is why the destructor removes the observer.
    observerHandle_ = Texture2D::addDestroyObserver([this](uint64_t id) {
        if (auto entry = uploaded_.find(id); entry != uploaded_.end()) {
            SDL_DestroyTexture(entry->second);
            uploaded_.erase(entry);
        }
    });
    // Setting a composed mode is the test for it, as SDL refuses one the renderer cannot do.
    // Render targets are required too, because masks are drawn off screen. The previous mode is
    // put back afterwards.
    SDL_BlendMode previous = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer_, &previous);
    exactBlends_ =
        SDL_RenderTargetSupported(renderer_) == SDL_TRUE &&
        SDL_SetRenderDrawBlendMode(
            renderer_, composed(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA)) == 0;
    SDL_SetRenderDrawBlendMode(renderer_, previous);
    SDL_RendererInfo info{};
    shadesEveryPixel_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

// Must run while the renderer is still alive, since SDL destroys a renderer's textures along with
// it. The observer goes first, so no notice can reach a map that is being emptied.
SdlRenderBackend::~SdlRenderBackend() {
    Texture2D::removeDestroyObserver(observerHandle_);
    for (auto& [id, texture] : uploaded_) {
        SDL_DestroyTexture(texture);
    }
    for (TargetPair& pair : targets_) {
        SDL_DestroyTexture(pair.mask);
        SDL_DestroyTexture(pair.content);
    }
    if (pixelsAfterUpload_ == PixelsAfterUpload::Release) {
        // Its copies were the only ones: their holders make them again for the next renderer.
        Texture2D::notifyGpuCopiesLost();
    }
}

SDL_Texture* SdlRenderBackend::uploaded(const Texture2D* texture) {
    // The cache is asked before the pixels are checked: after a releasing upload the picture has
    // none left, and this copy is the one to use. Failures return null and are not stored, so a
    // later draw tries again.
    if (auto entry = uploaded_.find(texture->getId()); entry != uploaded_.end()) {
        return entry->second;
    }
    if (!texture->hasPixels()) {
        SDL_Log(
            "stackvale: cannot upload picture \"%s\": its pixels were freed by another renderer",
            texture->getPath().c_str());
        return nullptr;
    }
    SDL_Texture* gpu = nullptr;
    // With exact blends the premultiplied pixels go up as they are; the built-in blend multiplies
    // by alpha itself, so it needs them divided first or edges would darken.
    if (exactBlends_) {
        gpu = SDL_CreateTextureFromSurface(renderer_,
                                           const_cast<SDL_Surface*>(texture->getSurface()));
    } else if (SDL_Surface* straight = straightAlphaCopy(texture->getSurface())) {
        gpu = SDL_CreateTextureFromSurface(renderer_, straight);
        SDL_FreeSurface(straight);
    }
    if (gpu == nullptr) {
        SDL_Log("stackvale: cannot upload picture \"%s\": %s", texture->getPath().c_str(),
                SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(gpu, SDL_ScaleModeLinear);
    uploaded_.emplace(texture->getId(), gpu);
    // Released only after a successful upload, so a failed one still has pixels for the next try.
    if (pixelsAfterUpload_ == PixelsAfterUpload::Release) {
        texture->releasePixels();
    }
    return gpu;
}

void SdlRenderBackend::prepareTexture(const Texture2D& texture) {
    // A picture in an atlas has no pixels of its own: the atlas is uploaded when first drawn.
    if (texture.getAtlas() == nullptr) {
        uploaded(&texture);
    }
}

// Finds the SDL mode for a pair of factors and remembers it, so each pair is tested against the
// renderer once.
int SdlRenderBackend::blendMode(const BlendFunc& blend) {
    const int key = blendKey(blend);
    if (auto entry = blendModes_.find(key); entry != blendModes_.end()) {
        return entry->second;
    }
    SDL_BlendMode mode =
        exactBlends_ ? composed(toSdl(blend.src), toSdl(blend.dst)) : builtInFallback(blend);
    // The test leaves this mode set on the renderer. drawTriangles therefore asks for the mode
    // first and sets the draw blend mode afterwards.
    if (SDL_SetRenderDrawBlendMode(renderer_, mode) != 0) {
        mode = builtInFallback(blend);
    }
    blendModes_.emplace(key, static_cast<int>(mode));
    return static_cast<int>(mode);
}

// World y grows upwards and pixel y downwards, so the top comes from the largest y. With origin 0,
// scale 2 and an output 600 high, y from 50 to 100 becomes 400 to 500.
Rect SdlRenderBackend::toPixels(const Rect& world) const {
    const float left = (world.getMinX() - origin_.x) * scaleX_;
    const float right = (world.getMaxX() - origin_.x) * scaleX_;
    const float top = static_cast<float>(outputHeight_) - (world.getMaxY() - origin_.y) * scaleY_;
    const float bottom =
        static_cast<float>(outputHeight_) - (world.getMinY() - origin_.y) * scaleY_;
    return {left, top, right - left, bottom - top};
}

// Draws one frame into whatever target is current, window or texture, and leaves that target
// current with no clip.
void SdlRenderBackend::present(const RenderQueue& queue, const Vec2& visibleOrigin,
                               const Size& visibleSize) {
    lastDrawCalls_ = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
        SDL_QueryTexture(target, nullptr, nullptr, &outputWidth_, &outputHeight_);
    } else {
        SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
    }
    // An empty view or output draws nothing, which also keeps the divisions below from dividing by
    // zero.
    if (visibleSize.width <= 0.f || visibleSize.height <= 0.f || outputWidth_ <= 0 ||
        outputHeight_ <= 0) {
        return;
    }
    // Origin and scales have to be set before any conversion: toPixels, toPixelPositions and the
    // cache test in keptPixels all read them.
    origin_ = visibleOrigin;
    scaleX_ = static_cast<float>(outputWidth_) / visibleSize.width;
    scaleY_ = static_cast<float>(outputHeight_) / visibleSize.height;

    toPixelPositions(queue.vertices(), pixelPositions_);
    if (!exactBlends_) {
        toStraightColors(queue.vertices(), straightColors_);
    }

    // SDL checks every vertex it is handed on every call: each batch gets only its own, with its
    // indices counted from its first vertex.
    const std::vector<uint32_t>& indices = queue.indices();
    const std::vector<DrawCommand>& commands = queue.commands();
    // Same length as the queue's indices, so a command's firstIndex fits both arrays. In a batch
    // whose first vertex is 40, index 42 becomes 2. Kept geometry is passed over because its
    // indices already count from its own first vertex.
    batchIndices_.resize(indices.size());
    for (const DrawCommand& command : commands) {
        if (command.kind != CommandKind::Triangles) {
            continue;
        }
        const uint32_t end = command.firstIndex + command.indexCount;
        for (uint32_t k = command.firstIndex; k < end; ++k) {
            batchIndices_[k] = indices[k] - command.firstVertex;
        }
    }

    for (std::size_t i = 0; i < commands.size(); ++i) {
        switch (commands[i].kind) {
            case CommandKind::Triangles:
            case CommandKind::KeptTriangles:
                drawTriangles(commands[i], queue);
                break;
            case CommandKind::StencilBegin:
                beginGroup(queue, i);
                break;
            case CommandKind::StencilContent:
                beginGroupContent();
                break;
            case CommandKind::StencilEnd:
                endGroup();
                break;
        }
    }
    while (!groups_.empty()) {  // an unbalanced queue still leaves the window as the target
        endGroup();
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // What no longer draws lets its pixel arrays go.
    for (auto entry = keptPixels_.begin(); entry != keptPixels_.end();) {
        // keptPixels sets this mark on each use. Clearing it here makes an entry prove itself
        // again next frame; one left undrawn is erased, and worked out afresh if it returns.
        if (entry->second.drawnThisFrame) {
            entry->second.drawnThisFrame = false;
            ++entry;
        } else {
            entry = keptPixels_.erase(entry);
        }
    }
}

// Writes x and y side by side, so vertex i sits at 2i and 2i + 1; drawTriangles steps by 2 *
// firstVertex for that reason. The flip is the one in toPixels, so clips and triangles line up.
void SdlRenderBackend::toPixelPositions(const std::vector<Vertex>& vertices,
                                        std::vector<float>& positions) const {
    positions.resize(vertices.size() * 2);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        positions[2 * i] = (vertices[i].position.x - origin_.x) * scaleX_;
        positions[2 * i + 1] =
            static_cast<float>(outputHeight_) - (vertices[i].position.y - origin_.y) * scaleY_;
    }
}

// Geometry that did not change is converted once and reused until its revision or the view does.
// The output width needs no test of its own, as it enters the positions only through scaleX_.
const SdlRenderBackend::KeptPixels& SdlRenderBackend::keptPixels(const KeptGeometry& kept) {
    KeptPixels& pixels = keptPixels_[&kept];
    // Marked before the early return, or reused entries would be thrown out at the end of present.
    pixels.drawnThisFrame = true;
    if (pixels.revision == kept.revision() && pixels.origin == origin_ &&
        pixels.scaleX == scaleX_ && pixels.scaleY == scaleY_ &&
        pixels.outputHeight == outputHeight_) {
        return pixels;  // last frame's, as they were
    }
    pixels.revision = kept.revision();
    pixels.origin = origin_;
    pixels.scaleX = scaleX_;
    pixels.scaleY = scaleY_;
    pixels.outputHeight = outputHeight_;
    toPixelPositions(kept.vertices(), pixels.positions);
    if (!exactBlends_) {
        toStraightColors(kept.vertices(), pixels.straightColors);
    }
    return pixels;
}

// Intersects the command's own clip, if its index is not negative, with the bounds of the open
// groups that have them. With neither, clipping is switched off, so nothing lingers from the
// previous batch.
void SdlRenderBackend::applyClip(int clipIndex, const RenderQueue& queue) {
    bool clipped = false;
    Rect clip;
    if (clipIndex >= 0) {
        clip = toPixels(queue.clips()[static_cast<std::size_t>(clipIndex)]);
        clipped = true;
    }
    for (const Group& group : groups_) {
        if (!group.hasBounds) {
            continue;
        }
        if (!clipped) {
            clip = group.bounds;
            clipped = true;
            continue;
        }
        // A clip from 0 to 100 and bounds from 50 to 150 leave 50 to 100. When they do not meet,
        // right falls below left and the width is held at 0 rather than going negative.
        const float left = std::max(clip.getMinX(), group.bounds.getMinX());
        const float top = std::max(clip.getMinY(), group.bounds.getMinY());
        const float right = std::min(clip.getMaxX(), group.bounds.getMaxX());
        const float bottom = std::min(clip.getMaxY(), group.bounds.getMaxY());
        clip = Rect(left, top, std::max(0.f, right - left), std::max(0.f, bottom - top));
    }
    if (!clipped) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Rounds outwards so partly covered edge pixels are kept: 10.4 to 20.2 becomes 10 to 21, a
    // width of 11.
    const int left = static_cast<int>(std::floor(clip.getMinX()));
    const int top = static_cast<int>(std::floor(clip.getMinY()));
    const SDL_Rect pixels{left, top, static_cast<int>(std::ceil(clip.getMaxX())) - left,
                          static_cast<int>(std::ceil(clip.getMaxY())) - top};
    SDL_RenderSetClipRect(renderer_, &pixels);
}

// Makes at most one SDL draw call for the command: it settles whether anything can show, picks the
// arrays, then sets blend and clip just before drawing.
void SdlRenderBackend::drawTriangles(const DrawCommand& command, const RenderQueue& queue) {
    if (!groups_.empty() && groups_.back().drawingStencil && !groups_.back().masked) {
        return;  // no masks here: the stencil is not drawn itself (its bounds clip the content)
    }
    // Tested before uploaded, so a picture that cannot show costs no upload.
    if (command.clipIndex >= 0) {
        const Rect& clip = queue.clips()[static_cast<std::size_t>(command.clipIndex)];
        if (clip.size.width <= 0.f || clip.size.height <= 0.f) {
            return;  // clipped away entirely
        }
    }
    SDL_Texture* texture = command.texture != nullptr ? uploaded(command.texture) : nullptr;
    // A picture that failed to upload is left out; going on with a null texture would draw a plain
    // coloured shape in its place.
    if (command.texture != nullptr && texture == nullptr) {
        return;
    }
    // Colours and texture coordinates are read from the vertices themselves where they can be.
    const Vertex* first = nullptr;
    const float* positions = nullptr;
    const Color4B* straight = nullptr;
    const uint32_t* indices = nullptr;
    if (command.kind == CommandKind::KeptTriangles) {
        const KeptPixels& pixels = keptPixels(*command.kept);
        first = command.kept->vertices().data() + command.firstVertex;
        positions = pixels.positions.data() + 2 * command.firstVertex;
        straight = pixels.straightColors.data() + command.firstVertex;
        indices = command.kept->indices().data() + command.firstIndex;
    } else {
        first = queue.vertices().data() + command.firstVertex;
        positions = pixelPositions_.data() + 2 * command.firstVertex;
        straight = straightColors_.data() + command.firstVertex;
        indices = batchIndices_.data() + command.firstIndex;
    }
    // Kept geometry is not looked through every frame: it blends as asked.
    const auto mode = command.kind == CommandKind::Triangles && coversOpaquely(command, first)
                          ? SDL_BLENDMODE_NONE
                          : static_cast<SDL_BlendMode>(blendMode(command.blend));
    // SDL takes the blend mode from the texture when there is one and from the renderer's draw
    // state otherwise.
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    applyClip(command.clipIndex, queue);
    // The casts below also rely on both types storing red, green, blue and alpha in the same
    // order, which a size test alone does not show.
    static_assert(sizeof(Color4B) == sizeof(SDL_Color), "vertex colours are passed as SDL colours");
    const SDL_Color* colors = exactBlends_ ? reinterpret_cast<const SDL_Color*>(&first->color)
                                           : reinterpret_cast<const SDL_Color*>(straight);
    const int colorStride =
        exactBlends_ ? static_cast<int>(sizeof(Vertex)) : static_cast<int>(sizeof(Color4B));
    // Each array has its own stride: positions are packed pairs of floats, while texture
    // coordinates are read inside each Vertex as two floats starting at u.
    SDL_RenderGeometryRaw(renderer_, texture, positions, 2 * sizeof(float), colors, colorStride,
                          &first->u, sizeof(Vertex), static_cast<int>(command.vertexCount), indices,
                          static_cast<int>(command.indexCount), sizeof(uint32_t));
    ++lastDrawCalls_;
}

// Gives the mask and content targets for a nesting depth, making them again when the output size
// changes; groups that follow one another at a depth share them. Growing targets_ may move its
// elements, so do not hold the reference across a call for a deeper level.
SdlRenderBackend::TargetPair& SdlRenderBackend::targetsForDepth(std::size_t depth) {
    if (targets_.size() <= depth) {
        targets_.resize(depth + 1);
    }
    TargetPair& pair = targets_[depth];
    if (pair.width != outputWidth_ || pair.height != outputHeight_) {
        SDL_DestroyTexture(pair.mask);
        SDL_DestroyTexture(pair.content);
        pair.mask = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                      outputWidth_, outputHeight_);
        pair.content = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888,
                                         SDL_TEXTUREACCESS_TARGET, outputWidth_, outputHeight_);
        // The size is recorded even if a texture could not be made, so creation is not retried
        // until the size changes. beginGroup sees the null and falls back to bounds.
        pair.width = outputWidth_;
        pair.height = outputHeight_;
    }
    return pair;
}

void SdlRenderBackend::beginGroup(const RenderQueue& queue, std::size_t commandIndex) {
    const DrawCommand& begin = queue.commands()[commandIndex];
    Group group;
    // Read before the target is switched below, as it could not be recovered afterwards.
    group.parentTarget = SDL_GetRenderTarget(renderer_);
    group.depth = groups_.size();
    group.inverted = begin.inverted;
    TargetPair* pair = exactBlends_ ? &targetsForDepth(group.depth) : nullptr;
    if (pair == nullptr || pair->mask == nullptr || pair->content == nullptr) {
        // Clip to the bounds of the stencil's own triangles (nested groups inside it included).
        group.hasBounds = true;
        bool any = false;
        // Counts groups opened inside the stencil, so that their content markers do not end the
        // scan; only this group's own marker, met at 0, does.
        int nesting = 0;
        const auto& commands = queue.commands();
        for (std::size_t i = commandIndex + 1; i < commands.size(); ++i) {
            const DrawCommand& c = commands[i];
            if (c.kind == CommandKind::StencilBegin) ++nesting;
            if (c.kind == CommandKind::StencilEnd) --nesting;
            if (c.kind == CommandKind::StencilContent && nesting == 0) break;
            if (c.kind != CommandKind::Triangles && c.kind != CommandKind::KeptTriangles) continue;
            const bool kept = c.kind == CommandKind::KeptTriangles;
            const std::vector<Vertex>& vertices = kept ? c.kept->vertices() : queue.vertices();
            const std::vector<uint32_t>& indices = kept ? c.kept->indices() : queue.indices();
            // The queue's own indices are absolute, so they need no base.
            const uint32_t indexBase = kept ? c.firstVertex : 0;  // kept ones count from the run
            for (uint32_t k = c.firstIndex; k < c.firstIndex + c.indexCount; ++k) {
                const Vec2& p = vertices[indexBase + indices[k]].position;
                const Rect point = toPixels(Rect(p, Size()));
                // The first point replaces the bounds instead of joining them, or the default
                // rectangle would be part of the union.
                group.bounds = any ? group.bounds.unionWithRect(point) : point;
                any = true;
            }
        }
        // Inverted, the content shows around the stencil: no rectangle can say that, show it all.
        if (group.inverted) {
            group.hasBounds = false;
        } else if (!any) {
            group.bounds = Rect();
        }
        groups_.push_back(group);
        return;
    }
    group.masked = true;
    groups_.push_back(group);
    // From here the stencil's triangles land in the mask. It starts with alpha 0 everywhere, so
    // its alpha later tells where the stencil drew.
    SDL_SetRenderTarget(renderer_, pair->mask);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
}

// Moves the innermost group from stencil to content. Without a mask only the flag changes, which
// is what lets drawTriangles start drawing; a marker with no open group is ignored.
void SdlRenderBackend::beginGroupContent() {
    if (groups_.empty()) {
        return;
    }
    Group& group = groups_.back();
    group.drawingStencil = false;
    if (!group.masked) {
        return;
    }
    // Targets are as large as the output, so pixel positions hold in them unchanged.
    SDL_SetRenderTarget(renderer_, targets_[group.depth].content);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::endGroup() {
    if (groups_.empty()) {
        return;
    }
    // A copy, because pop_back destroys the element and its fields are needed below.
    const Group group = groups_.back();
    groups_.pop_back();
    if (!group.masked) {
        return;
    }
    TargetPair& pair = targets_[group.depth];
    if (group.drawingStencil) {  // no content marker: nothing to show
        SDL_SetRenderTarget(renderer_, group.parentTarget);
        return;
    }
    // Keep the content only where the stencil drew: content × stencil alpha (or 1 − alpha).
    const SDL_BlendFactor keep =
        group.inverted ? SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA : SDL_BLENDFACTOR_SRC_ALPHA;
    // The content target is still current, as nested groups put their parent's target back. A
    // source factor of zero adds nothing of the mask's colour: a content value of 200 under
    // stencil alpha 0.5 becomes 100, and under alpha 1 in an inverted group 0.
    SDL_SetTextureBlendMode(pair.mask, composed(SDL_BLENDFACTOR_ZERO, keep));
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, pair.mask, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, group.parentTarget);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The content is premultiplied, so it goes over the parent with factor one; multiplying by
    // alpha again would darken soft edges. The whole target is copied without a clip, and the next
    // batch sets its own.
    SDL_SetTextureBlendMode(pair.content,
                            composed(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA));
    SDL_RenderCopy(renderer_, pair.content, nullptr, nullptr);
}

}  // namespace engine
