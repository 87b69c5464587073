// The host's side of the editor's services: its drawing, its input requests, the commands of
// its LISP and of the modules it loaded.
#pragma once

#include "editor/editor_services.h"

namespace zyn {

class Host;

class HostEditorServices final : public editor::EditorServices {
 public:
  explicit HostEditorServices(Host& host) : host_(host) {}

  db::Database& drawing() override;
  void newDrawing() override;
  const platform::PlatformSettings& platformSettings() const override;
  std::optional<editor::InputLine> askLine(std::wstring_view prompt) override;
  std::optional<editor::ModuleCommand> moduleCommand(std::wstring_view name) override;
  editor::ForeignCommand lispCommand(const std::wstring& upperName) override;

 private:
  Host& host_;
};

}  // namespace zyn
