/*
 * Renders short form texts onto a recording print device and compares the log of device calls with
 * the expected one. A test sets margins, device options or job callbacks, calls render() and then
 * reads the log, the page number, the job's flags and the messages collected by the scripted
 * desktop. Expected positions follow from the default font of 25 x 50 pixels and from millimetres
 * at 300 dpi. Only the device is new for every render(); page, job, environment and desktop keep
 * their state, so a test that renders repeatedly has to reset what it compares.
 */
#include "forms/page_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/cp1252.h"
#include "support/recording_print_device.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using Lines = std::vector<std::string>;

// The recording device's default: 2480 x 3508 pixels at 300 dpi, default font 25 x 50.
class Render : public ::testing::Test {
protected:
  // The desktop and the program directory stand before environment because its initializer uses
  // both, and members are initialized in declaration order.
  testing::ScriptedDesktop desktop;
  testing::TempDir programDirectory;
  FormEnvironment environment{desktop, FormSettings{}, programDirectory.text(), {}};
  PrintJob job;
  double page = 1;
  RecordingPrintDevice device;

  // Replaces the device, so the log starts afresh with each call. page and job go in as the
  // previous call left them, and the renderer changes both.
  void render(std::string_view text, RecordingDeviceOptions options = {}) {
    device = RecordingPrintDevice(std::move(options));
    renderPage(device, text, environment, job, page);
  }
  Lines lines(std::string_view prefix) const { return device.logLines(prefix); }
  // The log without the colour and pen settings that every command repeats.
  Lines drawing() const {
    Lines out;
    // rfind(x, 0) == 0 is a prefix test. endPage is compared without a trailing blank so that the
    // entry "endPage refused" is kept too.
    for (const auto& line : device.log())
      if (line.rfind("text ", 0) == 0 || line.rfind("line ", 0) == 0 || line.rfind("rect ", 0) == 0 ||
          line.rfind("ellipse ", 0) == 0 || line.rfind("image ", 0) == 0 || line.rfind("endPage", 0) == 0)
        out.push_back(line);
    return out;
  }
  // Gives an empty string when no font was created, because back() must not be called on an empty
  // vector.
  std::string lastFont() const {
    const auto fonts = lines("createFont");
    return fonts.empty() ? "" : fonts.back();
  }
};

TEST_F(Render, LinesFlowDownFromTheMarginsInDefaultFontSteps) {
  environment.settings.topMargin = 2;
  environment.settings.leftMargin = 3;
  render("Hallo\r\nWelt\r\n\r\n  einger\xFC" "ckt");
  // Margins count in characters and lines of the default font: 3 x 25 = 75 across, 2 x 50 = 100
  // down. The empty third line draws nothing but still takes its 50 pixels, so the fourth line
  // stands at 250 instead of 200.
  EXPECT_EQ(drawing(), (Lines{"text 75,100 Hallo", "text 75,150 Welt", "text 75,250   einger\xFC" "ckt", "endPage"}));
  EXPECT_EQ(page, 2);
  EXPECT_EQ(job.pageCounter, 2);
  EXPECT_TRUE(job.pageAccepted);
  // The renderer leaves the device as it found it: default font, opaque background.
  EXPECT_EQ(device.log().front(), "selectFont 0");
  EXPECT_EQ(device.log().back(), "selectFont 0");
  EXPECT_EQ(lines("transparent"), (Lines{"transparent 1", "transparent 0"}));
}

TEST_F(Render, TabsExpandToEightColumnsFromTheSegmentStart) {
  render("\tA\r\nabc\tX\r\nab{FOO}\tc\r\n\t");
  // After "abc" the tab fills up to column 8 with five blanks. A command starts a new segment, so
  // the tab behind {FOO} counts from zero again and gives eight blanks, beginning at x = 2 x 25 =
  // 50.
  EXPECT_EQ(drawing(), (Lines{"text 0,0         A", "text 0,50 abc     X", "text 0,100 ab",
                              "text 50,100         c", "text 0,150         ", "endPage"}));
}

