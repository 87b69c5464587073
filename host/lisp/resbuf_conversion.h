// Conversion between LISP values and result-buffer chains, as external calls pass them.
//
// Value to chain: an integer in 16-bit range is RTSHORT, otherwise RTLONG; a real RTREAL; a
// string RTSTR; T RTT; nil RTNIL; an entity name RTENAME; a selection set RTPICKS; a list of two
// or three numbers RTPOINT or RT3DPOINT (reals); any other list RTLB ... RTLE; a dotted pair
// RTLB a b RTDOTE (the last item before RTDOTE is the cdr). A symbol goes as RTSTR of its name.
//
// Chain to value: points become lists of their coordinates, RTLB/RTLE nest, RTNIL is nil, RTT is
// T, RTVOID the value that prints nothing, and a node with a DXF group code a pair
// (code . value) -- (code x y z) for a point. Both dotted-pair forms are read: RTLB a b RTDOTE
// and, as acutBuildList writes it, RTLB a RTDOTE b RTLE.
//
// Every node and string comes from acutNewRb/acutNewString; the caller releases the chain.
#pragma once

#include <cstddef>

#include "adsdef.h"
#include "lisp/value.h"

namespace zyn::lisp {

// One value as its chain (a single node, or RTLB ... RTLE). Raises "bad argument type" for a
// value that has no chain form (a function or a file); nothing is left allocated then.
resbuf* valueToChain(const Value& v);
// The values one after the other, as the arguments of a call.
resbuf* valuesToChain(const Value* values, size_t count);

// The first item of the chain (null: nil).
Value chainToValue(const resbuf* chain);
// Every item of the chain as a list (a top-level RTDOTE makes the last item the cdr: (a . b)).
Value chainToList(const resbuf* chain);
// A result as acedRetList gives it: the list of the chain's items, except that a chain that is
// one bracketed list from its first node to its last is that list itself.
Value chainToResultList(const resbuf* chain);

}  // namespace zyn::lisp
