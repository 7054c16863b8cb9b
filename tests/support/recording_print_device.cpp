/*
 * Takes the place of a printer: each drawing, font or job method first goes through call(), which
 * counts it and may throw, and then hands a line of text to record(). As the throw comes first, a
 * failing call leaves no log line and changes nothing but the counters. Fonts are kept as pairs of
 * handle and metrics, and text is measured with the pair of the selected handle. Queries for sizes
 * and metrics are neither counted nor logged.
 */
#include "support/recording_print_device.h"

#include <algorithm>

#include "base/cp1252.h"
#include "base/failure.h"

namespace bilvano {
namespace {

std::string point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

std::string describe(const FontRequest& r) {
  return r.face + " h=" + std::to_string(r.height) + " w=" + std::to_string(r.width) +
         " esc=" + std::to_string(r.escapement) + " weight=" + std::to_string(r.weight) +
         " italic=" + (r.italic ? "1" : "0") + " underline=" + (r.underline ? "1" : "0") +
         " pitch=" + (r.fixedPitch ? "fixed" : "default");
}

} // namespace

// Throws once, at the throwAtCall-th call whose name equals throwOn. throwCounter_ keeps rising
// afterwards, so later calls pass again: with "drawText" and 3, two calls succeed, the third
// throws and the fourth succeeds. The failing call is included in calls_.
void RecordingPrintDevice::call(const char* name) {
  ++calls_;
  if (options_.throwOn.empty() || options_.throwOn != name) return;
  if (++throwCounter_ == options_.throwAtCall)
    throw Failure(FailureNumber::DeviceIo, std::string("Druckerfehler in ") + name);
}

void RecordingPrintDevice::record(std::string line) {
  if (options_.keepLog) log_.push_back(std::move(line));
}

FontHandle RecordingPrintDevice::createFont(const FontRequest& request) {
  call("createFont");
  // Only the requested face is converted, so the entries of missingFaces have to be in upper case
  // already.
  if (options_.missingFaces.count(capitals(request.face)) != 0) {
    record("createFont failed " + describe(request));
    // Real handles start at 1, which leaves 0 free to mean failure here and the default font in
    // selectFont.
    return 0;
  }
  const FontHandle handle = nextHandle_++;
  FontMetrics metrics;
  // A height of 50 without a width gives an ascent of 40 and an average width of 25, the same as
  // the default font in the options. Heights below 1 become 1, and the derived width is kept at 1
  // or more so that text doesn't measure 0.
  metrics.height = std::max(1, request.height);
  metrics.ascent = metrics.height * 4 / 5;
  metrics.externalLeading = 0;
  metrics.averageCharWidth = request.width > 0 ? request.width : std::max(1, metrics.height / 2);
  fonts_.emplace_back(handle, metrics);
  record("createFont " + std::to_string(handle) + " " + describe(request));
  return handle;
}

void RecordingPrintDevice::selectFont(FontHandle font) {
  call("selectFont");
  selected_ = font;
  record("selectFont " + std::to_string(font));
}

void RecordingPrintDevice::deleteFont(FontHandle font) {
  call("deleteFont");
  // An unknown handle removes nothing but is still logged. selected_ is left alone, so after the
  // selected font is deleted the metrics are those of the default font.
  fonts_.erase(std::remove_if(fonts_.begin(), fonts_.end(),
                              [font](const auto& entry) { return entry.first == font; }),
               fonts_.end());
  record("deleteFont " + std::to_string(font));
}

FontMetrics RecordingPrintDevice::selectedFontMetrics() const {
  for (const auto& [handle, metrics] : fonts_)
    if (handle == selected_) return metrics;
  // Reached for handle 0 and for a selected handle that is not in the list.
  return options_.defaultFont;
}

int RecordingPrintDevice::textWidth(std::string_view cp1252Text) const {
  // Windows-1252 uses one byte per character, so size() counts characters: 4 of them at 25 pixels
  // give 100. The product is formed in 64 bits and capped at 2^30, because a very long text could
  // overflow an int.
  const long long width =
      static_cast<long long>(cp1252Text.size()) * selectedFontMetrics().averageCharWidth;
  return static_cast<int>(std::min<long long>(width, 1LL << 30));
}

void RecordingPrintDevice::drawText(int x, int y, std::string_view cp1252Text) {
  call("drawText");
  record("text " + point(x, y) + " " + std::string(cp1252Text));
}

void RecordingPrintDevice::setTextColour(int colourIndex) {
  call("setTextColour");
  record("textColour " + std::to_string(colourIndex));
}

void RecordingPrintDevice::setPen(PenStyle style, int width, int colourIndex) {
  call("setPen");
  record("pen " + std::to_string(static_cast<int>(style)) + " " + std::to_string(width) + " " +
         std::to_string(colourIndex));
}

void RecordingPrintDevice::setTransparentBackground(bool transparent) {
  call("setTransparentBackground");
  record(std::string("transparent ") + (transparent ? "1" : "0"));
}

void RecordingPrintDevice::drawLine(int x1, int y1, int x2, int y2) {
  call("drawLine");
  record("line " + point(x1, y1) + " " + point(x2, y2));
}

void RecordingPrintDevice::drawRectangle(int x1, int y1, int x2, int y2) {
  call("drawRectangle");
  record("rect " + point(x1, y1) + " " + point(x2, y2));
}

void RecordingPrintDevice::drawEllipse(int left, int top, int right, int bottom) {
  call("drawEllipse");
  record("ellipse " + point(left, top) + " " + point(right, bottom));
}

bool RecordingPrintDevice::drawImage(const RgbImage& image, int x, int y, int width, int height) {
  call("drawImage");
  record("image " + std::to_string(image.width) + "x" + std::to_string(image.height) + " at " +
         point(x, y) + " size " + std::to_string(width) + "x" + std::to_string(height));
  // Kept even when the answer below is false, but not with the log off, which spares copying the
  // pixels.
  if (options_.keepLog) lastImage_ = image;
  return options_.imagesDraw && image.width > 0 && image.height > 0;
}

bool RecordingPrintDevice::startJob(std::string_view cp1252Name) {
  call("startJob");
  record("startJob " + std::string(cp1252Name));
  return true;
}

bool RecordingPrintDevice::endPage() {
  call("endPage");
  ++pagesEjected_;
  // The counter has already gone up, so acceptPage gets 1 for the first page, and a refused page
  // is included in pagesEjected() too.
  const bool accepted = !options_.acceptPage || options_.acceptPage(pagesEjected_);
  record(accepted ? "endPage" : "endPage refused");
  return accepted;
}

void RecordingPrintDevice::endJob() {
  call("endJob");
  record("endJob");
}

void RecordingPrintDevice::abortJob() {
  call("abortJob");
  record("abortJob");
}

std::vector<std::string> RecordingPrintDevice::logLines(std::string_view prefix) const {
  std::vector<std::string> lines;
  // A line shorter than the prefix never matches, and an empty prefix matches every line.
  for (const auto& line : log_)
    if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
  return lines;
}

std::string RecordingPrintDevice::logText() const {
  std::string text;
  for (const auto& line : log_) {
    // The separator goes before each line but the first, so the text has no newline at its end.
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

} // namespace bilvano
