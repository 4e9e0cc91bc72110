// Decoders for the preloader over SDL_image and SDL_mixer; see sdl_preload.h.
#include "backends/sdl/sdl_preload.h"

#include <SDL_image.h>

#include <vector>

#include "backends/sdl/painter.h"
#include "backends/sdl/sdl_audio.h"

namespace sdl {

SdlPreloadDecoder::SdlPreloadDecoder(SdlAudio* audio, eng::Fonts* fonts)
    : audio_(audio), fonts_(fonts) {
  IMG_Init(IMG_INIT_PNG);
}

std::optional<eng::Image> SdlPreloadDecoder::decode_picture(
    const std::string& /*file*/, const std::vector<std::uint8_t>& bytes) {
  SurfacePtr surface = decode_to_surface(bytes);
  return image_from_surface(surface.get());
}

void SdlPreloadDecoder::decode_sound(const std::string& native_path) {
  if (audio_) audio_->decode_effect(native_path);
}

std::optional<eng::Image> SdlPreloadDecoder::render_line(const std::string& font_native_path,
                                                         int point_size, const std::string& text) {
  if (!fonts_) return std::nullopt;
  return fonts_->render_line(font_native_path, point_size, text);
}

}  // namespace sdl
