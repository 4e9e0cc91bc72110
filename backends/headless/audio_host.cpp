// Headless audio (plays nothing, checks files look like MP3s), host and counting renderer.
#include <fstream>

#include "backends/headless/headless.h"

namespace eng {

bool HeadlessAudio::looks_like_mp3(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[3] = {0, 0, 0};
  if (!in.read(reinterpret_cast<char*>(head), 3)) return false;
  if (head[0] == 'I' && head[1] == 'D' && head[2] == '3') return true;
  return head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;  // MPEG audio frame sync
}

bool HeadlessAudio::preload_music(const std::string& path) { return looks_like_mp3(path); }

bool HeadlessAudio::play_music(const std::string& path, bool /*loop*/) {
  return looks_like_mp3(path);
}

int HeadlessAudio::play_effect(const std::string& path, bool loop, float /*pitch*/, float /*pan*/,
                               float /*gain*/) {
  if (!looks_like_mp3(path)) return 0;
  int id = ++next_id_;
  if (loop) looping_.insert(id);
  return id;
}

bool HeadlessHost::call_static(const std::string& /*class_path*/, const std::string& method,
                               const std::string& /*signature*/) {
  return missing_.count(method) == 0;
}

void CountingRenderer::draw(const DrawList& list, TextureCache& /*textures*/) {
  last_draw_calls_ = static_cast<int>(list.batches.size());
  ++frames_drawn_;
}

}  // namespace eng
