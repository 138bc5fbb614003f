#include "app/icon.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace kv::app {
namespace {

// The 256-pixel image of the icon file, decoded by ImageMagick rather than by our build tool.
std::vector<std::uint8_t> decode_with_imagemagick() {
  const std::string command = std::string("convert '") + KV_ICON_FILE + "[0]' -depth 8 rgba:-";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::vector<std::uint8_t> pixels;
  if (!pipe) return pixels;
  std::uint8_t buffer[65536];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) {
    pixels.insert(pixels.end(), buffer, buffer + n);
  }
  return pixels;
}

struct Pixel {
  std::size_t x, y;
  std::uint8_t r, g, b, a;
};

TEST(DefaultWindowIcon, Is256SquareRgba) {
  EXPECT_EQ(default_window_icon().size(), 262'144u);
  EXPECT_EQ(default_window_icon().size(), kIconSide * kIconSide * 4);
}

TEST(DefaultWindowIcon, EqualsThe256ImageOfTheIconFile) {
  const std::vector<std::uint8_t> expected = decode_with_imagemagick();
  ASSERT_EQ(expected.size(), 262'144u) << "convert could not decode " << KV_ICON_FILE;
  const auto icon = default_window_icon();
  EXPECT_TRUE(std::equal(icon.begin(), icon.end(), expected.begin(), expected.end()));
}

TEST(DefaultWindowIcon, RowsRunTopToBottom) {
  // Points of the drawing: transparent corners, the violet square, the yellow "A" whose
  // apex is at the top and whose legs stand apart at the bottom.
  const std::vector<Pixel> pixels{
      {0, 0, 0, 0, 0, 0},           {255, 255, 0, 0, 0, 0},        {30, 128, 124, 58, 237, 255},
      {128, 60, 250, 204, 21, 255}, {128, 200, 124, 58, 237, 255}, {60, 200, 250, 204, 21, 255},
      {128, 20, 124, 58, 237, 255},
  };
  const auto icon = default_window_icon();
  for (const Pixel& p : pixels) {
    const std::size_t at = (p.y * kIconSide + p.x) * 4;
    EXPECT_EQ(icon[at], p.r) << p.x << "," << p.y;
    EXPECT_EQ(icon[at + 1], p.g) << p.x << "," << p.y;
    EXPECT_EQ(icon[at + 2], p.b) << p.x << "," << p.y;
    EXPECT_EQ(icon[at + 3], p.a) << p.x << "," << p.y;
  }
}

}  // namespace
}  // namespace kv::app
