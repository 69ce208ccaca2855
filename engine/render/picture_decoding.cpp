/*
 * Loads a picture through SDL_image, converts it to premultiplied RGBA and frees the loaded
 * original, so the caller gets one surface, or none and SDL's error text.
 */
#include "engine/render/picture_decoding.h"

#include <SDL_image.h>

namespace engine::detail {

DecodedPicture decodePicture(const std::string& fullPath) {
    DecodedPicture result;
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (loaded == nullptr) {
        result.error = IMG_GetError();
        return result;
    }
    result.surface = convertToPremultipliedRgba(loaded);
    SDL_FreeSurface(loaded);
    if (result.surface == nullptr) {
        result.error = SDL_GetError();
    }
    return result;
}

}  // namespace engine::detail
