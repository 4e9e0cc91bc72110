// Particle systems: reading the plist description (once per file), emitting and finishing (then
// giving the buffer back), embedded textures, bad files, and emitters parked off the screen.
#include "engine/scene/particles.h"

#include <cmath>

#include "engine/base/format.h"
#include "engine/runtime/draw_list.h"
#include "tests/engine/test_engine.h"

namespace eng::test {
namespace {

using ParticlesTest = EngineTest;

std::string plist(const std::string& extra, float duration = 0.1f, int emitter = 0) {
  return format(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>emitterType</key><real>%d</real>
  <key>maxParticles</key><real>10</real>
  <key>duration</key><real>%g</real>
  <key>particleLifespan</key><real>0.5</real>
  <key>particleLifespanVariance</key><real>0</real>
  <key>angle</key><real>90</real>
  <key>angleVariance</key><real>10</real>
  <key>speed</key><real>100</real>
  <key>gravityx</key><real>0</real>
  <key>gravityy</key><real>-50</real>
  <key>startParticleSize</key><real>32</real>
  <key>finishParticleSize</key><real>-1</real>
  <key>startColorRed</key><real>1</real>
  <key>startColorAlpha</key><real>1</real>
  <key>finishColorAlpha</key><real>0</real>
  <key>maxRadius</key><real>100</real>
  <key>minRadius</key><real>0</real>
  <key>rotatePerSecond</key><real>90</real>
  <key>blendFuncSource</key><integer>770</integer>
  <key>blendFuncDestination</key><integer>1</integer>
  %s
</dict>
</plist>)",
                emitter, duration, extra.c_str());
}

TEST_F(ParticlesTest, ReadsTheDescription) {
  std::string text = plist("<key>textureFileName</key><string>star.png</string>");
  auto c = parse_particle_plist(std::vector<std::uint8_t>(text.begin(), text.end()), nullptr);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->emitter, ParticleConfig::Emitter::gravity);
  EXPECT_EQ(c->max_particles, 10);
  EXPECT_FLOAT_EQ(c->duration, 0.1f);
  EXPECT_FLOAT_EQ(c->life, 0.5f);
  EXPECT_FLOAT_EQ(c->angle_var, 10);
  EXPECT_FLOAT_EQ(c->gravity.y, -50);
  EXPECT_FLOAT_EQ(c->end_size, -1);
  EXPECT_FLOAT_EQ(c->start_color.r, 1);
  EXPECT_FLOAT_EQ(c->end_color.a, 0);
  EXPECT_EQ(c->blend, Blend::additive);
  EXPECT_EQ(c->texture_file, "star.png");
  EXPECT_FALSE(c->has_embedded_texture);

  std::string radial = plist("", -1, 1);
  c = parse_particle_plist(std::vector<std::uint8_t>(radial.begin(), radial.end()), nullptr);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->emitter, ParticleConfig::Emitter::radial);
  EXPECT_FLOAT_EQ(c->duration, -1);
  EXPECT_FLOAT_EQ(c->max_radius, 100);
}

TEST_F(ParticlesTest, BurstFinishesStopsUpdatingAndGivesItsBufferBack) {
  write_file("star.png", make_png(16, 16));
  write_file("burst.plist", plist("<key>textureFileName</key><string>star.png</string>"));
  Layer* layer = run_layer();
  ParticleSystem* p = layer->add_child(ParticleSystem::create("burst.plist"));
  p->set_position(384, 600);
  ASSERT_TRUE(p->loaded());
  EXPECT_TRUE(p->wants_update());
  frames(6);  // 0.1 s at 20 particles a second
  EXPECT_EQ(p->live_particles(), 2);
  DrawList list;
  eng->loop().build_draw_list(list);
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].blend, Blend::additive);
  EXPECT_EQ(list.batches[0].index_count, 12u);
  EXPECT_EQ(eng->textures().find(list.batches[0].texture)->name, "star.png");
  // Launched upwards at 100 points a second, they rise (window y runs down).
  EXPECT_LT((list.vertices[0].y + list.vertices[2].y) / 2, 1024 - 600);

  frames(24);
  EXPECT_FALSE(p->finished());
  frames(12);
  EXPECT_TRUE(p->finished());
  EXPECT_FALSE(p->wants_update());
  EXPECT_EQ(p->buffer_capacity(), 0u);
  EXPECT_TRUE(lines_of("error").empty());
}

