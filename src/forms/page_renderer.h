#pragma once
// The page renderer: draws the filled text of a form on printer pages line by line,
// executing the drawing and font commands in the lines ({LINIE:}, {BOX:}, {KREIS:},
// {GRAFIK:}, {SCHRIFT.}). Lines flow from the top margin down; text that does not fit
// continues on further pages. Any other brace text is left out of the printed page.
#include <string_view>

#include "forms/form_fill.h"
#include "forms/print_job.h"
#include "platform/print_device.h"

namespace bilvano {

// Millimetres to device pixels through the device's logical pixels per inch
// (mm x pixels per inch / 25.4). The integer forms truncate toward zero and clamp to
// +-kDeviceCoordinateLimit.
double horizontalPixels(const PrintDevice& device, double millimetres);
double verticalPixels(const PrintDevice& device, double millimetres);
int horizontalPixelsInt(const PrintDevice& device, double millimetres);
int verticalPixelsInt(const PrintDevice& device, double millimetres);

// What the renderer hands to the device stays in a range every device can take: positions
// and sizes within +-kDeviceCoordinateLimit pixels, pen widths 0..kPenWidthLimit, font
// heights and widths 0..kFontSizeLimit, escapements within +-kFontSizeLimit.
inline constexpr int kDeviceCoordinateLimit = 1000000;
inline constexpr int kPenWidthLimit = 1000;
inline constexpr int kFontSizeLimit = 32767;

// The stage numbers of "Systemfehler beim Drucken: Nr." step "," stage ";" error. The
// step is the number of the line of the page text being drawn (from 1; 0 before the
// first line).
namespace render_stage {
inline constexpr int Normal = 1;      // {SCHRIFT.NORMAL}
inline constexpr int Narrow = 2;      // SCHMAL
inline constexpr int Wide = 3;        // BREIT
inline constexpr int Big = 4;         // BIG
inline constexpr int Double = 5;      // DOPPELT
inline constexpr int Face = 6;        // TYPE:
inline constexpr int XyFactor = 7;    // XYFAKT:
inline constexpr int Height = 8;      // HEIGHT:
inline constexpr int Colour = 9;      // COLOR:
inline constexpr int OtherFont = 10;  // WINKEL: and any other font command
inline constexpr int Segment = 11;    // drawing a piece of text
inline constexpr int DeleteFont = 12; // deleting the replaced font
inline constexpr int SelectCreated = 13;
inline constexpr int SelectDefault = 14;
inline constexpr int Line = 15;       // LINIE:
inline constexpr int Box = 16;        // BOX:
inline constexpr int Circle = 17;     // KREIS:
inline constexpr int Picture = 18;    // GRAFIK:
inline constexpr int Start = 0;       // selecting the device default font, first settings
inline constexpr int EjectPage = -1;
inline constexpr int CountPage = -2;
inline constexpr int Reselect = -3;
inline constexpr int Finish = -4;
} // namespace render_stage

// Renders one page text: ejects one page, and more while undrawn text remains and the
// printer accepts its pages. After every page the job's page counter and pageNumber
// (SEITE) go up by 1. A device failure (an exception) ends the rendering with the
// "Systemfehler beim Drucken" message and marks the job cancelled. The renderer deletes
// every font it creates and leaves the device default font selected.
void renderPage(PrintDevice& device, std::string_view filledText, const FormEnvironment& environment,
                PrintJob& job, double& pageNumber);

} // namespace bilvano