TEST_F(Render, UnknownBraceTextIsLeftOutAndAnOpenBraceIsPrinted) {
  render("A{FOO}B{KUNDEN.NAME}C\r\nx{y\r\n{FOO}   \r\nz}");
  // Removed commands take no width: B follows A directly at 25. The line holding only {FOO} and
  // blanks causes no text call, yet it advances the position, which puts "z}" at 150.
  EXPECT_EQ(drawing(), (Lines{"text 0,0 A", "text 25,0 B", "text 50,0 C", "text 0,50 x{y", "text 0,150 z}",
                              "endPage"}));
}

TEST_F(Render, LinesAndBoxesInMillimetresWithTheirPens) {
  render("{LINIE:10,10,100,10}{linie:10;10;100;10;2}{LINIE:10,10,100}{LINIE:0,0,10,10,1,3}"
         "{BOX:10,20,30,40}{Box:1.5,2,3,4,4}");
  // 10 mm at 300 dpi = 118.11 pixels, truncated.
  EXPECT_EQ(drawing(), (Lines{"line 118,118 1181,118", "line 118,118 1181,118", "line 0,0 118,118",
                              "rect 118,236 354,472", "rect 17,23 35,47", "endPage"}));
  // Style alone gives width 1; {LINIE:10,10,100} draws nothing and sets no pen.
  Lines pens;
  std::string previous;
  // Remembers the entry before each drawing call, which must be the pen set for it. A pen entry
  // reads style, width, colour; the fifth parameter of a command is the style and the sixth the
  // width.
  for (const auto& line : device.log()) {
    if (line.rfind("line ", 0) == 0 || line.rfind("rect ", 0) == 0) pens.push_back(previous);
    previous = line;
  }
  EXPECT_EQ(pens, (Lines{"pen 0 1 0", "pen 2 1 0", "pen 1 3 0", "pen 0 1 0", "pen 4 1 0"}));
}

TEST_F(Render, CirclesTakeRxAsRyWhenRyIsMissing) {
  render("{KREIS:100,100,20}{KREIS:100,100,20,10,2}{KREIS:100,100}");
  // x = 1181, rx = 236, ry = 118.
  EXPECT_EQ(drawing(), (Lines{"ellipse 945,945 1418,1418", "ellipse 945,1063 1418,1300", "endPage"}));
  const auto& log = device.log();
  const auto second = std::find(log.begin(), log.end(), "ellipse 945,1063 1418,1300");
  ASSERT_NE(second, log.end());
  EXPECT_EQ(*(second - 1), "pen 2 1 0");
}

TEST_F(Render, ParametersBeyondTenAndOddNumbersAreSafe) {
  // Parameters after the sixth are ignored, and huge coordinates are limited to 1000000 either
  // way. A letter or an empty field among the coordinates drops the whole command, whereas ".5",
  // "+1" and "2." count as numbers: 0.5 mm = 5.9 becomes 5.
  render("{LINIE:1,2,3,4,0,1,7,8,9,10,11,12}{LINIE:-99999999999,0,99999999999,0,9,99999}"
         "{LINIE: 10, 10, 20, 20}{LINIE:a,b,c,d}{BOX:1,,2,3,4}{LINIE:.5,-0.5,+1,2.}");
  EXPECT_EQ(drawing(), (Lines{"line 11,23 35,47", "line -1000000,0 1000000,0", "line 118,118 236,236",
                              "line 5,-5 11,23", "endPage"}));
  // An unknown pen style is solid; widths stay within 0..1000.
  EXPECT_EQ(lines("pen 0 1000"), (Lines{"pen 0 1000 0", "pen 0 1000 0"}));
}

TEST_F(Render, BlanksBeforeNumbersAreAllowed) {
  render("{LINIE: 10, 10, 20, 20}");
  EXPECT_EQ(drawing(), (Lines{"line 118,118 236,236", "endPage"}));
}