// A fresh burst on every touch: the file is read and parsed only the first time,
// and every burst behaves as the first did.
TEST_F(ParticlesTest, BurstsFromOneFileReadItOnceAndBehaveAlike) {
  write_file("star.png", make_png(16, 16));
  write_file("burst.plist", plist("<key>textureFileName</key><string>star.png</string>"));
  Layer* layer = run_layer();
  ParticleSystem* first = layer->add_child(ParticleSystem::create("burst.plist"));
  const int reads = files->reads();
  ParticleSystem* second = layer->add_child(ParticleSystem::create("burst.plist"));
  EXPECT_EQ(files->reads(), reads);
  ASSERT_TRUE(second->loaded());
  EXPECT_EQ(second->config(), first->config());
  for (ParticleSystem* p : {first, second}) p->set_position(384, 600);

  for (int frame = 1; frame <= 42; ++frame) {
    frames(1);
    ASSERT_EQ(second->live_particles(), first->live_particles()) << "frame " << frame;
    ASSERT_EQ(second->finished(), first->finished()) << "frame " << frame;
    if (frame == 6) {
      DrawList list;
      eng->loop().build_draw_list(list);
      ASSERT_EQ(list.batches.size(), 1u);  // one texture and blend for both
      EXPECT_EQ(list.batches[0].index_count, 24u);
      EXPECT_EQ(eng->textures().find(list.batches[0].texture)->name, "star.png");
    }
  }
  EXPECT_TRUE(second->finished());

  // A burst made after the others finished starts afresh, still without reading the file.
  ParticleSystem* later = layer->add_child(ParticleSystem::create("burst.plist"));
  EXPECT_TRUE(later->wants_update());
  frames(6);
  EXPECT_EQ(later->live_particles(), 2);
  EXPECT_EQ(files->reads(), reads);
  EXPECT_TRUE(lines_of("error").empty());
}

// Hiding an emitter by moving it off the screen saves its drawing but not its life: brought back,
// it shows the particles it went on emitting.
TEST_F(ParticlesTest, ParkedEmitterDrawsNothingButKeepsEmitting) {
  write_file("snow.plist", plist("", -1));
  Layer* layer = run_layer();
  ParticleSystem* shown = layer->add_child(ParticleSystem::create("snow.plist"));
  ParticleSystem* parked = layer->add_child(ParticleSystem::create("snow.plist"));
  shown->set_position(384, 512);
  parked->set_position(5000, 5000);
  frames(30);
  ASSERT_GT(shown->live_particles(), 0);
  EXPECT_EQ(parked->live_particles(), shown->live_particles());
  DrawList list;
  eng->loop().build_draw_list(list);
  EXPECT_EQ(list.indices.size(), 6u * static_cast<std::size_t>(shown->live_particles()));

  parked->set_position(384, 512);
  eng->loop().build_draw_list(list);
  EXPECT_EQ(list.indices.size(), 12u * static_cast<std::size_t>(shown->live_particles()));

  // Just below the screen, the particles that have risen onto it are drawn, the newest are not.
  parked->remove_from_parent();
  shown->set_position(384, -40);
  eng->loop().build_draw_list(list);
  const std::size_t drawn = list.indices.size() / 6;
  EXPECT_GT(drawn, 0u);
  EXPECT_LT(drawn, static_cast<std::size_t>(shown->live_particles()));
}

TEST_F(ParticlesTest, EndlessSystemKeepsItsBudget) {
  write_file("snow.plist", plist("", -1, 1));
  Layer* layer = run_layer();
  ParticleSystem* p = layer->add_child(ParticleSystem::create("snow.plist"));
  frames(600);
  EXPECT_FALSE(p->finished());
  EXPECT_GE(p->live_particles(), 9);
  EXPECT_LE(p->live_particles(), 10);
}

