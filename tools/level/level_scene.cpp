// make_level_scene <game folder> <sheet folder>: composes a level at the
// window's 800 by 600 pixels from the files the asset build wrote, once on
// each background, so a person can check that platforms stand out, bonuses
// read and nothing floats or sinks: the background, clouds, the UFO where
// the hero leaves it, the panel with the level and score printed in the
// game's font, the hourglass, the life helmets, platforms of all four kinds
// with a diamond on each, the other bonuses and a balloon. The hero and the
// walking enemies are added when their packs have been drawn.
#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "art_toolkit/canvas.h"
#include "art_toolkit/pack_file.h"
#include "art_toolkit/png_bytes.h"
#include "engine/font_file.h"
#include "engine/headless_backend.h"
#include "engine/world.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr double kPixelsPerUnit = kWidth / 32.0;
constexpr double kUnitsPerScale = 1.6;

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::shared_ptr<cairo_surface_t>;

art::Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Surface Decode(const art::Bytes& bytes) {
  Surface s(art::DecodePng(bytes), SurfaceFree{});
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return s;
}

// Every picture of a file: the entries of a pack, or the one picture.
std::vector<Surface> Pictures(const std::string& game, const std::string& name) {
  const art::Bytes bytes = ReadFile(game + "/data/" + name);
  std::vector<Surface> pictures;
  if (name.ends_with(".dat")) {
    for (const art::Bytes& entry : art::SplitPack(bytes).value_or(std::vector<art::Bytes>{})) {
      pictures.push_back(Decode(entry));
    }
  } else {
    pictures.push_back(Decode(bytes));
  }
  return pictures;
}

class Scene {
 public:
  Scene() : canvas_(kWidth, kHeight) {}

