#include "core/status_line.h"

#include <gtest/gtest.h>

#include "base/cp1252.h"

namespace bilvano {
namespace {

TEST(StatusLine, RedrawsOnlyWhenTheTextDiffersFromTheDrawnText) {
  StatusLine line;
  const std::string idle = cp1252("Bereit: wählen Sie ein Menüpunkt an.");
  line.setText(idle);
  ASSERT_TRUE(line.needsRedraw());
  EXPECT_EQ(line.markDrawn(), idle);
  EXPECT_FALSE(line.needsRedraw());

  // The mouse moving over the background sets the same text again and again.
  for (int i = 0; i < 5; ++i) {
    line.setText(idle);
    EXPECT_FALSE(line.needsRedraw());
  }

  line.setText("...");
  EXPECT_TRUE(line.needsRedraw());
  EXPECT_EQ(line.drawnText(), idle);
  // Back to the drawn text before a redraw happened: nothing to draw.
  line.setText(idle);
  EXPECT_FALSE(line.needsRedraw());

  line.setText("");
  EXPECT_TRUE(line.needsRedraw());
  EXPECT_EQ(line.markDrawn(), "");
  EXPECT_FALSE(line.needsRedraw());
}

TEST(StatusLine, BoxLiesSixPixelsInsideAndAboveTheBottom) {
  EXPECT_EQ(statusBox(1024, 768), (StatusBox{6, 741, 1012, 21}));
  EXPECT_EQ(statusBox(640, 480), (StatusBox{6, 453, 628, 21}));
  EXPECT_EQ(statusBox(8, 30), (StatusBox{6, 3, 0, 21}));
}

TEST(StatusLine, MainFontFitsEightyCharactersAcrossTheScreen) {
  const struct {
    int screenWidth, characterWidth;
  } cases[] = {{640, 8}, {800, 10}, {1024, 12}, {1279, 15}, {1920, 24}, {40, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(mainFontCharacterWidth(c.screenWidth), c.characterWidth) << c.screenWidth;
}

} // namespace
} // namespace bilvano