TEST_F(Render, SizeCommandsAgainstTheDefaultFont) {
  struct Case {
    const char* command;
    const char* font;
  };
  // Heights and widths derive from the default 50 x 25. BIG triples both and DOPPELT doubles both,
  // while XYFAKT multiplies only the width. HEIGHT:5 takes 5 mm = 59 pixels as the width and one
  // and a half times that, 88, as the height; an XYFAKT set before it still applies, giving 2 x 59
  // = 118. A factor of -1 leaves the width alone, and sizes stop at 32767.
  const Case cases[] = {
      {"{SCHRIFT.SCHMAL}", "Courier New h=50 w=16 esc=0 weight=400 italic=0 underline=0 pitch=fixed"},
      {"{SCHRIFT.BREIT}", "Courier New h=56 w=50 esc=0 weight=400 italic=0 underline=0 pitch=fixed"},
      {"{SCHRIFT.BIG}", "Courier New h=150 w=75 esc=0 weight=400 italic=0 underline=0 pitch=fixed"},
      {"{schrift.doppelt kursiv}", "Courier New h=100 w=50 esc=0 weight=400 italic=1 underline=0 pitch=fixed"},
      {"{SCHRIFT.FETT UNTER}", "Courier New h=50 w=25 esc=0 weight=700 italic=0 underline=1 pitch=fixed"},
      {"{SCHRIFT.LIGHT}", "Courier New h=50 w=25 esc=0 weight=300 italic=0 underline=0 pitch=fixed"},
      {"{SCHRIFT.TYPE: arial }", "ARIAL h=50 w=25 esc=0 weight=400 italic=0 underline=0 pitch=fixed"},
      {"{SCHRIFT.TYPE:}", "Courier New h=50 w=25 esc=0 weight=400 italic=0 underline=0 pitch=fixed"},
      {"{SCHRIFT.XYFAKT:2}", "Courier New h=50 w=50 esc=0 weight=400 italic=0 underline=0 pitch=default"},
      {"{SCHRIFT.XYFAKT:-1}", "Courier New h=50 w=25 esc=0 weight=400 italic=0 underline=0 pitch=default"},
      {"{SCHRIFT.HEIGHT:5}", "Courier New h=88 w=59 esc=0 weight=400 italic=0 underline=0 pitch=default"},
      {"{SCHRIFT.XYFAKT:2}{SCHRIFT.HEIGHT:5}",
       "Courier New h=88 w=118 esc=0 weight=400 italic=0 underline=0 pitch=default"},
      {"{SCHRIFT.BIG}{SCHRIFT.XYFAKT:2}",
       "Courier New h=150 w=150 esc=0 weight=400 italic=0 underline=0 pitch=default"},
      {"{SCHRIFT.WINKEL:900}", "Courier New h=50 w=25 esc=900 weight=400 italic=0 underline=0 pitch=fixed"},
      {"{SCHRIFT.HEIGHT:99999}", "Courier New h=32767 w=32767 esc=0 weight=400 italic=0 underline=0 pitch=default"},
  };
  for (const auto& c : cases) {
    render(c.command);
    // Position 11 is where the font number begins after "createFont ", so the text behind the next
    // blank is the face and its attributes. The number itself is not compared.
    EXPECT_EQ(lastFont().substr(lastFont().find(' ', 11) + 1), c.font) << c.command;
    EXPECT_EQ(device.fontsAlive(), 0) << c.command;
  }
}

TEST_F(Render, StyleCommandsKeepSizeAndFace) {
  render("{SCHRIFT.TYPE:Arial}{SCHRIFT.BIG}{SCHRIFT.FETT UNTER}x");
  EXPECT_EQ(lastFont(), "createFont 3 ARIAL h=150 w=75 esc=0 weight=700 italic=0 underline=1 pitch=fixed");
  EXPECT_EQ(drawing(), (Lines{"text 0,0 x", "endPage"}));
}

TEST_F(Render, HeightZeroAndColourCreateNoFont) {
  render("{SCHRIFT.FETT}a{SCHRIFT.HEIGHT:0}b{SCHRIFT.HEIGHT:-3}{SCHRIFT.COLOR:4}c");
  EXPECT_EQ(lines("createFont").size(), 1u);
  EXPECT_EQ(lines("deleteFont"), (Lines{"deleteFont 1"})); // only at the end
  // "b" still in the bold font and the old colour; the colour applies from the command on.
  const auto& log = device.log();
  const auto b = std::find(log.begin(), log.end(), "text 25,0 b");
  const auto colour = std::find(log.begin(), log.end(), "textColour 4");
  const auto c = std::find(log.begin(), log.end(), "text 50,0 c");
  ASSERT_NE(c, log.end());
  EXPECT_LT(b, colour);
  EXPECT_LT(colour, c);
  EXPECT_EQ(lines("pen 0 1 4").size(), 2u); // after the command and after the page
}

