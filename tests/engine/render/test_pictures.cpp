/*
 * Writes one-colour PNG files through SDL for tests to load, and turns the director's main loop
 * until a condition holds or time runs out.
 */
#include "test_pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <thread>

#include "engine/scene/director.h"

namespace stackvale::test {

std::string writeSolidPicture(const std::string& directory, const std::string& name, int width,
                              int height, const engine::Color4B& color) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    // The two are joined as they are, so `directory` must end with a separator.
    const std::string path = directory + name;
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return path;
}

bool pumpFramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Frames count as 1/60 s whatever the real time, and the short sleep gives background loads a
    // chance to progress. The last call of `done` still catches a condition met in the final
    // frame.
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        engine::Director::getInstance()->mainLoop(1.f / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace stackvale::test
