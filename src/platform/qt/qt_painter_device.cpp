#include "platform/qt/qt_painter_device.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QVector>

#include <algorithm>
#include <cmath>

#include "platform/qt/qt_text.h"

namespace bilvano {
namespace {

// The largest cell height or character width a font may have, in device pixels.
constexpr int kLargestFontPixels = 32767;
// The em at which a family's proportions are measured, in device pixels.
constexpr double kMeasuringEm = 1000.0;

QColor colourOf(int colourIndex) {
  const std::uint32_t rgb = paletteColour(colourIndex);
  return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>(rgb & 0xFF));
}

// The average character width as the classic faces state it: the widths of the lower-case
// letters and the blank weighted by their frequency in English text. Liberation's fonts
// state a plain mean over all glyphs instead, which for the proportional faces is far
// wider than the figure Arial and Times New Roman carry, although every glyph is as wide;
// measured this way a form asks for the same stretch as it always did.
double weightedAverageWidth(const QFontMetricsF& metrics) {
  static constexpr std::array<int, 26> kWeights = {64, 14, 27, 35, 100, 20, 14, 42, 63,
                                                   3,  6,  35, 20, 56,  56, 17, 4,  49,
                                                   56, 71, 31, 10, 18,  3,  18, 2};
  double sum = 166.0 * metrics.horizontalAdvance(QLatin1Char(' '));
  for (int i = 0; i < 26; ++i)
    sum += kWeights[static_cast<std::size_t>(i)] * metrics.horizontalAdvance(QLatin1Char(static_cast<char>('a' + i)));
  return sum / 1000.0;
}

QFont::Weight weightOf(int weight) {
  if (weight <= 0) return QFont::Normal; // "don't care"
  return static_cast<QFont::Weight>(std::clamp(weight, 100, 900));
}

// Font size in points such that the em is `emPixels` device pixels at `dpi`.
double pointsFor(double emPixels, int dpi) { return emPixels * 72.0 / dpi; }

} // namespace

QtPainterDevice::QtPainterDevice(QSize pagePixels, int dpiX, int dpiY)
    : pagePixels_(pagePixels), dpiX_(dpiX), dpiY_(dpiY),
      metricsDevice_(1, 1, QImage::Format_RGB32) {
  metricsDevice_.setDotsPerMeterX(qRound(dpiX / 0.0254));
  metricsDevice_.setDotsPerMeterY(qRound(dpiY / 0.0254));

  // The device default font: Courier New of 12 points at the device's resolution.
  FontRequest standard;
  standard.face = "Courier New";
  standard.height = -qRound(12.0 * dpiY / 72.0); // negative: the em rather than the cell
  Font font;
  makeFont(standard, font);
  fonts_[0] = font;
  selected_ = font;
}

QtPainterDevice::~QtPainterDevice() = default;

