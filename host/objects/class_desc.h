// The run-time class of an object-interface class: its C++ name and the DXF name it stands for.
#pragma once

#include "dbmain.h"

#define ZYN_OBJECT_DESC(CLASS, DXF)            \
  AcRxClass* CLASS::desc() {                   \
    static AcRxClass rxClass(L"" #CLASS, nullptr, DXF); \
    return &rxClass;                           \
  }
