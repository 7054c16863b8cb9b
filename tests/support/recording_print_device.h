#pragma once
// A PrintDevice that draws nothing and logs every call as a line of text, with fixed,
// predictable metrics: by default an A4 page at 300 dpi (2480 x 3508 pixels) whose default
// font is 25 pixels wide and 50 pixels high, and fonts exactly as requested. For tests,
// fuzzing and benchmarks.
//
// Log lines (coordinates in device pixels, texts as the Windows-1252 bytes drawn):
//   startJob <name>            endPage | endPage refused      endJob     abortJob
//   createFont <handle> <face> h=<h> w=<w> esc=<e> weight=<w> italic=<0|1> underline=<0|1> pitch=<fixed|default>
//   createFont failed <face> h=... (the same fields)
//   selectFont <handle>        deleteFont <handle>            (0 = the device default font)
//   text <x>,<y> <text>        textColour <index>             transparent <0|1>
//   pen <style> <width> <colour>
//   line <x1>,<y1> <x2>,<y2>   rect <x1>,<y1> <x2>,<y2>        ellipse <left>,<top> <right>,<bottom>
//   image <w>x<h> at <x>,<y> size <width>x<height>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/print_device.h"

namespace bilvano {

struct RecordingDeviceOptions {
  int pageWidth = 2480;
  int pageHeight = 3508;
  int pixelsPerInchX = 300;
  int pixelsPerInchY = 300;
  FontMetrics defaultFont{50, 40, 0, 25};
  // Faces (compared upper-cased) that createFont cannot make.
  std::set<std::string> missingFaces;
  // endPage's answer for the n-th page (from 1); empty: every page is accepted.
  std::function<bool(int page)> acceptPage;
  // drawImage's answer; false: the stretch draws nothing.
  bool imagesDraw = true;
  // The name of a call ("drawText", "createFont", "endPage", ...) that throws a Failure
  // when it is made for the throwAtCall-th time (from 1); empty: nothing throws.
  std::string throwOn;
  int throwAtCall = 1;
  // Keep only the counters, not the log (benchmarks, fuzzing).
  bool keepLog = true;
};

class RecordingPrintDevice : public PrintDevice {
public:
  RecordingPrintDevice() = default;
  explicit RecordingPrintDevice(RecordingDeviceOptions options) : options_(std::move(options)) {}

  int pageWidth() const override { return options_.pageWidth; }
  int pageHeight() const override { return options_.pageHeight; }
  int pixelsPerInchX() const override { return options_.pixelsPerInchX; }
  int pixelsPerInchY() const override { return options_.pixelsPerInchY; }

  FontMetrics defaultFontMetrics() const override { return options_.defaultFont; }
  FontHandle createFont(const FontRequest& request) override;
  void selectFont(FontHandle font) override;
  void deleteFont(FontHandle font) override;
  FontMetrics selectedFontMetrics() const override;

  // Every character is as wide as the selected font's average character width.
  int textWidth(std::string_view cp1252Text) const override;
  void drawText(int x, int y, std::string_view cp1252Text) override;

  void setTextColour(int colourIndex) override;
  void setPen(PenStyle style, int width, int colourIndex) override;
  void setTransparentBackground(bool transparent) override;

  void drawLine(int x1, int y1, int x2, int y2) override;
  void drawRectangle(int x1, int y1, int x2, int y2) override;
  void drawEllipse(int left, int top, int right, int bottom) override;
  bool drawImage(const RgbImage& image, int x, int y, int width, int height) override;

  bool startJob(std::string_view cp1252Name) override;
  bool endPage() override;
  void endJob() override;
  void abortJob() override;

  // The log, one line per call.
  const std::vector<std::string>& log() const { return log_; }
  // The log lines that start with `prefix` (e.g. "text ").
  std::vector<std::string> logLines(std::string_view prefix) const;
  // The whole log, lines joined with "\n".
  std::string logText() const;
  void clearLog() { log_.clear(); }

  int pagesEjected() const { return pagesEjected_; }
  int callCount() const { return calls_; }
  // Fonts created and not yet deleted.
  int fontsAlive() const { return static_cast<int>(fonts_.size()); }
  FontHandle selectedFont() const { return selected_; }
  const RgbImage& lastImage() const { return lastImage_; }

private:
  void record(std::string line);
  void call(const char* name);

  RecordingDeviceOptions options_;
  std::vector<std::string> log_;
  std::vector<std::pair<FontHandle, FontMetrics>> fonts_;
  FontHandle nextHandle_ = 1;
  FontHandle selected_ = 0;
  int pagesEjected_ = 0;
  int calls_ = 0;
  int throwCounter_ = 0;
  RgbImage lastImage_;
};

} // namespace bilvano