QString QtPainterDevice::familyFor(const QString& face, bool fixedPitch) {
  static QHash<QString, QString> known;
  const QString key = face.toUpper() + (fixedPitch ? QStringLiteral("|F") : QStringLiteral("|V"));
  if (const auto found = known.constFind(key); found != known.constEnd()) return *found;

  QString family;
  const QString trimmed = face.trimmed();
  if (!trimmed.isEmpty() && QFontInfo(QFont(trimmed)).family().compare(trimmed, Qt::CaseInsensitive) == 0) {
    family = QFontInfo(QFont(trimmed)).family();
  } else {
    static const QHash<QString, QString> twins = {
        {QStringLiteral("COURIER NEW"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("COURIER"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("ARIAL"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("HELVETICA"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("TIMES NEW ROMAN"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("TIMES"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("TIMES ROMAN"), QStringLiteral("Liberation Serif")},
    };
    family = twins.value(trimmed.toUpper());
    if (family.isEmpty()) family = fixedPitch ? QStringLiteral("Liberation Mono") : QStringLiteral("Liberation Sans");
  }
  known.insert(key, family);
  return family;
}

const QtPainterDevice::Proportions& QtPainterDevice::proportionsOf(const QFont& font) {
  const QString key = font.family() + QLatin1Char('|') + QString::number(font.weight()) +
                      (font.italic() ? QStringLiteral("|i") : QStringLiteral("|r"));
  auto found = proportions_.find(key);
  if (found != proportions_.end()) return *found;
  QFont probe = font;
  probe.setUnderline(false);
  probe.setPointSizeF(pointsFor(kMeasuringEm, dpiY_));
  const QFontMetricsF metrics(probe, &metricsDevice_);
  Proportions p;
  p.cellHeight = (metrics.ascent() + metrics.descent()) / kMeasuringEm;
  p.ascent = metrics.ascent() / kMeasuringEm;
  p.leading = metrics.leading() / kMeasuringEm;
  // Widths are measured at the vertical resolution; a device with other horizontal
  // pixels per inch gets them converted.
  p.averageWidth = weightedAverageWidth(metrics) / kMeasuringEm * dpiX_ / dpiY_;
  return *proportions_.insert(key, p);
}

bool QtPainterDevice::makeFont(const FontRequest& request, Font& made) {
  if (std::abs(request.height) > kLargestFontPixels || std::abs(request.width) > kLargestFontPixels)
    return false;
  const QString face = text(request.face);
  QFont font(familyFor(face, request.fixedPitch));
  font.setStyleHint(request.fixedPitch ? QFont::TypeWriter : QFont::AnyStyle);
  font.setWeight(weightOf(request.weight));
  font.setItalic(request.italic);
  font.setUnderline(request.underline);
  font.setKerning(false);
  // Unhinted, so that what is measured is what the PDF and the page images draw.
  font.setHintingPreference(QFont::PreferNoHinting);
  const Proportions& p = proportionsOf(font);

  // A positive height is the cell (ascent + descent), a negative one the em; 0 takes
  // the 12 points of the device default font.
  double em = 12.0 * dpiY_ / 72.0;
  if (request.height > 0) em = request.height / p.cellHeight;
  else if (request.height < 0) em = -request.height;
  font.setPointSizeF(pointsFor(em, dpiY_));

  made.font = font;
  made.escapement = request.escapement;
  made.ascent = p.ascent * em;
  // The average width is a whole number of pixels, and the font is stretched to match it
  // exactly: n characters of a fixed-pitch face are n times the average wide, so that
  // columns counted in characters meet the text drawn.
  const double naturalWidth = p.averageWidth * em;
  const int averageWidth = request.width != 0 ? std::abs(request.width) : std::max(1, qRound(naturalWidth));
  made.stretch = naturalWidth > 0.0 ? averageWidth / naturalWidth : 1.0;
  made.metrics.height = request.height > 0 ? request.height : qRound(p.cellHeight * em);
  made.metrics.ascent = qRound(made.ascent);
  made.metrics.externalLeading = qRound(p.leading * em);
  made.metrics.averageCharWidth = averageWidth;
  made.widthKey = font.key() + QChar(0x1F) + QString::number(made.stretch, 'g', 17) + QChar(0x1F);
  return true;
}

FontHandle QtPainterDevice::createFont(const FontRequest& request) {
  const RequestKey key{request.face,   request.height, request.width,     request.escapement,
                       request.weight, request.italic, request.underline, request.fixedPitch};
  auto found = made_.find(key);
  if (found == made_.end()) {
    Font font;
    if (!makeFont(request, font)) return 0;
    constexpr std::size_t kFontsKept = 256;
    if (made_.size() >= kFontsKept) made_.clear();
    found = made_.emplace(key, font).first;
  }
  const Font& font = found->second;
  const FontHandle handle = nextHandle_++;
  fonts_[handle] = font;
  return handle;
}

void QtPainterDevice::selectFont(FontHandle font) {
  const auto found = fonts_.find(font);
  selected_ = found != fonts_.end() ? found->second : fonts_.at(0);
}

void QtPainterDevice::deleteFont(FontHandle font) {
  // The selected font stays usable: the device keeps its own copy of it.
  if (font != 0) fonts_.erase(font);
}

QString QtPainterDevice::text(std::string_view cp1252Text) const {
  const bool plain = std::all_of(cp1252Text.begin(), cp1252Text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (plain) return QString::fromLatin1(cp1252Text.data(), static_cast<qsizetype>(cp1252Text.size()));
  return toQString(cp1252Text);
}

int QtPainterDevice::textWidth(std::string_view cp1252Text) const {
  if (cp1252Text.empty()) return 0;
  const QString shown = text(cp1252Text);
  const QString key = selected_.widthKey + shown;
  if (const auto found = widths_.constFind(key); found != widths_.cend()) return *found;
  const QFontMetricsF metrics(selected_.font, &metricsDevice_);
  const int width = qRound(metrics.horizontalAdvance(shown) * selected_.stretch);
  constexpr qsizetype kWidthsKept = 20000;
  if (widths_.size() >= kWidthsKept) widths_.clear();
  widths_.insert(key, width);
  return width;
}

void QtPainterDevice::drawText(int x, int y, std::string_view cp1252Text) {
  if (cp1252Text.empty() || !pageReady()) return;
  painter_.save();
  painter_.translate(x, y);
  if (selected_.escapement != 0) painter_.rotate(-selected_.escapement / 10.0);
  if (selected_.stretch != 1.0) painter_.scale(selected_.stretch, 1.0);
  painter_.setFont(selected_.font);
  painter_.setPen(textColour_);
  painter_.drawText(QPointF(0.0, selected_.ascent), text(cp1252Text));
  painter_.restore();
}

void QtPainterDevice::setTextColour(int colourIndex) { textColour_ = colourOf(colourIndex); }

void QtPainterDevice::setPen(PenStyle style, int width, int colourIndex) {
  penStyle_ = style;
  penWidth_ = std::max(width, 1);
  penColour_ = colourOf(colourIndex);
  if (job_ == Job::PageOpen) applyPen();
}

void QtPainterDevice::setTransparentBackground(bool transparent) {
  transparent_ = transparent;
  if (job_ == Job::PageOpen) painter_.setBackgroundMode(transparent ? Qt::TransparentMode : Qt::OpaqueMode);
}

void QtPainterDevice::applyPen() {
  QPen pen(penColour_);
  pen.setWidth(penWidth_);
  pen.setJoinStyle(Qt::MiterJoin);
  // A pen thinner than one pixel of the output (a printer's hairline in a smaller
  // picture) is drawn one output pixel wide; its pattern is then counted in output pixels.
  const double scale = outputScale();
  const bool hairline = penWidth_ * scale < 1.0;
  if (hairline) {
    pen.setCosmetic(true);
    pen.setWidth(1);
  }
  // Dashes and dots belong to hairline pens; a wider pen draws solid, as the printers
  // of the forms always did. The patterns are the classic ones of a 96-dpi screen,
  // scaled to this device's resolution.
  const double unit = dpiX_ / 96.0 * (hairline ? scale : 1.0);
  const auto dashes = [&](std::initializer_list<double> pattern) {
    QVector<qreal> scaled;
    for (double length : pattern) scaled << length * unit;
    pen.setDashPattern(scaled);
    pen.setCapStyle(Qt::FlatCap);
  };
  switch (penWidth_ > 1 && penStyle_ != PenStyle::Null ? PenStyle::Solid : penStyle_) {
  case PenStyle::Solid: pen.setCapStyle(penWidth_ > 1 ? Qt::RoundCap : Qt::SquareCap); break;
  case PenStyle::Dash: dashes({18, 6}); break;
  case PenStyle::Dot: dashes({3, 3}); break;
  case PenStyle::DashDot: dashes({9, 6, 3, 6}); break;
  case PenStyle::DashDotDot: dashes({9, 3, 3, 3, 3, 3}); break;
  case PenStyle::Null: pen.setStyle(Qt::NoPen); break;
  }
  painter_.setPen(pen);
}

void QtPainterDevice::applyState() {
  painter_.setBackground(Qt::white);
  painter_.setBackgroundMode(transparent_ ? Qt::TransparentMode : Qt::OpaqueMode);
  painter_.setBrush(Qt::NoBrush);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  applyPen();
}

void QtPainterDevice::drawLine(int x1, int y1, int x2, int y2) {
  if (!pageReady()) return;
  painter_.drawLine(x1, y1, x2, y2);
}

void QtPainterDevice::drawRectangle(int x1, int y1, int x2, int y2) {
  if (!pageReady()) return;
  // The outline runs along the pixels from the first corner up to, not including, the
  // second, whichever way round the corners are given.
  const QRect box = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
  if (box.width() < 2 || box.height() < 2) return;
  painter_.drawRect(box.adjusted(0, 0, -2, -2));
}

void QtPainterDevice::drawEllipse(int left, int top, int right, int bottom) {
  if (!pageReady()) return;
  const QRect box = QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                          QPoint(std::max(left, right), std::max(top, bottom)));
  if (box.width() < 2 || box.height() < 2) return;
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.drawEllipse(box.adjusted(0, 0, -2, -2));
  painter_.setRenderHint(QPainter::Antialiasing, false);
}

bool QtPainterDevice::drawImage(const RgbImage& image, int x, int y, int width, int height) {
  if (image.width <= 0 || image.height <= 0 || width == 0 || height == 0) return false;
  if (image.pixels.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
    return false;
  if (!pageReady()) return false;
  QImage picture = pictureOf(image);
  // A negative width or height mirrors the picture, as the stretch always did.
  if (width < 0 || height < 0) {
    picture = picture.mirrored(width < 0, height < 0);
    if (width < 0) { x += width; width = -width; }
    if (height < 0) { y += height; height = -height; }
  }
  painter_.drawImage(QRect(x, y, width, height), picture);
  return true;
}

const QImage& QtPainterDevice::pictureOf(const RgbImage& image) {
  constexpr std::size_t kPicturesKept = 4;
  for (const Picture& kept : pictures_)
    if (kept.source.width == image.width && kept.source.height == image.height && kept.source.pixels == image.pixels)
      return kept.image;
  QImage picture(image.width, image.height, QImage::Format_RGB32);
  for (int row = 0; row < image.height; ++row) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(row));
    const std::uint32_t* source = image.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width);
    for (int column = 0; column < image.width; ++column) line[column] = 0xFF000000u | source[column];
  }
  if (pictures_.size() == kPicturesKept) pictures_.erase(pictures_.begin());
  pictures_.push_back({image, picture});
  return pictures_.back().image;
}

bool QtPainterDevice::pageReady() {
  if (job_ == Job::PageOpen) return true;
  if (job_ != Job::PageEjected) return false;
  if (!nextPage(painter_)) {
    pagesAccepted_ = false;
    return false;
  }
  job_ = Job::PageOpen;
  applyState();
  return true;
}

bool QtPainterDevice::startJob(std::string_view cp1252Name) {
  if (job_ != Job::None) abortJob();
  pagesAccepted_ = true;
  lastJobCompleted_ = false;
  if (!beginJob(painter_, text(cp1252Name))) return false;
  job_ = Job::PageOpen;
  applyState();
  return true;
}

bool QtPainterDevice::endPage() {
  if (job_ == Job::None) return false;
  // Two ejects in a row give an empty page in between.
  if (job_ == Job::PageEjected && !pageReady()) return false;
  job_ = Job::PageEjected;
  if (!finishPage(painter_)) pagesAccepted_ = false;
  return pagesAccepted_;
}

void QtPainterDevice::endJob() {
  if (job_ == Job::None) return;
  job_ = Job::None;
  lastJobCompleted_ = finishJob(painter_) && pagesAccepted_;
}

void QtPainterDevice::abortJob() {
  if (job_ == Job::None) return;
  job_ = Job::None;
  lastJobCompleted_ = false;
  cancelJob(painter_);
}

} // namespace bilvano