  // A sprite as the game shows it: 1.6 units per unit of scale, centred on
  // its place, y up.
  void Sprite(const Surface& picture, double x, double y, double scaleX, double scaleY) {
    if (!picture) return;
    cairo_t* cr = canvas_.cr();
    const double w = scaleX * kUnitsPerScale * kPixelsPerUnit;
    const double h = scaleY * kUnitsPerScale * kPixelsPerUnit;
    cairo_save(cr);
    cairo_translate(cr, kWidth / 2.0 + x * kPixelsPerUnit - w / 2,
                    kHeight / 2.0 - y * kPixelsPerUnit - h / 2);
    cairo_scale(cr, w / cairo_image_surface_get_width(picture.get()),
                h / cairo_image_surface_get_height(picture.get()));
    cairo_set_source_surface(cr, picture.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
  }

  // Glyphs of the game's font laid out by the engine, tinted as the game
  // tints its prints.
  void Print(const engine::World& world, iHandle font, const Surface& atlas,
             const std::string& text, double x, double y, float size) {
    engine::PrintState print;
    print.text = text;
    print.place = {static_cast<float>(x), static_cast<float>(y)};
    print.size = {size, size};
    print.spacing = 0.1f;
    print.font = font;
    cairo_t* cr = canvas_.cr();
    for (const engine::GlyphQuad& q : world.LayoutPrint(print)) {
      const double left = kWidth / 2.0 + q.left * kPixelsPerUnit;
      const double top = kHeight / 2.0 - q.top * kPixelsPerUnit;
      const double w = (q.right - q.left) * kPixelsPerUnit;
      const double h = (q.top - q.bottom) * kPixelsPerUnit;
      cairo_save(cr);
      cairo_rectangle(cr, left, top, w, h);
      cairo_clip(cr);
      cairo_translate(cr, left, top);
      cairo_scale(cr, w / q.atlasW, h / q.atlasH);
      cairo_set_source_surface(cr, atlas.get(), -q.atlasX, -q.atlasY);
      cairo_paint(cr);
      cairo_restore(cr);
    }
  }

  bool Write(const std::string& path) const { return art::WriteBytes(path, canvas_.Png()); }

 private:
  art::Canvas canvas_;
};

// The atlas with its white turned yellow, as the game prints numbers.
Surface YellowAtlas(const engine::FontFile& font) {
  Surface atlas = Decode(font.atlasPng);
  if (!atlas) return nullptr;
  cairo_surface_flush(atlas.get());
  unsigned char* data = cairo_image_surface_get_data(atlas.get());
  const int stride = cairo_image_surface_get_stride(atlas.get());
  for (int row = 0; row < cairo_image_surface_get_height(atlas.get()); ++row) {
    for (int col = 0; col < cairo_image_surface_get_width(atlas.get()); ++col) {
      data[row * stride + col * 4] = 0;  // blue of the premultiplied BGRA pixel
    }
  }
  cairo_surface_mark_dirty(atlas.get());
  return atlas;
}

struct Platform {
  double x, y;
  int kind;  // 1 to 4
};

// The start area, then the two columns of a typical level.
const std::vector<Platform> kPlatforms = {
    {-10, -10.3, 4}, {-16, -6.3, 4}, {-11, -2.0, 4}, {-15, 2.3, 4},    {-1.5, -8.8, 1},
    {1.5, -3.6, 2},  {-1.5, 1.5, 3}, {1.5, 6.6, 4},  {10.5, -12.8, 1}, {13.5, -7.8, 2},
    {10.5, -2.8, 3}, {13.5, 2.2, 4}, {10.5, 7.6, 1}};
constexpr std::size_t kStartPlatforms = 4;
constexpr double kPlatformTop = 0.5, kRestGap = 0.1, kBonusHalf = 0.4;

struct Files {
  std::vector<Surface> backgrounds, blocks, diamonds, snow, life, balloons, interface, sandclock;
  Surface clock, banana, pear, panel, ufo, cloud1, cloud2;
  std::vector<Surface> hero;
  std::vector<std::vector<Surface>> enemies;  // in the order of kEnemies
};

// A walking enemy as the level puts it on a platform: its box (half height
// 0.6) set down 0.1 above the platform, its sprite drawn above that.
struct Enemy {
  const char* pack;
  double scale, drawnAbove;
  std::size_t platform;
  double along;
};
const Enemy kEnemies[] = {{"Cangoroo.dat", 3.2, 1.1, 4, 0.55},
                          {"Mouse.dat", 3.2, 1.0, 10, 0.1},
                          {"Blue.dat", 3.2, 0.5, 6, 0.55},
                          {"Toothy.dat", 2.5, 1.0, 12, 0.1}};
constexpr double kEnemyHalfHeight = 0.6;

Files Load(const std::string& game) {
  Files f;
  f.backgrounds = Pictures(game, "GameBack.dat");
  f.blocks = Pictures(game, "Blocks.dat");
  f.diamonds = Pictures(game, "Diamond.dat");
  f.snow = Pictures(game, "Snow.dat");
  f.life = Pictures(game, "LifePlus.dat");
  f.balloons = Pictures(game, "Baloon.dat");
  f.interface = Pictures(game, "Interface.dat");
  f.sandclock = Pictures(game, "Sandclock.dat");
  f.clock = Pictures(game, "clock.png").front();
  f.banana = Pictures(game, "Banana.png").front();
  f.pear = Pictures(game, "Pear.png").front();
  f.panel = Pictures(game, "Panel.png").front();
  f.ufo = Pictures(game, "UFO.png").front();
  f.cloud1 = Pictures(game, "cloud1.png").front();
  f.cloud2 = Pictures(game, "cloud2.png").front();
  std::ifstream hero(game + "/data/Cosmonaut.dat");
  if (hero) f.hero = Pictures(game, "Cosmonaut.dat");
  for (const Enemy& e : kEnemies) {
    std::ifstream pack(game + "/data/" + e.pack);
    f.enemies.push_back(pack ? Pictures(game, e.pack) : std::vector<Surface>{});
  }
  return f;
}

bool Complete(const Files& f) {
  return f.backgrounds.size() == 3 && f.blocks.size() == 4 && f.diamonds.size() == 4 &&
         f.snow.size() == 5 && f.life.size() == 2 && f.balloons.size() == 6 &&
         f.interface.size() == 2 && f.sandclock.size() == 7 && f.clock && f.banana && f.pear &&
         f.panel && f.ufo && f.cloud1 && f.cloud2;
}

// A bonus lying on platform p, `along` of its half width from the middle.
void Bonus(Scene& scene, const Surface& picture, const Platform& p, double along, double above) {
  const double x = p.x + 2.75 * along;
  const double y = p.y + kPlatformTop + kBonusHalf + kRestGap;
  scene.Sprite(picture, x, y + above, 1.6, 1.6);
}

struct Variant {
  int background;
  int sandclockEntry;
  int lives;
  std::string level, score;
  const char* file;
};

void Compose(const Files& f, const engine::World& world, iHandle font, const Surface& atlas,
             const Variant& v, Scene& scene) {
  // Group 2, the back: background, UFO, clouds, bonuses, balloons.
  scene.Sprite(f.backgrounds[v.background], 0, 0, 25.6, 25.6);
  scene.Sprite(f.ufo, -11, -6, 6.4, 6.4);
  scene.Sprite(f.cloud1, -7, 10.2, 15, 5);
  scene.Sprite(f.cloud2, 15, 9.3, 15, 5);
  for (std::size_t i = kStartPlatforms; i < kPlatforms.size(); ++i) {
    const double along = (i % 3 == 0) ? -0.6 : (i % 3 == 1 ? 0.25 : 0.7);
    Bonus(scene, f.diamonds[i % 4], kPlatforms[i], along, 0.5);
  }
  Bonus(scene, f.snow[0], kPlatforms[5], -0.6, 0);
  Bonus(scene, f.life[1], kPlatforms[7], -0.5, 0.5);
  Bonus(scene, f.clock, kPlatforms[9], -0.45, 0.5);
  Bonus(scene, f.banana, kPlatforms[11], -0.35, 0.5);
  Bonus(scene, f.pear, kPlatforms[6], -0.35, 0.5);
  scene.Sprite(f.balloons[0], 5.5, -5.0 + 1.0, 3.2, 3.2);
  scene.Sprite(f.balloons[4], -6.0, 6.0 + 1.0, 3.2, 3.2);
  // Group 0: the hero, the panel and its icons, then the platforms.
  if (!f.hero.empty()) scene.Sprite(f.hero[0], -7.6, -10.3 + 0.5 + 1.6 + 0.1, 3.2, 3.2);
  scene.Sprite(f.panel, 0, 11.8, 20, 2.5);
  scene.Sprite(f.sandclock[v.sandclockEntry], 14, 10.8, 1.25, 1.25);
  const double iconX[] = {12, 10.5, 9};
  for (int i = 0; i < 3; ++i) {
    scene.Sprite(f.interface[i < v.lives ? 1 : 0], iconX[i], 10.8, 1.25, 1.25);
  }
  for (const Platform& p : kPlatforms) scene.Sprite(f.blocks[p.kind - 1], p.x, p.y, 4.5, 2.5);
  // The enemies are made after the platforms and walk in front of them.
  for (std::size_t i = 0; i < std::size(kEnemies); ++i) {
    if (f.enemies[i].empty()) continue;
    const Enemy& e = kEnemies[i];
    const Platform& p = kPlatforms[e.platform];
    const double y = p.y + kPlatformTop + kEnemyHalfHeight + kRestGap;
    scene.Sprite(f.enemies[i][0], p.x + 2.75 * e.along, y + e.drawnAbove, e.scale, e.scale);
  }
  // The run handler prints the level and the score last, in yellow.
  scene.Print(world, font, atlas, v.level, -8, 10.9, 0.8);
  scene.Print(world, font, atlas, v.score, 3, 10.9, 0.8);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_level_scene <game folder> <sheet folder>\n");
    return 2;
  }
  const std::string game = argv[1], sheets = argv[2];
  const Files files = Load(game);
  const auto font = engine::ParseFontFile(ReadFile(game + "/data/_font/BubbleGum.wid"));
  if (!Complete(files) || !font) {
    std::fprintf(stderr, "make_level_scene: the level's files are missing or damaged\n");
    return 1;
  }
  engine::HeadlessBackend backend;
  engine::World world(backend);
  const iHandle handle = world.FontCreate(game + "/data/_font/BubbleGum.wid");
  const Surface atlas = YellowAtlas(*font);
  const std::vector<Variant> variants = {{0, 6, 3, "1", "0", "level_scene_day.png"},
                                         {1, 3, 2, "14", "48250", "level_scene_sunset.png"},
                                         {2, 1, 1, "123", "999999", "level_scene_night.png"}};
  bool ok = true;
  for (const Variant& v : variants) {
    Scene scene;
    Compose(files, world, handle, atlas, v, scene);
    ok = scene.Write(sheets + "/" + v.file) && ok;
  }
  return ok ? 0 : 1;
}
