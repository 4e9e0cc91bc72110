// Headless audio (plays nothing, checks files are MP3 streams a decoder would play), host and
// counting renderer.
#include <cstdint>
#include <fstream>
#include <optional>

#include "backends/headless/headless.h"

namespace eng {
namespace {

// What a decoder reads from an MPEG audio frame header before it decodes the frame.
struct FrameHeader {
  int version = 0;  // the header's version bits: 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
  int layer = 0;    // 1, 2 or 3
  int sample_rate = 0;
  std::uint64_t length = 0;  // the whole frame, header included, in bytes
};

// Bit rates in kbit/s by [MPEG-1 or not][layer - 1][index]; index 0 is the free format, which
// no sound of ours uses and whose length only a search for the next frame could tell.
constexpr int kBitRates[2][3][15] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
constexpr int kMpeg1SampleRates[3] = {44100, 48000, 32000};  // halved for MPEG-2, quartered 2.5

// The header in `h`, or nothing when a decoder would not take it: no frame sync, or a reserved
// version, layer, bit rate or sample rate, or the free format.
std::optional<FrameHeader> frame_header(const unsigned char h[4]) {
  if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return std::nullopt;
  FrameHeader f;
  f.version = (h[1] >> 3) & 3;
  f.layer = 4 - ((h[1] >> 1) & 3);
  const int rate_index = h[2] >> 4, sample_index = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
  if (f.version == 1 || f.layer == 4 || rate_index == 0 || rate_index == 15 || sample_index == 3)
    return std::nullopt;
  const bool mpeg1 = f.version == 3;
  const std::uint64_t bit_rate = 1000u * kBitRates[mpeg1 ? 0 : 1][f.layer - 1][rate_index];
  f.sample_rate = kMpeg1SampleRates[sample_index] >> (mpeg1 ? 0 : f.version == 2 ? 1 : 2);
  const auto rate = static_cast<std::uint64_t>(f.sample_rate);
  if (f.layer == 1)
    f.length = (12 * bit_rate / rate + padding) * 4;
  else
    f.length = (f.layer == 3 && !mpeg1 ? 72 : 144) * bit_rate / rate + padding;
  return f;
}

bool read_at(std::ifstream& in, std::uint64_t offset, unsigned char* out, std::size_t count) {
  in.seekg(static_cast<std::streamoff>(offset));
  return static_cast<bool>(
      in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count)));
}

// Where the first frame starts: after an ID3v2 tag, whose size is written synchsafe (seven bits a
// byte) and leaves out its header and footer. Nothing when the tag's header is damaged.
std::optional<std::uint64_t> first_frame_offset(const unsigned char head[10]) {
  if (head[0] != 'I' || head[1] != 'D' || head[2] != '3') return 0;
  if (head[3] == 0xFF || head[4] == 0xFF) return std::nullopt;  // the version bytes
  std::uint64_t size = 0;
  for (int i = 6; i < 10; ++i) {
    if (head[i] & 0x80) return std::nullopt;
    size = size << 7 | head[i];
  }
  const bool footer = head[5] & 0x10;
  return 10 + size + (footer ? 10 : 0);
}

}  // namespace

// A decoder takes the first frame's header, then finds the next frame where that header's length
// says, with the same version, layer and sample rate: only then is the file a stream it decodes.
bool HeadlessAudio::looks_like_mp3(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[10] = {};
  // A tag's header is 10 bytes; a file of frames alone needs only a header's 4 here.
  in.read(reinterpret_cast<char*>(head), sizeof head);
  if (in.gcount() < 4) return false;
  in.clear();
  const std::optional<std::uint64_t> start = first_frame_offset(head);
  unsigned char first[4], next[4];
  if (!start || !read_at(in, *start, first, 4)) return false;
  const std::optional<FrameHeader> a = frame_header(first);
  if (!a || !read_at(in, *start + a->length, next, 4)) return false;
  const std::optional<FrameHeader> b = frame_header(next);
  return b && b->version == a->version && b->layer == a->layer && b->sample_rate == a->sample_rate;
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
