// Test fixture over the replay driver.
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ad_pacing.h"
#include "app/launch_flags.h"

namespace play {

void reset_game_globals() {
  isiphone5 = false;
  i5_height = 0;
  FullScreen_ad = 0;
}

namespace {

class ScriptedRandom : public eng::RandomSource {
 public:
  explicit ScriptedRandom(std::vector<std::uint32_t> values) : values_(std::move(values)) {}
  std::uint32_t next_u32() override {
    if (values_.empty()) return 0;
    const std::uint32_t v = values_[std::min(next_, values_.size() - 1)];
    ++next_;
    return v;
  }

 private:
  std::vector<std::uint32_t> values_;
  std::size_t next_ = 0;
};

}  // namespace

std::unique_ptr<eng::RandomSource> scripted_random(std::vector<std::uint32_t> values) {
  return std::make_unique<ScriptedRandom>(std::move(values));
}

AssetCopy::AssetCopy(const std::vector<std::string>& remove,
                     const std::vector<std::pair<std::string, std::string>>& replace) {
  namespace fs = std::filesystem;
  static int copies = 0;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string tag = test ? std::string(test->test_suite_name()) + "." + test->name() : "assets";
  for (char& c : tag)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.') c = '_';
  const fs::path dir = fs::temp_directory_path() / ("glamberly-" + std::to_string(::getpid()) +
                                                    "-" + tag + "-" + std::to_string(++copies));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(replay::default_asset_dir(), dir, fs::copy_options::recursive);
  for (const std::string& name : remove) fs::remove(dir / name);
  for (const auto& [name, bytes] : replace) std::ofstream(dir / name, std::ios::binary) << bytes;
  path_ = dir.string();
}

AssetCopy::~AssetCopy() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

Game::Game(GameOptions options) {
  reset_game_globals();
  replay::Options o;
  o.seed = options.seed;
  o.launch = options.launch;
  o.assets = options.assets;
  o.missing_host_methods = options.missing_host_methods;
  o.pending_files = options.pending_files;
  driver_ = std::make_unique<replay::Driver>(o);
}

eng::Vec2 Game::centre(const std::string& name) const {
  const auto p = driver_->point_of("@" + name);
  EXPECT_TRUE(p.has_value()) << "no node named " << name << " on " << screen();
  return p.value_or(eng::Vec2{-10000, -10000});
}

namespace {

bool inside_any(const replay::Driver& d, eng::Vec2 p, const std::vector<std::string>& names,
                const std::string& except = "") {
  for (const std::string& n : names) {
    if (n == except) continue;
    if (const eng::Node* node = d.find(n); node && node->world_box().contains(p)) return true;
  }
  return false;
}

}  // namespace

eng::Vec2 Game::only_in(const std::string& name, const std::vector<std::string>& others) const {
  const eng::Node* node = driver_->find(name);
  EXPECT_NE(node, nullptr) << "no node named " << name;
  if (!node) return {-10000, -10000};
  const eng::Rect box = node->world_box();
  // The centre first, then a grid over the box, nearest the centre first.
  std::vector<eng::Vec2> candidates{box.center()};
  constexpr int kSteps = 12;
  for (int i = 1; i < kSteps; ++i)
    for (int j = 1; j < kSteps; ++j)
      candidates.push_back({box.x + box.width * i / kSteps, box.y + box.height * j / kSteps});
  std::stable_sort(candidates.begin() + 1, candidates.end(), [&](eng::Vec2 a, eng::Vec2 b) {
    const eng::Vec2 c = box.center();
    return std::hypot(a.x - c.x, a.y - c.y) < std::hypot(b.x - c.x, b.y - c.y);
  });
  for (eng::Vec2 p : candidates)
    if (!inside_any(*driver_, p, others, name)) return p;
  ADD_FAILURE() << name << " lies wholly under other buttons";
  return box.center();
}

eng::Vec2 Game::outside(const std::vector<std::string>& names) const {
  for (float y = 10; y < 1024; y += 20)
    for (float x = 10; x < 768; x += 20)
      if (!inside_any(*driver_, {x, y}, names)) return {x, y};
  ADD_FAILURE() << "no free point on " << screen();
  return {-10000, -10000};
}

void Game::tap(const std::string& name) { driver_->tap(centre(name)); }

void Game::down(const std::string& name) { driver_->down(centre(name)); }

std::vector<TraceEvent> Game::since(std::size_t mark, const std::string& kind) const {
  std::vector<TraceEvent> out;
  const auto& all = driver_->trace();
  for (std::size_t i = mark; i < all.size(); ++i)
    if (kind.empty() || all[i].kind == kind) out.push_back(all[i]);
  return out;
}

std::vector<std::string> Game::lines(std::size_t mark, const std::string& kinds) const {
  std::vector<std::string> wanted;
  std::istringstream in(kinds);
  for (std::string k; in >> k;) wanted.push_back(k);
  std::vector<std::string> out;
  for (const TraceEvent& e : since(mark)) {
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), e.kind) == wanted.end())
      continue;
    out.push_back(e.text.empty() ? e.kind : e.kind + " " + e.text);
  }
  return out;
}

int Game::count(std::size_t mark, const std::string& kind, const std::string& text) const {
  int n = 0;
  for (const TraceEvent& e : since(mark, kind)) n += e.text == text;
  return n;
}

std::optional<long> Game::first_frame(std::size_t mark, const std::string& kind,
                                      const std::string& text) const {
  for (const TraceEvent& e : since(mark, kind))
    if (e.text == text) return e.frame;
  return std::nullopt;
}

}  // namespace play
