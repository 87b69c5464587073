// Registration of the LISP functions with a drawing, and dispatch of one LISP call.
#pragma once

namespace zyn::frame {

// acedDefun for every record in code order; stops at the first refusal. RTNORM or RTERROR.
int registerLispFunctions();

// Runs the handler of the current function code on the call's arguments, then releases them.
// A code outside the table fails the call and runs nothing. Yields the handler's status.
int dispatchLispCall();

}  // namespace zyn::frame