// A seeded replay must draw the same cheers whatever the particles on screen do in between.
TEST_F(ParticlesTest, EmittingLeavesTheGamesRandomSourceAlone) {
  write_file("sparkle.plist", plist("<key>sourcePositionVariancex</key><real>40</real>", -1));
  Layer* layer = run_layer();
  auto reference = make_seeded_random(2024);
  eng->set_random(make_seeded_random(2024));
  EXPECT_EQ(eng->random().next_u32(), reference->next_u32());
  ParticleSystem* p = layer->add_child(ParticleSystem::create("sparkle.plist"));
  frames(30);
  ASSERT_GT(p->live_particles(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(eng->random().next_u32(), reference->next_u32());
}

TEST_F(ParticlesTest, EmbeddedTextureIsDecoded) {
  std::string data = base64(gzip(make_png(4, 2, true, 0x00ff00ff)));
  write_file("ring.plist", plist("<key>textureImageData</key><string>" + data + "</string>"));
  Layer* layer = run_layer();
  ParticleSystem* p = layer->add_child(ParticleSystem::create("ring.plist"));
  const Texture* t = eng->textures().lookup("particle:ring.plist");
  ASSERT_TRUE(t);
  ASSERT_TRUE(t->pixels);
  EXPECT_EQ(t->width, 4);
  EXPECT_EQ(t->pixels->rgba[1], 0xff);
  EXPECT_TRUE(p->config()->has_embedded_texture);
  // A second system takes the decoded picture as it is: no reading, no decoding, no new texture.
  const int reads = files->reads();
  const std::size_t textures = eng->textures().size();
  layer->add_child(ParticleSystem::create("ring.plist"));
  EXPECT_EQ(files->reads(), reads);
  EXPECT_EQ(eng->textures().size(), textures);
  EXPECT_EQ(t->version, 0u);

  write_file("bad_data.plist", plist("<key>textureImageData</key><string>AAAA</string>"));
  ParticleSystem* bad = layer->add_child(ParticleSystem::create("bad_data.plist"));
  EXPECT_TRUE(bad->loaded());
  EXPECT_EQ(lines_of("error"),
            (std::vector<std::string>{
                "0 particles: bad_data.plist: the embedded texture cannot be decoded"}));
}

TEST_F(ParticlesTest, BadFilesGiveOneErrorAndAnEmptyFinishedSystem) {
  write_file("broken.plist", std::string("<plist><dict><key>maxParticles"));
  write_file("empty.plist", std::string("<plist><dict></dict></plist>"));
  Layer* layer = run_layer();
  for (const char* name : {"missing.plist", "broken.plist", "empty.plist", "missing.plist"}) {
    ParticleSystem* p = layer->add_child(ParticleSystem::create(name));
    EXPECT_FALSE(p->loaded());
    EXPECT_TRUE(p->finished());
    EXPECT_FALSE(p->wants_update());
  }
  // A file that failed stays failed: mending it on disk does not bring it back in this run.
  const int reads = files->reads();
  write_file("missing.plist", plist(""));
  for (const char* name : {"missing.plist", "broken.plist"}) {
    EXPECT_FALSE(layer->add_child(ParticleSystem::create(name))->loaded()) << name;
  }
  EXPECT_EQ(files->reads(), reads);
  frames(2);
  DrawList list;
  eng->loop().build_draw_list(list);
  EXPECT_TRUE(list.batches.empty());
  EXPECT_EQ(lines_of("error"),
            (std::vector<std::string>{"0 particles: cannot read missing.plist",
                                      "0 particles: broken.plist is not a particle description",
                                      "0 particles: empty.plist is not a particle description"}));
}

// A well-formed description padded with a comment: at the bound it loads; one byte more and it
// is refused unread with one error line, and the system is empty and finished as for a bad file.
TEST_F(ParticlesTest, ADescriptionLargerThanTheBoundIsRefusedUnread) {
  const std::string body = plist("");
  const std::size_t most = ParticleDescriptions::kLargestFile;
  const std::string open = "<!--", close = "-->";
  auto padded = [&](std::size_t size) {
    return body + open + std::string(size - body.size() - open.size() - close.size(), ' ') + close;
  };
  write_file("at_bound.plist", padded(most));
  write_file("over_bound.plist", padded(most + 1));
  Layer* layer = run_layer();
  EXPECT_TRUE(layer->add_child(ParticleSystem::create("at_bound.plist"))->loaded());
  const int reads = files->reads();
  ParticleSystem* over = layer->add_child(ParticleSystem::create("over_bound.plist"));
  EXPECT_FALSE(over->loaded());
  EXPECT_TRUE(over->finished());
  EXPECT_EQ(files->reads(), reads) << "refused before any of it is read";
  EXPECT_EQ(lines_of("error"),
            (std::vector<std::string>{"0 particles: over_bound.plist is larger than 1 MiB"}));
}

// Numbers a damaged or hand-edited description can hold: the count is clamped to 0..10000 while
// still a float, and the system emits, moves and draws on with only finite vertices near the
// screen (a software renderer sizes buffers from what it is given to draw).
TEST_F(ParticlesTest, CountsOutOfRangeAreClampedAndExtremeNumbersDrawNothingUndefined) {
  struct Case {
    const char* max_particles;
    int expected;
  };
  const Case cases[] = {{"1e30", 10000}, {"3e9", 10000}, {"-1e38", 0}, {"-1", 0},
                        {"12.7", 12},    {"inf", 0},     {"nan", 0},   {"10001", 10000}};
  Layer* layer = run_layer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max_particles);
    const std::string file = std::string("count_") + c.max_particles + ".plist";
    // A later key wins: the case's count replaces the template's 10.
    write_file(file,
               plist(std::string("<key>maxParticles</key><real>") + c.max_particles + "</real>"));
    ParticleSystem* p = layer->add_child(ParticleSystem::create(file));
    ASSERT_TRUE(p->loaded());
    EXPECT_EQ(p->config()->max_particles, c.expected);
  }

  const char* extremes =
      "<key>maxParticles</key><real>1e30</real>"
      "<key>duration</key><real>-1</real>"
      "<key>particleLifespan</key><real>3.4e38</real>"
      "<key>particleLifespanVariance</key><real>3.4e38</real>"
      "<key>angle</key><real>3.4e38</real><key>angleVariance</key><real>3.4e38</real>"
      "<key>speed</key><real>3.4e38</real><key>speedVariance</key><real>3.4e38</real>"
      "<key>gravityy</key><real>-3.4e38</real>"
      "<key>startParticleSize</key><real>3.4e38</real>"
      "<key>finishParticleSize</key><real>1e-45</real>"
      "<key>rotationEnd</key><real>3.4e38</real>"
      "<key>startColorRed</key><real>3.4e38</real>"
      "<key>startColorRedVariance</key><real>3.4e38</real>"
      "<key>finishColorRed</key><real>-3.4e38</real>";
  // Besides the extremes everywhere, one wild number in an otherwise ordinary snowfall.
  const char* descriptions[] = {extremes, "<key>startParticleSizeVariance</key><real>3e9</real>",
                                "<key>sourcePositionVariancex</key><real>1e30</real>"};
  for (int emitter : {0, 1})
    for (std::size_t i = 0; i < std::size(descriptions); ++i) {
      SCOPED_TRACE(std::to_string(emitter) + descriptions[i]);
      const std::string file =
          "extreme_" + std::to_string(emitter) + "_" + std::to_string(i) + ".plist";
      write_file(file, plist(descriptions[i], -1, emitter));
      ParticleSystem* p = layer->add_child(ParticleSystem::create(file));
      ASSERT_TRUE(p->loaded());
      frames(20);
      EXPECT_LE(p->live_particles(), 10000);
      DrawList list;
      eng->loop().build_draw_list(list);
      for (const Vertex& v : list.vertices) {
        ASSERT_TRUE(std::abs(v.x) < 2e6f && std::abs(v.y) < 2e6f) << v.x << ", " << v.y;
      }
      p->remove_from_parent();
    }
}

// A picture header that claims far more than the embedded data could hold is refused before any
// decoder allocates for it, with the usual error and untextured squares.
TEST_F(ParticlesTest, AnEmbeddedTextureThatClaimsAHugeSizeIsNotDecoded) {
  std::vector<std::uint8_t> png = make_png(1, 1);
  for (int i : {16, 17, 20, 21}) png[i] = 0x40;  // 16448 x 16448 in a 69-byte file
  write_file("snow.plist",
             plist("<key>textureImageData</key><string>" + base64(gzip(png)) + "</string>"));
  Layer* layer = run_layer();
  ParticleSystem* p = layer->add_child(ParticleSystem::create("snow.plist"));
  EXPECT_TRUE(p->loaded());
  EXPECT_FALSE(eng->textures().lookup("particle:snow.plist"));
  EXPECT_EQ(lines_of("error"),
            (std::vector<std::string>{
                "0 particles: snow.plist: the embedded texture cannot be decoded"}));
}

}  // namespace
}  // namespace eng::test
