// A record of result-buffer data kept in a dictionary.
#pragma once

#include "dbmain.h"

class AcDbXrecord : public AcDbObject {
 public:
  AcDbXrecord();
  static AcRxClass* desc();
  static AcDbXrecord* cast(AcDbObject* object) { return dynamic_cast<AcDbXrecord*>(object); }

  // A copy of the record's data as a chain (the caller releases it with acutRelRb); null for
  // an empty record.
  Acad::ErrorStatus rbChain(resbuf** chain, AcDbDatabase* db = nullptr) const;
  // Replaces the data by a copy of the chain (restype = group code); eInvalidInput for a node
  // whose value does not fit its code.
  Acad::ErrorStatus setFromRbChain(const resbuf& chain, AcDbDatabase* db = nullptr);

 private:
  friend class zyn::objects::ObjectAccess;
  explicit AcDbXrecord(ViewOf v) : AcDbObject(v, L"AcDbXrecord") {}
};
