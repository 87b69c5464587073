// The LISP-call services: registering external functions, their arguments and results,
// failing a call, LISP symbols, and calling LISP from a module.
#include <exception>
#include <vector>
#include <string>

#include "acedads.h"
#include "acutads.h"
#include "api/host.h"
#include "lisp/evaluator.h"
#include "lisp/external_call.h"
#include "lisp/interpreter_impl.h"
#include "lisp/resbuf_conversion.h"
#include "platform/utf8.h"

using zyn::Host;
using zyn::lisp::ExternalCall;
using zyn::lisp::Value;

namespace {

zyn::lisp::Interp* runningInterpreter() {
  Host* host = Host::current();
  return host ? &host->lisp().impl() : nullptr;
}

// The current host's external call in progress, or null.
ExternalCall* currentExternalCall() {
  zyn::lisp::Interp* interp = runningInterpreter();
  return interp ? zyn::lisp::currentExternalCall(*interp) : nullptr;
}

// Sets the result of the call in progress; RTERROR outside a call.
int setResult(Value v) {
  ExternalCall* call = currentExternalCall();
  if (!call) return RTERROR;
  call->result = std::move(v);
  return RTNORM;
}

// Conversions raise LISP errors; none may leave the host through a module's call.
template <class F>
int guarded(F&& f) {
  try {
    return f();
  } catch (const zyn::lisp::LispError&) {
    return RTERROR;
  } catch (const std::exception&) {
    return RTERROR;
  }
}

bool isSymbolName(const ACHAR* name) {
  if (!name || !*name) return false;
  for (const ACHAR* c = name; *c; ++c)
    if (*c <= L' ' || *c == L'(' || *c == L')' || *c == L'\'' || *c == L'"' || *c == L';') return false;
  return true;
}

}  // namespace

int acedDefun(const ACHAR* name, short funcno) {
  Host* host = Host::current();
  if (!host || !name) return 0;
  zyn::LoadedModule* target = host->messageTarget();
  if (!target) return 0;
  return host->lisp().defineExternal(name, *target, funcno) ? 1 : 0;
}

int acedUndef(const ACHAR* name, short funcno) {
  Host* host = Host::current();
  if (!host || !name) return RTERROR;
  zyn::LoadedModule* target = host->messageTarget();
  if (!target) return RTERROR;
  return host->lisp().undefineExternal(name, *target, funcno) ? RTNORM : RTERROR;
}

int acedGetFunCode() {
  ExternalCall* call = currentExternalCall();
  return call ? call->code : RTERROR;
}

resbuf* acedGetArgs() {
  ExternalCall* call = currentExternalCall();
  if (!call) return nullptr;
  // The chain is the module's from now on; a second fetch hands out nothing more to release.
  if (call->argsFetched) return nullptr;
  call->argsFetched = true;
  resbuf* args = call->args;
  call->args = nullptr;
  return args;
}

int acedRetInt(int value) { return setResult(Value::integer(value)); }

int acedRetReal(ads_real value) { return setResult(Value::real(value)); }

int acedRetPoint(const ads_point pt) {
  if (!pt) return RTERROR;
  zyn::lisp::ListBuilder list;
  for (int i = 0; i < 3; ++i) list.add(Value::real(pt[i]));
  return setResult(list.take());
}

int acedRetStr(const ACHAR* s) { return setResult(zyn::lisp::makeString(s ? s : L"")); }

int acedRetName(const ads_name name, int type) {
  if (!name) return RTERROR;
  if (type == RTENAME) return setResult(zyn::lisp::makeEname(name[0], name[1]));
  if (type == RTPICKS) return setResult(zyn::lisp::makePickset(name[0], name[1]));
  return RTERROR;
}

int acedRetList(const resbuf* rbuf) {
  return guarded([&] { return setResult(zyn::lisp::chainToResultList(rbuf)); });
}

int acedRetVal(const resbuf* rbuf) {
  return guarded([&] { return setResult(zyn::lisp::chainToValue(rbuf)); });
}

int acedRetT() { return setResult(zyn::lisp::t()); }

int acedRetNil() { return setResult(Value()); }

int acedRetVoid() { return setResult(zyn::lisp::noValue()); }

int acdbFail(const ACHAR* str) {
  std::wstring text = str ? str : L"";
  if (ExternalCall* call = currentExternalCall()) {
    // The first failure of a call is the one its caller sees.
    if (!call->failed) {
      call->failed = true;
      call->failure = text;
    }
    return RTNORM;
  }
  // No LISP expression to fail (a drawing being loaded): the line goes to the transcript only.
  if (Host* host = Host::current())
    host->transcript().record("out:", zyn::toUtf8(std::wstring(zyn::lisp::messages::kErrorPrefix) + text));
  return RTNORM;
}

int acedGetSym(const ACHAR* sname, resbuf** value) {
  if (!value) return RTERROR;
  *value = nullptr;
  zyn::lisp::Interp* interp = runningInterpreter();
  if (!interp || !isSymbolName(sname)) return RTERROR;
  return guarded([&] {
    zyn::lisp::Symbol* s = interp->symbols.find(sname);
    *value = zyn::lisp::valueToChain(s ? s->value : Value());
    return RTNORM;
  });
}

int acedPutSym(const ACHAR* sname, resbuf* value) {
  zyn::lisp::Interp* interp = runningInterpreter();
  if (!interp || !isSymbolName(sname)) return RTERROR;
  return guarded([&] {
    zyn::lisp::Symbol* s = interp->symbols.intern(sname);
    if (s == zyn::lisp::symbolT()) return RTERROR;
    // One item is that value; several items make a list of them.
    bool single = !value || !value->rbnext || zyn::lisp::listLength(zyn::lisp::chainToList(value)) == 1;
    s->value = single ? zyn::lisp::chainToValue(value) : zyn::lisp::chainToList(value);
    return RTNORM;
  });
}

int acedInvoke(const resbuf* args, resbuf** result) {
  if (result) *result = nullptr;
  zyn::lisp::Interp* interp = runningInterpreter();
  if (!interp || !args) return RTERROR;
  try {
    Value call = zyn::lisp::chainToList(args);
    if (!call.isCons()) return RTERROR;
    Value fn = zyn::lisp::car(call);
    if (fn.type() == zyn::lisp::Type::Str) fn = Value::symbol(interp->symbols.intern(fn.as<zyn::lisp::String>()->text));
    std::vector<Value> values;
    for (const Value* p = &zyn::lisp::cdr(call); p->isCons(); p = &zyn::lisp::cdr(*p)) values.push_back(zyn::lisp::car(*p));
    Value v = zyn::lisp::apply(*interp, fn, values.data(), values.size());
    if (result) *result = zyn::lisp::valueToChain(v);
    return RTNORM;
  } catch (zyn::lisp::LispError& error) {
    // The module gets RTERROR; the person sees what went wrong, as at the top level.
    zyn::lisp::dispatchError(*interp, error);
    if (!error.userHandled)
      Host::get().commandLine().write(L"\n" + std::wstring(zyn::lisp::messages::kErrorPrefix) + error.message);
    return RTERROR;
  } catch (const std::exception&) {
    return RTERROR;
  }
}
