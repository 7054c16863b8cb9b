/*
 * Draws filled form text onto a print device, page by page and line by line. A line is cut at its
 * {...} commands: the text between them is drawn piece by piece, while the commands change font
 * and colour or draw lines, boxes, ellipses and pictures. Font, colour and pen are kept in the
 * renderer and carry over from line to line and page to page of one call. Created fonts are
 * tracked by two handles, so that a font is deleted only after another has been selected.
 * Exceptions from drawing end in a notice and a cancelled job.
 */
#include "forms/page_renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <new>
#include <system_error>
#include <vector>

#include "base/cp1252.h"
#include "base/failure.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "forms/bitmap_reader.h"

namespace bilvano {
namespace {

// A double as an int within [low, high]: truncated toward zero; NaN counts as 0.
int clampedInt(double value, int low, int high) {
  // std::clamp would let NaN through, and casting that to int is undefined.
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(low), static_cast<double>(high)));
}

int coordinate(double value) { return clampedInt(value, -kDeviceCoordinateLimit, kDeviceCoordinateLimit); }
int fontSize(double value) { return clampedInt(value, 0, kFontSizeLimit); }

constexpr int kMaxParameters = 10;

// The parameters of a drawing command: decimal numbers (optional sign, "." as point),
// each followed by exactly one separator character of any kind; blanks in front of a
// number are skipped. Reading stops where no number starts, or after 10 numbers.
std::vector<double> parameters(std::string_view text) {
  // "10,20.5;-3" gives 10, 20.5 and -3. One separator is taken after a number, so "5,,7" stops at
  // the second comma and gives 5 alone, and "10 ,20" gives 10, the blank being the separator.
  std::vector<double> numbers;
  std::size_t i = 0;
  while (static_cast<int>(numbers.size()) < kMaxParameters) {
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
      ++i;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
    }
    // A lone sign or point is no number; "5." and ".5" are.
    if (!digits) break;
    numbers.push_back(numericValue(text.substr(start, i - start)));
    if (i >= text.size()) break;
    ++i; // the separator
  }
  return numbers;
}

// Tab stops lie every 8 columns, counted from the start of the segment, not of the line: "ab" and
// a tab gives 6 blanks, a tab at column 8 gives 8.
std::string expandTabs(std::string_view segment) {
  std::string out;
  out.reserve(segment.size());
  for (char c : segment) {
    if (c == '\t') out.append(8 - out.size() % 8, ' ');
    else out += c;
  }
  return out;
}

