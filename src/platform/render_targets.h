#pragma once
// Print devices that need the windowing toolkit, made on request for programs that do
// not otherwise use it: bilvano-cli renders forms into PDF files and PNG pages (and
// prints on a named printer) through these, and stays a program of the logic alone. The Qt implementation is
// platform/qt/qt_render_targets.h; a program without it passes none.
#include <memory>
#include <string>
#include <vector>

#include "platform/print_device.h"

namespace bilvano {

// One output: the device to print on, and after its job whether everything was written.
class RenderTarget {
public:
  virtual ~RenderTarget() = default;
  virtual PrintDevice& device() = 0;
  // After the job has ended: empty when the output was written completely, otherwise why
  // not (German, UTF-8).
  virtual std::string error() const = 0;
  // The files the job has written so far (native paths, UTF-8).
  virtual std::vector<std::string> writtenFiles() const = 0;
};

class RenderTargets {
public:
  virtual ~RenderTargets() = default;
  // A PDF file (A4) at `path`, written when the job ends.
  virtual std::unique_ptr<RenderTarget> pdfFile(const std::string& utf8Path) = 0;
  // One PNG file per page: prefix + "-1.png", prefix + "-2.png", ... The pages are the
  // PDF's pages (the same lines and page breaks) as pictures of `dpi` pixels per inch.
  virtual std::unique_ptr<RenderTarget> pngPages(const std::string& utf8Prefix, int dpi) = 0;
  // A printer of the system's print service, by its name. When there is no such printer,
  // error() says so before any job is started.
  virtual std::unique_ptr<RenderTarget> printer(const std::string& utf8Name) = 0;
};

} // namespace bilvano
