// The host's LISP-call, variable and file-search services.
#pragma once

#include "adsdef.h"

// External LISP functions of a module. A name is registered for the current drawing.
int acedDefun(const ACHAR* name, short funcno);
int acedUndef(const ACHAR* name, short funcno);
int acedGetFunCode();
// The argument chain of the call in progress; the caller releases it with acutRelRb.
resbuf* acedGetArgs();

// The result of the call in progress (copied). Setting none gives nil.
int acedRetInt(int value);
int acedRetReal(ads_real value);
int acedRetPoint(const ads_point pt);
int acedRetStr(const ACHAR* s);
int acedRetName(const ads_name name, int type);
int acedRetList(const resbuf* rbuf);
int acedRetVal(const resbuf* rbuf);
int acedRetT();
int acedRetNil();
int acedRetVoid();
// Fails the LISP call in progress with the text as its error message.
int acdbFail(const ACHAR* str);

// A modal message box.
int acedAlert(const ACHAR* str);

// System variables. acedGetVar fills *result; a string result is freed with acdbFree.
int acedGetVar(const ACHAR* sym, resbuf* result);
int acedSetVar(const ACHAR* sym, const resbuf* val);

// LISP symbols of the current drawing. *value is a new chain that the caller releases.
int acedGetSym(const ACHAR* sname, resbuf** value);
int acedPutSym(const ACHAR* sname, resbuf* value);
// Calls a LISP function: the first node names it, the rest are its arguments.
int acedInvoke(const resbuf* args, resbuf** result);

// Finds a file along the support path: RTNORM and its full name in Windows form, else RTERROR.
int acedFindFile(const ACHAR* fname, ACHAR* result, size_t bufLen);
