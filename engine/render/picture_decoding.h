// Inside the texture cache: decoding a picture file into a premultiplied surface, and the
// workers that do it for asynchronous loads. Native builds decode on a pool of threads
// (picture_decoding_native.cpp); the browser build has one thread, so it downloads each picture
// and decodes it between frames (picture_decoding_web.cpp). Not a public header.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/texture_cache.h"

namespace engine {
namespace detail {

struct DecodedPicture {
    SDL_Surface* surface = nullptr;  ///< premultiplied RGBA; nullptr on failure
    std::string error;
};

/// Reads and decodes the picture file at `fullPath`.
DecodedPicture decodePicture(const std::string& fullPath);

/// Frees a decoded picture that never reached the main thread (the program ended first).
struct SurfaceOwner {
    SDL_Surface* surface;
    explicit SurfaceOwner(SDL_Surface* s) : surface(s) {}
    ~SurfaceOwner() { SDL_FreeSurface(surface); }
    SurfaceOwner(const SurfaceOwner&) = delete;
    SurfaceOwner& operator=(const SurfaceOwner&) = delete;
    SDL_Surface* take() { return std::exchange(surface, nullptr); }
};

}  // namespace detail

/// Decodes asynchronous loads; each job ends in exactly one finishAsyncLoad on the main thread.
struct TextureCache::Workers {
    struct Job {
        std::string path;      ///< as asked for, the cache's key
        std::string fullPath;  ///< where the file is (or, in the browser, is to be put)
    };

    explicit Workers(TextureCache& cache);
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    void add(Job job);
    /// Decoder threads; none in the browser build.
    std::size_t threadCount() const;

    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
