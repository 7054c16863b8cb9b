#pragma once
// The printer as the form renderer sees it: a page of device pixels, the device's own
// default font, fonts made to measure, text, lines, rectangles, arcs and stretched
// bitmaps, and the print job around the pages. Implementations: the Qt printer (real
// printers and PDF files), the Qt image device (preview and PNG pages), and a recording
// device that logs every call.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bilvano {

// The metrics of a font on the device, in device pixels.
struct FontMetrics {
  int height = 0;           // cell height (ascent + descent)
  int ascent = 0;
  int externalLeading = 0;
  int averageCharWidth = 0;
};

struct FontRequest {
  std::string face;         // Windows-1252, e.g. "Courier New", "ARIAL"
  int height = 0;           // cell height in device pixels
  int width = 0;            // average character width in device pixels, 0 = natural
  int escapement = 0;       // tenths of a degree, counter-clockwise
  int weight = 400;         // 300 light, 400 normal, 700 bold
  bool italic = false;
  bool underline = false;
  bool fixedPitch = true;   // a request for a fixed-pitch face; false = default pitch
};

// A font made by the device; 0 is the device default font.
using FontHandle = int;

// Pen styles by their numbers in form files: 0 solid, 1 dash, 2 dot, 3 dash-dot,
// 4 dash-dot-dot, 5 invisible.
enum class PenStyle : int { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Null = 5 };

// A picture as the bitmap reader hands it over: rows from top to bottom, 0xRRGGBB.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

class PrintDevice {
public:
  virtual ~PrintDevice() = default;

  // The printable page in device pixels and the logical pixels per inch.
  virtual int pageWidth() const = 0;
  virtual int pageHeight() const = 0;
  virtual int pixelsPerInchX() const = 0;
  virtual int pixelsPerInchY() const = 0;

  // Fonts. The device default font is Courier New 12 pt at the device's resolution.
  virtual FontMetrics defaultFontMetrics() const = 0;
  // 0 when the device cannot make the font.
  virtual FontHandle createFont(const FontRequest& request) = 0;
  virtual void selectFont(FontHandle font) = 0; // 0 selects the device default font
  virtual void deleteFont(FontHandle font) = 0;
  virtual FontMetrics selectedFontMetrics() const = 0;

  // Text in the selected font: x, y is the top left corner of the text cell.
  virtual int textWidth(std::string_view cp1252Text) const = 0;
  virtual void drawText(int x, int y, std::string_view cp1252Text) = 0;

  // Colour by index into the device's 16-colour palette, for text and pen.
  virtual void setTextColour(int colourIndex) = 0;
  virtual void setPen(PenStyle style, int width, int colourIndex) = 0;
  virtual void setTransparentBackground(bool transparent) = 0;

  // Outlines only, in device pixels.
  virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
  virtual void drawRectangle(int x1, int y1, int x2, int y2) = 0;
  // A closed ellipse through the bounding box (left, top) - (right, bottom).
  virtual void drawEllipse(int left, int top, int right, int bottom) = 0;
  // Stretches the picture into the rectangle; false when nothing could be drawn.
  virtual bool drawImage(const RgbImage& image, int x, int y, int width, int height) = 0;

  // The print job. endPage ejects the page and says whether the printer accepted it.
  virtual bool startJob(std::string_view cp1252Name) = 0;
  virtual bool endPage() = 0;
  virtual void endJob() = 0;
  virtual void abortJob() = 0;
};

// The fixed 16-colour palette that colour indices address (0 black ... 15 white), the
// colours of the classic VGA palette.
std::uint32_t paletteColour(int colourIndex);

} // namespace bilvano
