// The class of each type a drawing here may hold that a file must declare.
#include "io/dxf_classes.h"

namespace zyn::io {

const std::vector<DxfClass>& knownClasses() {
  static const std::vector<DxfClass> classes = {
      {L"ACDBDICTIONARYWDFLT", L"AcDbDictionaryWithDefault", L"ObjectDBX Classes", 0, false},
      {L"ACDBPLACEHOLDER", L"AcDbPlaceHolder", L"ObjectDBX Classes", 0, false},
      {L"DICTIONARYVAR", L"AcDbDictionaryVar", L"ObjectDBX Classes", 0, false},
      {L"LAYOUT", L"AcDbLayout", L"ObjectDBX Classes", 0, false},
      {L"XRECORD", L"AcDbXrecord", L"ObjectDBX Classes", 0, false},
      {L"SORTENTSTABLE", L"AcDbSortentsTable", L"ObjectDBX Classes", 0, false},
      {L"TABLESTYLE", L"AcDbTableStyle", L"ObjectDBX Classes", 4095, false},
      {L"MATERIAL", L"AcDbMaterial", L"ObjectDBX Classes", 1153, false},
      {L"VISUALSTYLE", L"AcDbVisualStyle", L"ObjectDBX Classes", 4095, false},
      {L"SCALE", L"AcDbScale", L"ObjectDBX Classes", 1153, false},
      {L"MLEADERSTYLE", L"AcDbMLeaderStyle", L"ACDB_MLEADERSTYLE_CLASS", 4095, false},
      {L"GEODATA", L"AcDbGeoData", L"ObjectDBX Classes", 4095, false},
      {L"IMAGE", L"AcDbRasterImage", L"ISM", 2175, true},
      {L"IMAGEDEF", L"AcDbRasterImageDef", L"ISM", 0, false},
      {L"IMAGEDEF_REACTOR", L"AcDbRasterImageDefReactor", L"ISM", 1, false},
      {L"RASTERVARIABLES", L"AcDbRasterVariables", L"ISM", 0, false},
      {L"WIPEOUT", L"AcDbWipeout", L"WipeOut", 127, true},
      {L"WIPEOUTVARIABLES", L"AcDbWipeoutVariables", L"WipeOut", 0, false},
  };
  return classes;
}

}  // namespace zyn::io