TEST_F(Render, TheReplacedFontIsDeletedOnceTheNewOneIsSelected) {
  render("a{SCHRIFT.BIG}b{SCHRIFT.FETT}c");
  Lines fontCalls;
  for (const auto& line : device.log())
    if (line.rfind("createFont", 0) == 0 || line.rfind("selectFont", 0) == 0 || line.rfind("deleteFont", 0) == 0 ||
        line.rfind("text ", 0) == 0)
      fontCalls.push_back(line.substr(0, line.find(" h=")));
  // The order matters: the new font is created first, the text collected so far is drawn in the
  // old font, then the new one is selected and only then the old one deleted. A font must not be
  // deleted while the device still uses it. BIG is 75 wide, so c stands at 25 + 75 = 100. At the
  // end the default font is selected before font 2 goes.
  EXPECT_EQ(fontCalls, (Lines{"selectFont 0", "createFont 1 Courier New", "text 0,0 a", "selectFont 1",
                              "createFont 2 Courier New", "text 25,0 b", "selectFont 2", "deleteFont 1",
                              "text 100,0 c", "selectFont 2", "selectFont 0", "deleteFont 2"}));
  EXPECT_EQ(device.fontsAlive(), 0);
}

TEST_F(Render, LineHeightFollowsTheTallestFontOfTheLine) {
  render("vorher{SCHRIFT.DOPPELT}nachher\r\nzwei\r\n{SCHRIFT.NORMAL}drei\r\nvier");
  // The first line mixes heights 50 and 100 and therefore takes 100. In the third line NORMAL
  // comes before any text, so the double font carried over from the line above does not count and
  // "vier" follows after only 50.
  EXPECT_EQ(drawing(), (Lines{"text 0,0 vorher", "text 150,0 nachher", "text 0,100 zwei", "text 0,200 drei",
                              "text 0,250 vier", "endPage"}));
}

TEST_F(Render, NormalGoesBackToThePrinterFontWithoutANotice) {
  // The return to the printer font is asked for here, so no message appears, unlike the fallback
  // for a missing face. The colour goes back to 0 as well.
  render("{SCHRIFT.BIG}{SCHRIFT.COLOR:2}a{SCHRIFT.NORMAL}b");
  EXPECT_TRUE(desktop.shown.empty());
  EXPECT_EQ(device.fontsAlive(), 0);
  EXPECT_EQ(lines("textColour").back(), "textColour 0");
  EXPECT_EQ(device.selectedFont(), 0);
}