PenStyle penStyle(int number) {
  return number >= 0 && number <= 5 ? static_cast<PenStyle>(number) : PenStyle::Solid;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A picture file named in a form: relative names are in the program directory; a name
// with a directory that does not exist here (an old "C:\ZAV\LOGO.BMP") is looked for
// there by its last part.
std::filesystem::path picturePath(const std::string& name, const std::string& programDirectory) {
  // The name must not be empty, since front() is read; picture() checks this before the call.
  std::error_code error;
  const bool rooted = name.front() == '\\' || name.front() == '/' || (name.size() >= 2 && name[1] == ':');
  if (rooted) {
    auto path = nativePath(name);
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  const auto slash = name.find_last_of("\\/:");
  const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
  return nativePath(programFileName(programDirectory, "\\" + last));
}

class PageRenderer {
public:
  PageRenderer(PrintDevice& device, const FormEnvironment& environment, PrintJob& job, double& page)
      : device_(device), environment_(environment), job_(job), page_(page) {}

  // Failures are turned into a number for the user's notice; the caller learns of them by
  // job.cancelled.
  void run(std::string_view text) {
    try {
      render(text);
    } catch (const Failure& failure) {
      systemError(failure.number());
    } catch (const std::bad_alloc&) {
      systemError(7); // out of memory
    } catch (...) {
      systemError(static_cast<int>(FailureNumber::Internal));
    }
  }

private:
  // The font as the commands have built it up so far. Face, size and angle stay until a command
  // changes them; weight, italic and underline are set anew by a font command.
  struct Font {
    std::string face = "Courier New";
    int height = 0;
    int width = 0;
    int escapement = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
  };

  void render(std::string_view text) {
    stage_ = render_stage::Start;
    // The printer's own font must be selected before it is measured: its line height and character
    // width are the units of the margins and the base of the relative font sizes.
    device_.selectFont(0);
    const FontMetrics metrics = device_.defaultFontMetrics();
    h0_ = fontSize(static_cast<double>(metrics.height) + metrics.externalLeading);
    w0_ = fontSize(metrics.averageCharWidth);
    font_ = Font{};
    font_.height = h0_;
    font_.width = w0_;
    device_.setTransparentBackground(true);
    applyColour();

    // Margins count characters and lines: 5 characters at a width of 60 pixels are 300 pixels.
    const long long left = static_cast<long long>(environment_.settings.leftMargin) * w0_;
    std::size_t position = 0;
    for (;;) {
      long long y = static_cast<long long>(environment_.settings.topMargin) * h0_;
      // Every page takes at least one line, so a top margin below the page end cannot
      // produce pages for ever.
      bool firstLine = true;
      while (position < text.size() && (y < device_.pageHeight() || firstLine)) {
        firstLine = false;
        job_.poll();
        ++step_;
        const std::size_t end = text.find_first_of("\r\n", position);
        const std::string_view line = text.substr(position, end == std::string_view::npos ? text.npos : end - position);
        position = end == std::string_view::npos ? text.size() : end;
        // "\r\n" counts as one break, and so does a lone "\r" or "\n"; "A\r\n\r\nB" is therefore
        // three lines, the middle one empty.
        if (position < text.size() && text[position] == '\r') ++position;
        if (position < text.size() && text[position] == '\n') ++position;
        y += renderLine(line, left, y);
      }

      stage_ = render_stage::EjectPage;
      // A cancelled job does not end the page on the device, but the counters below still move on.
      if (!job_.cancelled) job_.pageAccepted = device_.endPage();
      stage_ = render_stage::CountPage;
      ++job_.pageCounter;
      page_ += 1;
      if (job_.pageDone) job_.pageDone(job_.pageCounter);
      stage_ = render_stage::Reselect;
      // Selected again so that font and colour hold on the next page, whatever ending the page did
      // to the device. Handle 0 is the printer's own font.
      device_.selectFont(created_);
      applyColour();

      // Blanks and line breaks at the end of the text do not open another page.
      const bool textLeft = text.find_first_not_of(" \t\r\n", position) != std::string_view::npos;
      if (!textLeft || !job_.pageAccepted) break;
    }
    stage_ = render_stage::Finish;
    device_.setTransparentBackground(false);
    // The printer's font goes in first, so that the created font is no longer selected when it is
    // deleted.
    device_.selectFont(0);
    if (created_ != 0) device_.deleteFont(created_);
    created_ = 0;
  }

  // Draws one line; returns how far it moves down.
  long long renderLine(std::string_view line, long long left, long long y) {
    long long x = 0;
    int lineHeight = 1;
    std::size_t from = 0;
    for (;;) {
      const std::size_t open = line.find('{', from);
      if (open == std::string_view::npos) break;
      const std::size_t close = line.find('}', open + 1);
      // An unclosed "{" is drawn as text with the rest of the line.
      if (close == std::string_view::npos) break;

      // The command runs before the text in front of it is drawn, yet that text keeps the old font
      // and colour: fontCommand() only prepares them, and applyColour() and selectCurrentFont()
      // put them in force after drawSegment().
      execute(line.substr(open, close - open + 1));
      const std::string_view segment = line.substr(from, open - from);
      if (!segment.empty()) x += drawSegment(segment, left + x, y);
      // The tallest font set on the line decides: {SCHRIFT.BIG} and then {SCHRIFT.NORMAL} still
      // moves down by the big height.
      lineHeight = std::max(lineHeight, font_.height);
      applyColour();
      selectCurrentFont();
      if (replaced_ != 0) {
        stage_ = render_stage::DeleteFont;
        device_.deleteFont(replaced_);
        replaced_ = 0;
      }
      from = close + 1;
    }
    const std::string_view rest = line.substr(from);
    if (!trim(rest).empty()) drawSegment(rest, left + x, y);
    return std::max(lineHeight, font_.height);
  }

  // Returns the width in the font now selected, so the next segment starts where this one ends.
  // Tabs are expanded first, so that drawing and measuring use the same text.
  long long drawSegment(std::string_view segment, long long x, long long y) {
    stage_ = render_stage::Segment;
    const std::string expanded = expandTabs(segment);
    device_.drawText(coordinate(static_cast<double>(x)), coordinate(static_cast<double>(y)), expanded);
    return device_.textWidth(expanded);
  }

  void applyColour() {
    device_.setTextColour(colour_);
    device_.setPen(pen_, penWidth_, colour_);
  }

  // created_ is 0 either because the printer's font is wanted or because no font could be made.
  // deviceFontInUse_ tells these apart: the notice comes when a created font was in use before,
  // and setting the flag afterwards keeps the next commands from repeating it.
  void selectCurrentFont() {
    if (created_ != 0) {
      stage_ = render_stage::SelectCreated;
      device_.selectFont(created_);
      deviceFontInUse_ = false;
      return;
    }
    stage_ = render_stage::SelectDefault;
    if (!deviceFontInUse_)
      environment_.desktop.showNotice("Ich kann folgende Schrift nicht finden|" + font_.face +
                                          ": Ich setzte die Druckerschrift",
                                      MessageIcon::Stop, "&Weiter");
    device_.selectFont(0);
    deviceFontInUse_ = true;
  }

  // ---- Commands. `command` runs from "{" to "}" inclusive.

  void execute(std::string_view command) {
    // Commands are matched in any letter case. The views passed on point into this string, which
    // lives until the command is done.
    const std::string upper = capitals(command);
    const std::string_view inner = std::string_view(upper).substr(0, upper.size() - 1);
    if (startsWith(inner, "{SCHRIFT.")) fontCommand(inner.substr(9));
    else if (startsWith(inner, "{LINIE:")) lineOrBox(inner.substr(7), render_stage::Line);
    else if (startsWith(inner, "{BOX:")) lineOrBox(inner.substr(5), render_stage::Box);
    else if (startsWith(inner, "{KREIS:")) circle(inner.substr(7));
    else if (startsWith(inner, "{GRAFIK:")) picture(command.substr(8, command.size() - 9));
    // Anything else is left out of the page.
  }

  void setPenFrom(const std::vector<double>& numbers, std::size_t styleAt) {
    // Clamped to one step outside the valid styles 0 to 5, so that a number out of range becomes
    // Solid and not a neighbouring style.
    pen_ = numbers.size() > styleAt ? penStyle(clampedInt(numbers[styleAt], -1, 6)) : PenStyle::Solid;
    penWidth_ = numbers.size() > styleAt + 1 ? clampedInt(numbers[styleAt + 1], 0, kPenWidthLimit) : 1;
    device_.setPen(pen_, penWidth_, colour_);
  }

  int px(double mm) const { return coordinate(horizontalPixels(device_, mm)); }
  int py(double mm) const { return coordinate(verticalPixels(device_, mm)); }

  void lineOrBox(std::string_view text, int stage) {
    stage_ = stage;
    // {LINIE:10,20,200,20,2,3} runs from 10,20 to 200,20 millimetres in pen style 2 and width 3;
    // the width is not converted from millimetres. Fewer than four numbers draw nothing.
    const auto n = parameters(text);
    if (n.size() < 4) return;
    setPenFrom(n, 4);
    if (stage == render_stage::Line) device_.drawLine(px(n[0]), py(n[1]), px(n[2]), py(n[3]));
    else device_.drawRectangle(px(n[0]), py(n[1]), px(n[2]), py(n[3]));
  }

  void circle(std::string_view text) {
    stage_ = render_stage::Circle;
    const auto n = parameters(text);
    if (n.size() < 3) return;
    // The style is the fifth number, so a command that names it must give the vertical radius too.
    setPenFrom(n, 4);
    const long long x = px(n[0]), y = py(n[1]);
    // Without a fourth number the radius serves both ways. It is converted for each direction
    // separately, so the shape stays round on a device whose two resolutions differ.
    const long long rx = px(n[2]), ry = py(n.size() > 3 ? n[3] : n[2]);
    auto c = [](long long v) { return coordinate(static_cast<double>(v)); };
    // Centre 100 and radius 10 give the edges 90 and 111. The sums are clamped once more, as two
    // values within the limit can add up to one beyond it.
    device_.drawEllipse(c(x - rx), c(y - ry), c(x + rx + 1), c(y + ry + 1));
  }

  void picture(std::string_view text) {
    stage_ = render_stage::Picture;
    // The name as written: the file is found in any letter case (platform/paths.h).
    const std::size_t comma = text.find(',');
    const std::string name(trim(text.substr(0, comma)));
    const auto n = comma == std::string_view::npos ? std::vector<double>{} : parameters(text.substr(comma + 1));
    // A missing name or size, like a picture that cannot be read or drawn, costs a beep and leaves
    // the job running.
    if (name.empty() || n.size() < 4) {
      environment_.desktop.beep();
      return;
    }
    const BitmapResult bitmap = readBitmapFile(picturePath(name, environment_.programDirectory));
    if (!bitmap.image || !device_.drawImage(*bitmap.image, px(n[0]), py(n[1]), px(n[2]), py(n[3])))
      environment_.desktop.beep();
  }

  // Works out the new font in font_ and lets createFont() make it; the first matching keyword
  // decides the size, face or angle. NORMAL, COLOR and a height that is not positive return early,
  // as they need no new font.
  void fontCommand(std::string_view text) {
    const bool normal = text == "NORMAL";
    const bool height = startsWith(text, "HEIGHT:");
    const double heightMm = height ? numericValue(text.substr(7)) : 0;
    if (height && !(heightMm > 0)) { // {SCHRIFT.HEIGHT:0} changes nothing
      stage_ = render_stage::Height;
      return;
    }
    // The style words are looked for anywhere in the command, so {SCHRIFT.SCHMAL FETT UNTER} is
    // narrow, bold and underlined. They do not last: the next font command without FETT goes back
    // to weight 400. FETT wins over LIGHT.
    font_.underline = text.find("UNTER") != std::string_view::npos;
    font_.italic = text.find("KURSIV") != std::string_view::npos;
    font_.weight = text.find("FETT") != std::string_view::npos    ? 700
                   : text.find("LIGHT") != std::string_view::npos ? 300
                                                                   : 400;
    bool fixedPitch = true;
    if (normal) {
      // Back to the printer's own font on purpose: no font, and no notice about one.
      stage_ = render_stage::Normal;
      font_.face = "Courier New";
      font_.height = h0_;
      font_.width = w0_;
      font_.escapement = 0;
      xyFactor_ = 1;
      colour_ = 0;
      // The old font may still be selected, so it is handed over for renderLine() to delete later.
      replaced_ = created_;
      created_ = 0;
      deviceFontInUse_ = true;
      return;
    } else if (startsWith(text, "SCHMAL")) {
      stage_ = render_stage::Narrow;
      // Taken from the printer's width, not the current one, so repeating the command changes
      // nothing more: 60 gives 40 each time.
      font_.width = fontSize(w0_ * 0.67);
      font_.height = h0_;
    } else if (startsWith(text, "BREIT")) {
      stage_ = render_stage::Wide;
      font_.width = fontSize(2.0 * w0_);
      font_.height = fontSize(h0_ * 1.13);
    } else if (startsWith(text, "BIG")) {
      stage_ = render_stage::Big;
      font_.width = fontSize(3.0 * w0_);
      font_.height = fontSize(3.0 * h0_);
    } else if (startsWith(text, "DOPPELT")) {
      stage_ = render_stage::Double;
      font_.width = fontSize(2.0 * w0_);
      font_.height = fontSize(2.0 * h0_);
    } else if (startsWith(text, "TYPE:") && !trim(text.substr(5)).empty()) {
      stage_ = render_stage::Face;
      // The name arrives in capitals; width and height stay as they were.
      font_.face = std::string(trim(text.substr(5)));
    } else if (startsWith(text, "XYFAKT:")) {
      stage_ = render_stage::XyFactor;
      const double factor = numericValue(trim(text.substr(7)));
      xyFactor_ = factor > 0 ? factor : 1;
      // Works on the current width and so adds up: 0.5 given twice turns 60 into 30 and then 15.
      // The factor is also kept for later HEIGHT commands.
      font_.width = fontSize(font_.width * xyFactor_);
      fixedPitch = false;
    } else if (height) {
      stage_ = render_stage::Height;
      // 5 mm at 300 dots per inch is 59.06 pixels: with factor 1 that gives width 59 and, times
      // 1.5, height 88.
      font_.width = fontSize(horizontalPixels(device_, heightMm) * xyFactor_);
      font_.height = fontSize(verticalPixels(device_, heightMm) * 1.5);
      fixedPitch = false;
    } else if (startsWith(text, "COLOR:")) {
      stage_ = render_stage::Colour;
      // Takes effect in renderLine(), after the text in front of the command has been drawn.
      colour_ = clampedInt(numericValue(text.substr(6)), -kDeviceCoordinateLimit, kDeviceCoordinateLimit);
      return;
    } else if (startsWith(text, "WINKEL:")) {
      stage_ = render_stage::OtherFont;
      font_.escapement = clampedInt(numericValue(text.substr(7)), -kFontSizeLimit, kFontSizeLimit);
    } else {
      // Style words alone, such as {SCHRIFT.FETT}, keep face and size.
      stage_ = render_stage::OtherFont;
    }
    createFont(fixedPitch);
  }

  void createFont(bool fixedPitch) {
    FontRequest request;
    request.face = font_.face;
    request.height = font_.height;
    request.width = font_.width;
    request.escapement = font_.escapement;
    request.weight = font_.weight;
    request.italic = font_.italic;
    request.underline = font_.underline;
    request.fixedPitch = fixedPitch;
    const FontHandle made = device_.createFont(request);
    // replaced_ holds the font that may still be selected on the device. If one is already waiting
    // there, created_ was not selected yet and can be deleted at once.
    if (replaced_ == 0) replaced_ = created_;
    else if (created_ != 0) device_.deleteFont(created_);
    created_ = made;
  }

  // A device failure: the device is put back in order as far as it lets us, the job is
  // cancelled and the user told which line and stage failed.
  void systemError(int errorNumber) {
    // Each step is guarded by itself, so one that fails again does not keep the others from
    // running.
    const auto quietly = [](auto&& action) {
      try {
        action();
      } catch (...) {
      }
    };
    quietly([&] { device_.setTransparentBackground(false); });
    quietly([&] { device_.selectFont(0); });
    if (created_ != 0) quietly([&] { device_.deleteFont(created_); });
    // The comparison keeps one handle from being deleted twice.
    if (replaced_ != 0 && replaced_ != created_) quietly([&] { device_.deleteFont(replaced_); });
    created_ = replaced_ = 0;
    font_ = Font{};
    deviceFontInUse_ = true;
    // Stops further copies and makes printList() abort the device job.
    job_.cancelled = true;
    // "Nr.12,5;7" means the 12th line of this call, stage 5, error 7.
    environment_.desktop.showNotice(
        "Systemfehler beim Drucken: Nr." + std::to_string(step_) + "," + std::to_string(stage_) + ";" +
            std::to_string(errorNumber) + "| |" +
            cp1252("Bitte notieren Sie diese Nummer und wenden Sie sich an Ihren BILVANO-Fachhändler."),
        MessageIcon::Stop, "&Abbruch");
  }

  PrintDevice& device_;
  const FormEnvironment& environment_;
  PrintJob& job_;
  double& page_;

  // Line height and character width of the printer's own font in pixels, measured at the start of
  // render().
  int h0_ = 1;
  int w0_ = 1;
  Font font_;
  FontHandle created_ = 0;  // the font made last and still in use
  FontHandle replaced_ = 0; // the font a command replaced, deleted once the new one is selected
  bool deviceFontInUse_ = true;
  double xyFactor_ = 1;
  int colour_ = 0;
  PenStyle pen_ = PenStyle::Solid;
  int penWidth_ = 1;
  // Counts lines over all pages of the call. Together with stage_, which is set ahead of the
  // device work, it tells systemError() where the failure happened.
  int step_ = 0;
  int stage_ = render_stage::Start;
};

} // namespace

// 25.4 mm are one inch: 10 mm at 300 dots per inch give 118.11 pixels, not rounded here.
double horizontalPixels(const PrintDevice& device, double millimetres) {
  return millimetres * device.pixelsPerInchX() / 25.4;
}

double verticalPixels(const PrintDevice& device, double millimetres) {
  return millimetres * device.pixelsPerInchY() / 25.4;
}

// Cut to whole pixels and held within the coordinate limit: 118.11 becomes 118.
int horizontalPixelsInt(const PrintDevice& device, double millimetres) {
  return coordinate(horizontalPixels(device, millimetres));
}

int verticalPixelsInt(const PrintDevice& device, double millimetres) {
  return coordinate(verticalPixels(device, millimetres));
}

// Each call starts with a fresh renderer, so font, colour and pen do not carry over from the call
// before. pageNumber goes up by one per page, so a text that runs over three pages raises it by 3.
void renderPage(PrintDevice& device, std::string_view filledText, const FormEnvironment& environment,
                PrintJob& job, double& pageNumber) {
  PageRenderer(device, environment, job, pageNumber).run(filledText);
}

} // namespace bilvano
