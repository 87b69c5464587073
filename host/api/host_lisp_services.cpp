// The interpreter's services as a host provides them. The request and dialog services work on
// the current host, so each call makes this host current for its time.
#include "api/host_lisp_services.h"

#include "acedads.h"
#include "api/dialog_services.h"
#include "api/document_manager.h"
#include "api/host.h"
#include "api/input_services.h"
#include "api/point_input.h"
#include "api/typed_input.h"

namespace zyn {

const std::vector<std::unique_ptr<LoadedModule>>& HostLispServices::modules() const { return host_.modules(); }

bool HostLispServices::loadModule(const std::string& path, std::string* error) {
  return host_.loadModule(path, error) != nullptr;
}

bool HostLispServices::unloadModule(LoadedModule& module) { return host_.unloadModule(module); }

void HostLispServices::invokeExternal(LoadedModule& module) { host_.send(module, AcRx::kInvkSubrMsg); }

void HostLispServices::runSentInput() {
  Host::CurrentScope scope(host_);
  host_.documents().runPending();
}

void HostLispServices::typeInput(std::wstring_view text) {
  Host::CurrentScope scope(host_);
  api::runTypedInput(host_, text, api::LastWord::LeftUnentered);
}

CommandLine& HostLispServices::commandLine() { return host_.commandLine(); }

void HostLispServices::alert(std::wstring_view text) {
  Host::CurrentScope scope(host_);
  acedAlert(std::wstring(text).c_str());
}

int HostLispServices::printDigits() const { return host_.options().digits; }

void HostLispServices::initGet(int bits, std::wstring_view keywords) {
  Host::CurrentScope scope(host_);
  input::initGet(bits, keywords);
}

int HostLispServices::getString(bool allowSpaces, std::wstring_view prompt, std::wstring& out) {
  Host::CurrentScope scope(host_);
  return input::getString(allowSpaces, prompt, out);
}

int HostLispServices::getKword(std::wstring_view prompt, std::wstring& out) {
  Host::CurrentScope scope(host_);
  return input::getKword(prompt, out);
}

int HostLispServices::getInt(std::wstring_view prompt, int& out, std::wstring& keyword) {
  Host::CurrentScope scope(host_);
  return input::getInt(prompt, out, keyword);
}

int HostLispServices::getReal(std::wstring_view prompt, double& out, std::wstring& keyword) {
  Host::CurrentScope scope(host_);
  return input::getReal(prompt, out, keyword);
}

const std::wstring& HostLispServices::lastKeyword() {
  Host::CurrentScope scope(host_);
  return input::lastKeyword();
}

std::optional<editor::InputLine> HostLispServices::askLine(std::wstring_view prompt) {
  Host::CurrentScope scope(host_);
  return input::askLine(host_, prompt);
}

int HostLispServices::getPoint(const std::optional<editor::Point3>& base, std::wstring_view prompt, bool corner,
                               editor::Point3& out) {
  Host::CurrentScope scope(host_);
  return input::getPoint(base, prompt, corner, out);
}

int HostLispServices::getDist(const std::optional<editor::Point3>& base, std::wstring_view prompt, double& out) {
  Host::CurrentScope scope(host_);
  return input::getDist(base, prompt, out);
}

int HostLispServices::getAngle(const std::optional<editor::Point3>& base, std::wstring_view prompt, double& out) {
  Host::CurrentScope scope(host_);
  return input::getAngle(base, prompt, out);
}

int HostLispServices::entSel(std::wstring_view prompt, db::ObjectId& entity, editor::Point3& picked) {
  Host::CurrentScope scope(host_);
  return input::entSel(prompt, entity, picked);
}

int HostLispServices::grRead(bool track, lisp::GrReadEvent& out) {
  Host::CurrentScope scope(host_);
  return input::grRead(track, out);
}

int HostLispServices::loadDialogFile(const std::wstring& name) {
  Host::CurrentScope scope(host_);
  return dialogs::loadDialogFile(name);
}

bool HostLispServices::unloadDialogFile(int id) {
  Host::CurrentScope scope(host_);
  return dialogs::unloadDialogFile(id);
}

dialogs::Dialog* HostLispServices::newDialog(const std::wstring& name, int fileId, dialogs::Action defaultAction) {
  Host::CurrentScope scope(host_);
  return dialogs::newDialog(name, fileId, std::move(defaultAction));
}

dialogs::Dialog* HostLispServices::currentDialog() {
  Host::CurrentScope scope(host_);
  return dialogs::currentDialog();
}

int HostLispServices::startDialog(dialogs::Dialog& dialog) {
  Host::CurrentScope scope(host_);
  return dialogs::startDialog(dialog);
}

void HostLispServices::doneDialog(dialogs::Dialog& dialog, int status) {
  Host::CurrentScope scope(host_);
  dialogs::doneDialog(dialog, status);
}

void HostLispServices::terminateDialogs() {
  Host::CurrentScope scope(host_);
  dialogs::terminateDialogs();
}

bool HostLispServices::startImage(dialogs::Dialog& dialog, const std::wstring& key) {
  Host::CurrentScope scope(host_);
  return dialogs::startImage(dialog, key);
}

bool HostLispServices::fillImage(int x, int y, int width, int height, int colour) {
  Host::CurrentScope scope(host_);
  return dialogs::fillImage(x, y, width, height, colour);
}

bool HostLispServices::vectorImage(int x1, int y1, int x2, int y2, int colour) {
  Host::CurrentScope scope(host_);
  return dialogs::vectorImage(x1, y1, x2, y2, colour);
}

bool HostLispServices::slideImage(int x, int y, int width, int height, const std::wstring& slide) {
  Host::CurrentScope scope(host_);
  return dialogs::slideImage(x, y, width, height, slide);
}

bool HostLispServices::endImage() {
  Host::CurrentScope scope(host_);
  return dialogs::endImage();
}

bool HostLispServices::startList(dialogs::Dialog& dialog, const std::wstring& key, int operation, int index) {
  Host::CurrentScope scope(host_);
  return dialogs::startList(dialog, key, operation, index);
}

bool HostLispServices::addList(const std::wstring& item) {
  Host::CurrentScope scope(host_);
  return dialogs::addList(item);
}

bool HostLispServices::endList() {
  Host::CurrentScope scope(host_);
  return dialogs::endList();
}

}  // namespace zyn
