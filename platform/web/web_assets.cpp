// The page's asset files and the pictures the browser decoded; see web_assets.h.
#include "platform/web/web_assets.h"

#include <emscripten.h>

#include <cstdint>

namespace web {

namespace {

// clang-format off
EM_JS(int, js_pending, (const char* name), {
  return glamberlyPending.has(UTF8ToString(name)) ? 1 : 0;
});
EM_JS(int, js_decoded_size, (const char* file, int* width, int* height), {
  var picture = glamberlyDecoded.get(UTF8ToString(file));
  if (!picture) return 0;
  HEAP32[width >> 2] = picture.width;
  HEAP32[height >> 2] = picture.height;
  return 1;
});
EM_JS(void, js_take_decoded, (const char* file, std::uint8_t* out), {
  var name = UTF8ToString(file);
  HEAPU8.set(glamberlyDecoded.get(name).data, out);
  glamberlyDecoded.delete(name);
});
EM_JS(void, js_want_dense, (), {
  glamberlyWantDense();
});
// clang-format on

}  // namespace

bool pending(const std::string& name) { return js_pending(name.c_str()) != 0; }

// The loader starts the dense packages at the first call and ignores the others.
void follow_density(bool high_density) {
  if (high_density) js_want_dense();
}

std::optional<eng::Image> PageDecoder::decode_picture(const std::string& file,
                                                      const std::vector<std::uint8_t>& bytes) {
  int width = 0;
  int height = 0;
  if (!js_decoded_size(file.c_str(), &width, &height)) {
    return sdl::SdlPreloadDecoder::decode_picture(file, bytes);
  }
  eng::Image image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  js_take_decoded(file.c_str(), image.rgba.data());
  return image;
}

}  // namespace web