TEST_F(Render, AFaceThePrinterLacksIsReportedOnceAndTheDefaultFontUsed) {
  RecordingDeviceOptions options;
  options.missingFaces = {"GIBTSNICHT"};
  // FETT has created a font before the unknown face is requested, which is the condition for the
  // message. The later BIG does not repeat it.
  render("{SCHRIFT.FETT}a{SCHRIFT.TYPE:GibtsNicht}b{SCHRIFT.BIG}c", options);
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_EQ(desktop.shown[0].text, "Ich kann folgende Schrift nicht finden|GIBTSNICHT: Ich setzte die Druckerschrift");
  EXPECT_EQ(desktop.shown[0].icon, MessageIcon::Stop);
  EXPECT_EQ(desktop.shown[0].noticeButton, "&Weiter");
  EXPECT_EQ(device.fontsAlive(), 0);

  // Without a made font in use before, the printer font simply goes on.
  desktop.shown.clear();
  render("{SCHRIFT.TYPE:GibtsNicht}x", options);
  EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(Render, AFullPageEndsWithoutAnEmptyPageAfterIt) {
  RecordingDeviceOptions options;
  options.pageHeight = 500; // ten lines of 50 pixels
  std::string ten;
  for (int i = 1; i <= 10; ++i) ten += "Zeile " + std::to_string(i) + "\r\n";
  render(ten, options);
  EXPECT_EQ(device.pagesEjected(), 1);
  // The eleventh to thirteenth lines hold only blanks or tabs and do not open a second page.
  render(ten + "\r\n  \r\n\t\r\n", options);
  EXPECT_EQ(device.pagesEjected(), 1);

  // The two calls above have moved page and job on; both start again so that the totals below
  // belong to this rendering alone.
  page = 1;
  job = PrintJob{};
  environment.settings.topMargin = 2;
  render(ten + ten + ten, options);
  EXPECT_EQ(device.pagesEjected(), 4); // 8 lines a page below the margin
  EXPECT_EQ(lines("text 0,100 "), (Lines{"text 0,100 Zeile 1", "text 0,100 Zeile 9", "text 0,100 Zeile 7",
                                         "text 0,100 Zeile 5"}));
  EXPECT_EQ(page, 5);
  EXPECT_EQ(job.pageCounter, 5);
}

TEST_F(Render, AMarginBelowThePageStillPrintsALinePerPage) {
  RecordingDeviceOptions options;
  options.pageHeight = 500;
  environment.settings.topMargin = 255;
  render("a\r\nb", options);
  // 255 x 50 = 12750 lies far below the page end at 500. Each page nevertheless takes one line
  // before it is ejected, otherwise the text would never advance.
  EXPECT_EQ(drawing(), (Lines{"text 0,12750 a", "endPage", "text 0,12750 b", "endPage"}));
}

TEST_F(Render, PageCounterIsShownAfterEveryPage) {
  RecordingDeviceOptions options;
  options.pageHeight = 100;
  std::vector<int> shown;
  job.pageDone = [&](int counter) { shown.push_back(counter); };
  render("1\r\n2\r\n3\r\n4\r\n5", options);
  // Five lines at two a page make three pages. The callback receives the counter after it was
  // raised, so the first value is 2.
  EXPECT_EQ(shown, (std::vector<int>{2, 3, 4}));
}

TEST_F(Render, ARefusedPageStopsTheRendering) {
  RecordingDeviceOptions options;
  options.pageHeight = 100;
  options.acceptPage = [](int page) { return page != 2; };
  render("1\r\n2\r\n3\r\n4\r\n5\r\n6", options);
  EXPECT_EQ(drawing(), (Lines{"text 0,0 1", "text 0,50 2", "endPage", "text 0,0 3", "text 0,50 4", "endPage refused"}));
  EXPECT_FALSE(job.pageAccepted);
  EXPECT_EQ(page, 3);
}

TEST_F(Render, ACancelledJobEjectsNoFurtherPage) {
  RecordingDeviceOptions options;
  options.pageHeight = 100;
  int polls = 0;
  // Returns true at the third poll only, which is the first line of page two. Since later polls
  // answer false again, the job itself has to remember the cancellation.
  job.cancelRequested = [&] { return ++polls == 3; };
  render("1\r\n2\r\n3\r\n4\r\n5", options);
  EXPECT_TRUE(job.cancelled);
  EXPECT_EQ(polls, 5); // once per line
  EXPECT_EQ(device.pagesEjected(), 1);
  EXPECT_EQ(lines("text ").size(), 5u); // the remaining lines still run through
  // The page number counts all three pages, although only the first was ejected.
  EXPECT_EQ(page, 4);
}

TEST_F(Render, ADeviceFailureEndsWithTheSystemErrorMessage) {
  struct Case {
    const char* call;
    int at;
    const char* text;
    const char* number;
  };
  // The first number in the message is the text line being processed, the second depends on the
  // step that failed. In the second createFont case NORMAL creates no font, so call 2 belongs to
  // XYFAKT.
  const Case cases[] = {
      {"drawText", 2, "a\r\nb{SCHRIFT.BIG}c", "Nr.2,11;57"},
      {"createFont", 1, "a\r\nb{SCHRIFT.BIG}c", "Nr.2,4;57"},
      {"createFont", 2, "{SCHRIFT.FETT}{SCHRIFT.NORMAL}{SCHRIFT.XYFAKT:2}", "Nr.1,7;57"},
      {"deleteFont", 1, "{SCHRIFT.FETT}{SCHRIFT.KURSIV}", "Nr.1,12;57"},
      {"drawLine", 1, "\r\n\r\n{LINIE:1,2,3,4}", "Nr.3,15;57"},
      {"endPage", 1, "a", "Nr.1,-1;57"},
  };
  for (const auto& c : cases) {
    desktop.shown.clear();
    job = PrintJob{};
    RecordingDeviceOptions options;
    options.throwOn = c.call;
    options.throwAtCall = c.at;
    render(c.text, options);
    ASSERT_EQ(desktop.shown.size(), 1u) << c.call;
    const auto& message = desktop.shown[0];
    EXPECT_EQ(message.text.substr(0, message.text.find('|')), std::string("Systemfehler beim Drucken: ") + c.number)
        << c.call;
    EXPECT_NE(utf8FromCp1252(message.text).find("Fachhändler"), std::string::npos);
    EXPECT_EQ(message.noticeButton, "&Abbruch");
    EXPECT_EQ(message.icon, MessageIcon::Stop);
    EXPECT_TRUE(job.cancelled) << c.call;
    // Whatever step fails, created fonts must be gone and the default font selected, even when
    // deleting a font is itself the failing call.
    EXPECT_EQ(device.fontsAlive(), 0) << c.call;
    EXPECT_EQ(device.selectedFont(), 0) << c.call;
  }
}

class RenderPicture : public Render {
protected:
  // The byte strings are built with explicit lengths because a plain literal would end at its
  // first zero byte. A row is filled up to a multiple of four bytes, here from 2 x 3 = 6 to 8.
  void SetUp() override {
    // A 2 x 1 picture, 24 bits: red, blue.
    std::string bmp = std::string("BM") + std::string(8, '\0') + std::string("\x36\0\0\0", 4) +
                      std::string("\x28\0\0\0\x02\0\0\0\x01\0\0\0\x01\0\x18\0", 16) + std::string(24, '\0') +
                      std::string("\0\0\xFF\xFF\0\0\0\0", 8);
    testing::writeFile(programDirectory / "Logo.bmp", bmp);
    testing::writeFile(programDirectory / "kaputt.bmp", "BMxxxx");
  }
};

TEST_F(RenderPicture, PicturesAreStretchedIntoTheirRectangle) {
  render("{GRAFIK:Logo.bmp,10,20,30,40}{grafik: C:\\ZAV\\Logo.bmp ,0,0,1,1}");
  // Unlike BOX, the last two numbers are a size: 30 x 40 mm gives 354x472. The directory named in
  // the second command plays no part; the picture is found by its file name in the program
  // directory.
  EXPECT_EQ(drawing(), (Lines{"image 2x1 at 118,236 size 354x472", "image 2x1 at 0,0 size 11x11", "endPage"}));
  EXPECT_EQ(device.lastImage().pixels, (std::vector<std::uint32_t>{0xFF0000, 0x0000FF}));
  EXPECT_EQ(desktop.beeps, 0);
}

TEST_F(RenderPicture, APictureThatCannotBeDrawnBeeps) {
  // In order: a number too few, an empty name, no numbers, a missing file, a damaged file. None of
  // them reaches the device.
  const char* cases[] = {"{GRAFIK:Logo.bmp,10,20,30}", "{GRAFIK:,10,20,30,40}", "{GRAFIK:Logo.bmp}",
                         "{GRAFIK:fehlt.bmp,1,2,3,4}", "{GRAFIK:kaputt.bmp,1,2,3,4}"};
  for (const char* command : cases) {
    desktop.beeps = 0;
    render(command);
    EXPECT_EQ(desktop.beeps, 1) << command;
    EXPECT_TRUE(lines("image").empty()) << command;
  }
  RecordingDeviceOptions options;
  // Here the device receives the picture but reports that it could not draw it, so the beep comes
  // after the image entry.
  options.imagesDraw = false;
  desktop.beeps = 0;
  render("{GRAFIK:Logo.bmp,1,2,3,4}x", options);
  EXPECT_EQ(desktop.beeps, 1);
  EXPECT_EQ(drawing().front(), "image 2x1 at 11,23 size 35x47");
}

TEST(RenderMillimetres, ConvertThroughPixelsPerInch) {
  RecordingDeviceOptions options;
  options.pixelsPerInchX = 600;
  options.pixelsPerInchY = 300;
  const RecordingPrintDevice device(options);
  // 25.4 mm are one inch, so the result equals the resolution of that axis. The integer versions
  // truncate towards zero, -118.1 to -118, and limit huge values before they could overflow an
  // int.
  EXPECT_DOUBLE_EQ(horizontalPixels(device, 25.4), 600);
  EXPECT_DOUBLE_EQ(verticalPixels(device, 25.4), 300);
  EXPECT_EQ(horizontalPixelsInt(device, 10), 236);
  EXPECT_EQ(verticalPixelsInt(device, -10), -118);
  EXPECT_EQ(verticalPixelsInt(device, 1e300), kDeviceCoordinateLimit);
}

} // namespace
} // namespace bilvano
