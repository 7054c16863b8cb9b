#pragma once
// PDF files and PNG pages for bilvano-cli. The first target made starts a
// QGuiApplication on the offscreen platform (a PDF or a page image needs fonts, never a
// display); Qt's own diagnostics stay off the program's stderr.
#include <memory>

#include "platform/render_targets.h"

class QGuiApplication;

namespace bilvano {

class QtRenderTargets : public RenderTargets {
public:
  QtRenderTargets();
  ~QtRenderTargets() override; // ends the QGuiApplication it started
  QtRenderTargets(const QtRenderTargets&) = delete;
  QtRenderTargets& operator=(const QtRenderTargets&) = delete;

  std::unique_ptr<RenderTarget> pdfFile(const std::string& utf8Path) override;
  std::unique_ptr<RenderTarget> pngPages(const std::string& utf8Prefix, int dpi) override;
  std::unique_ptr<RenderTarget> printer(const std::string& utf8Name) override;

  // Starts the offscreen QGuiApplication unless one runs; other pictures drawn for the
  // program (the charts) call it too.
  void ensureApplication();

private:
  std::unique_ptr<QGuiApplication> application_;
};

} // namespace bilvano
