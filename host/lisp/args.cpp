// Reading a built-in's arguments with AutoLISP's type errors.
#include "lisp/builtin.h"
#include "lisp/interpreter_impl.h"

namespace zyn::lisp {

namespace {
const Value kNil;
}

const Value& Args::operator[](size_t i) const { return i < count_ ? data_[i] : kNil; }

void Args::expect(size_t min, size_t max) const {
  if (count_ < min) raiseTooFew();
  if (count_ > max) raiseTooMany();
}

int32_t Args::integer(size_t i) const {
  const Value& v = (*this)[i];
  if (v.type() != Type::Int) raiseBadType(messages::kFixnump, v);
  return v.asInt();
}

double Args::number(size_t i) const {
  const Value& v = (*this)[i];
  if (!v.isNumber()) raiseBadType(messages::kNumberp, v);
  return v.asNumber();
}

const std::wstring& Args::string(size_t i) const {
  const Value& v = (*this)[i];
  if (v.type() != Type::Str) raiseBadType(messages::kStringp, v);
  return v.as<String>()->text;
}

Symbol* Args::symbol(size_t i) const {
  const Value& v = (*this)[i];
  if (v.type() != Type::Sym) raiseBadType(messages::kSymbolp, v);
  return v.asSymbol();
}

const Value& Args::list(size_t i) const {
  const Value& v = (*this)[i];
  if (!v.isList()) raiseBadType(messages::kListp, v);
  return v;
}

const Value& Args::consCell(size_t i) const {
  const Value& v = (*this)[i];
  if (!v.isCons()) raiseBadType(messages::kConsp, v);
  return v;
}

const Value& Args::ename(size_t i) const {
  const Value& v = (*this)[i];
  if (v.type() != Type::Ename) raiseBadType(messages::kEntityp, v);
  return v;
}

const Value& Args::pickset(size_t i) const {
  const Value& v = (*this)[i];
  if (v.type() != Type::Pickset) raiseBadType(messages::kSelsetp, v);
  return v;
}

File& Args::file(size_t i) const {
  const Value& v = (*this)[i];
  if (v.type() != Type::File || !v.as<File>()->stream) raiseBadType(messages::kStreamp, v);
  return *v.as<File>();
}

const Value& properList(const Args& args, size_t i) {
  const Value& v = args.list(i);
  if (listLength(v) < 0) raiseBadType(messages::kListp, v);
  return v;
}

std::vector<Value> listItems(const Value& list) {
  std::vector<Value> out;
  for (const Value* p = &list; p->isCons(); p = &cdr(*p)) out.push_back(car(*p));
  return out;
}

long listLength(const Value& list) {
  long n = 0;
  const Value* p = &list;
  for (; p->isCons(); p = &cdr(*p)) ++n;
  return p->isNil() ? n : -1;
}

void writeCommandLine(Interp& interp, std::wstring_view text) { interp.services.commandLine().write(text); }

}  // namespace zyn::lisp
