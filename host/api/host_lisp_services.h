// The host's side of the interpreter's services: its modules, its requests and its dialogs.
#pragma once

#include "lisp/host_services.h"

namespace zyn {

class Host;

class HostLispServices final : public lisp::HostServices {
 public:
  explicit HostLispServices(Host& host) : host_(host) {}

  const std::vector<std::unique_ptr<LoadedModule>>& modules() const override;
  bool loadModule(const std::string& path, std::string* error) override;
  bool unloadModule(LoadedModule& module) override;
  void invokeExternal(LoadedModule& module) override;
  void runSentInput() override;
  void typeInput(std::wstring_view text) override;

  CommandLine& commandLine() override;
  void alert(std::wstring_view text) override;
  int printDigits() const override;

  void initGet(int bits, std::wstring_view keywords) override;
  int getString(bool allowSpaces, std::wstring_view prompt, std::wstring& out) override;
  int getKword(std::wstring_view prompt, std::wstring& out) override;
  int getInt(std::wstring_view prompt, int& out, std::wstring& keyword) override;
  int getReal(std::wstring_view prompt, double& out, std::wstring& keyword) override;
  const std::wstring& lastKeyword() override;
  std::optional<editor::InputLine> askLine(std::wstring_view prompt) override;

  int getPoint(const std::optional<editor::Point3>& base, std::wstring_view prompt, bool corner,
               editor::Point3& out) override;
  int getDist(const std::optional<editor::Point3>& base, std::wstring_view prompt, double& out) override;
  int getAngle(const std::optional<editor::Point3>& base, std::wstring_view prompt, double& out) override;
  int entSel(std::wstring_view prompt, db::ObjectId& entity, editor::Point3& picked) override;
  int grRead(bool track, lisp::GrReadEvent& out) override;

  int loadDialogFile(const std::wstring& name) override;
  bool unloadDialogFile(int id) override;
  dialogs::Dialog* newDialog(const std::wstring& name, int fileId, dialogs::Action defaultAction) override;
  dialogs::Dialog* currentDialog() override;
  int startDialog(dialogs::Dialog& dialog) override;
  void doneDialog(dialogs::Dialog& dialog, int status) override;
  void terminateDialogs() override;
  bool startImage(dialogs::Dialog& dialog, const std::wstring& key) override;
  bool fillImage(int x, int y, int width, int height, int colour) override;
  bool vectorImage(int x1, int y1, int x2, int y2, int colour) override;
  bool slideImage(int x, int y, int width, int height, const std::wstring& slide) override;
  bool endImage() override;
  bool startList(dialogs::Dialog& dialog, const std::wstring& key, int operation, int index) override;
  bool addList(const std::wstring& item) override;
  bool endList() override;

 private:
  Host& host_;
};

}  // namespace zyn
