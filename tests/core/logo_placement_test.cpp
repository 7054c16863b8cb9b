#include "core/logo_placement.h"

#include <gtest/gtest.h>

namespace bilvano {
namespace {

struct PlacementCase {
  const char* what;
  int logoWidth, logoHeight, clientWidth, clientHeight;
  LogoRect expected;
};

TEST(LogoPlacement, PlacesAndScalesTheLogo) {
  const PlacementCase cases[] = {
      // 2000 wide: scaled to the client width, proportions kept (300 * 1024 / 2000 = 153.6).
      {"wide logo", 2000, 300, 1024, 768, {0, 308, 1024, 153}},
      // Too high: first to the free height 668, then it fits the width (2000 * 668 / 1500).
      {"high logo", 2000, 1500, 1024, 768, {67, 70, 890, 668}},
      // Too high and, after that, still too wide: both steps.
      {"large logo", 3000, 1000, 1024, 768, {0, 214, 1024, 341}},
      // Small: drawn at its own size in the middle.
      {"small logo", 400, 150, 1024, 768, {312, 309, 400, 150}},
      // Fits but would start above y = 70 when centred: held down at 70.
      {"tall small logo", 400, 660, 1024, 768, {312, 70, 400, 660}},
      // Exactly the free area: not scaled.
      {"exact fit", 1024, 668, 1024, 768, {0, 70, 1024, 668}},
      // Extreme proportions never collapse to zero.
      {"thin line", 5000, 1, 1024, 768, {0, 384, 1024, 1}},
      {"thin column", 1, 5000, 1024, 768, {512, 70, 1, 668}},
      // One pixel of free height left.
      {"one free row", 10, 10, 640, 101, {320, 70, 1, 1}},
  };
  for (const auto& c : cases) {
    const auto placed = placeLogo(c.logoWidth, c.logoHeight, c.clientWidth, c.clientHeight);
    ASSERT_TRUE(placed.has_value()) << c.what;
    EXPECT_EQ(*placed, c.expected) << c.what << ": got " << placed->x << "," << placed->y
                                   << " " << placed->width << "x" << placed->height;
  }
}

TEST(LogoPlacement, NoRoomMeansNoLogo) {
  const struct {
    int logoWidth, logoHeight, clientWidth, clientHeight;
  } cases[] = {
      {10, 10, 640, 100}, // client height - 100 = 0
      {10, 10, 640, 60},
      {1, 1, 640, 0},
      {400, 150, 0, 768}, // no client width
      {0, 150, 1024, 768}, // an empty picture
      {400, 0, 1024, 768},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(placeLogo(c.logoWidth, c.logoHeight, c.clientWidth, c.clientHeight))
        << c.logoWidth << "x" << c.logoHeight << " in " << c.clientWidth << "x"
        << c.clientHeight;
}

TEST(LogoPlacement, NeverAboveSeventyPixels) {
  for (int height = 101; height <= 900; height += 37)
    for (int logoHeight : {1, 50, 150, 400, 1200}) {
      const auto placed = placeLogo(400, logoHeight, 800, height);
      ASSERT_TRUE(placed) << height << " " << logoHeight;
      EXPECT_GE(placed->y, kLogoTopLimit);
      EXPECT_GE(placed->width, 1);
      EXPECT_GE(placed->height, 1);
      EXPECT_LE(placed->width, 800);
    }
}

} // namespace
} // namespace bilvano
