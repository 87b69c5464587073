// The toolkit's result-buffer helpers: one list node built from a value (CKxResbufBase), a handle
// on a whole chain (CKxResbuf), system variables read straight into a caller's variable
// (KxGetVar), and typed handles on entities of the current drawing (CKxAdsName, CKxEntity).
#pragma once

#include <cstddef>
#include <cstdint>

#include "acdb.h"
#include "adsdef.h"
#include "afxstr.h"
#include "dbid.h"
#include "gepnt3d.h"
#include "zyn3_export.h"

class AcDbEntity;

// One list node with the fields of the host's resbuf, in its order, so that an object is itself
// a valid node. Every constructor clears the whole node first and leaves the link null. Strings
// are copied with the host's string allocator, so a node released through the host (acutRelRb)
// releases them. Without a destructor, a string of a node on the stack is released only by
// FreeString.
class ZYN3_EXPORT CKxResbufBase {
 public:
  CKxResbufBase(int value = 0);             // RTSHORT, the low 16 bits of value
  CKxResbufBase(long value);                // RTLONG, 32 bits
  CKxResbufBase(double value);              // RTREAL
  CKxResbufBase(const wchar_t* text);       // RTSTR, a new host copy of the text (null stays null)
  CKxResbufBase(ads_name name);             // RTENAME, both words
  CKxResbufBase(const ads_point point);     // RT3DPOINT
  CKxResbufBase(const CKxResbufBase& other);  // as the copy assignment

  // The node comes from the host's allocator (acutNewRb), and goes back to it with the nodes
  // linked behind it and their strings (acutRelRb).
  static void* operator new(size_t size);
  static void operator delete(void* node);

  operator resbuf&();

  // Equal when link, type and the raw value bytes agree (for a string the pointer, not the text).
  int operator==(const CKxResbufBase& other) const;
  int operator!=(const CKxResbufBase& other) const;
  // Raw copies of the whole node, link and string pointer included; no new string is made.
  CKxResbufBase& operator=(const CKxResbufBase& other);
  CKxResbufBase& operator=(const resbuf& other);

  // Releases the string of a string node (acdbFree); the pointer is left as it was. Any other
  // node is left alone.
  void FreeString();

  resbuf* rbnext;
  short restype;
  ads_u_val resval;
};

// A handle on a chain of result buffers: indexed access with a cursor, appending, lookup of a
// value by its group code, and release of the chain at the end of its life when the release flag
// is set. The nodes belong to the host's allocator.
class ZYN3_EXPORT CKxResbuf {
 public:
  // An empty list; the release flag as given.
  CKxResbuf(bool autoRelease = true);
  // Adopts the chain without owning it: the release flag is false.
  CKxResbuf(const resbuf* chain);
  // A chain of (code, text) pairs ended by a code of 0; RTDXF0 stands for the group code 0. The
  // chain is built here, so this list owns it (the release flag is true). Each code must be one
  // whose value is a string (RTSTR, or a group code of text such as 0-9 or 1000-1009): the host
  // releases a node's string only for such a code.
  CKxResbuf(int code, ...);
  // Copying a chain handle is refused: the alert goes to _KxDAlert. The copy is an empty list
  // that owns nothing; the assignment leaves its target as it was.
  CKxResbuf(const CKxResbuf& other);
  void operator=(const CKxResbuf& other);
  ~CKxResbuf();

  operator resbuf*();
  operator void*();
  int operator!() const;
  // Head and cursor at the chain, cursor index 0; the previous chain is not released and the
  // release flag is unchanged.
  CKxResbuf& operator=(const resbuf* chain);

  // The value of the first node of that group code, copied into out: a real 8 bytes, a 16-bit
  // integer 2, a 32-bit integer 4, an entity name 16 (ads_name), a point 24 (ads_point), a string
  // as a wide-string copy, for which out must hold wcslen(value) + 1 wide characters. True and
  // out untouched when no node has the code; false for a code of no supported value type.
  bool GetDxfData(int code, void* out) const;
  void RelRb();
  int Length() const;
  // The node at index (0 the head); walking upwards costs one step per call. An index outside
  // the list gives a scratch node of type RTNONE that belongs to no chain, and moves nothing.
  resbuf& operator[](int index);
  // Links the chain behind the last node; on an empty list it becomes head and cursor.
  void Append(resbuf* chain);

 private:
  resbuf* head_;
  resbuf* cursor_;
  int32_t cursorIndex_;
  bool release_;
};

// Each reads the system variable through acedGetVar and returns the host's status. The value is
// stored only on RTNORM and when the variable has the value's type; otherwise it is left as it
// was.
ZYN3_EXPORT int KxGetVar(const wchar_t* name, int& value);      // a 16-bit variable, sign-extended
ZYN3_EXPORT int KxGetVar(const wchar_t* name, double& value);   // a real
ZYN3_EXPORT int KxGetVar(const wchar_t* name, ads_point value); // a point (a 2D point gets z 0)
// The text is copied into the caller's buffer, which must hold wcslen(text) + 1 wide characters.
ZYN3_EXPORT int KxGetVar(const wchar_t* name, wchar_t* value);
ZYN3_EXPORT int KxGetVar(const wchar_t* name, CString& value);

// An entity or selection-set name: two 64-bit words; the null name has both zero.
class ZYN3_EXPORT CKxAdsName {
 public:
  CKxAdsName();
  CKxAdsName(const ads_name name);
  CKxAdsName(const CKxAdsName& other);
  void operator=(const ads_name name);
  void operator=(const CKxAdsName& other);
  int operator==(const ads_name name) const;
  int operator==(const CKxAdsName& other) const;
  int operator!=(const ads_name name) const;
  int operator!=(CKxAdsName other) const;
  int operator!() const;  // 1 for the null name

 protected:
  ads_name m_name;
};

// A handle on an entity of the current drawing. It never owns the entity nor keeps it open.
class ZYN3_EXPORT CKxEntity : public CKxAdsName {
 public:
  CKxEntity();
  CKxEntity(const ads_name name);
  CKxEntity(const CKxEntity& other);
  // The entity's name; the handle stays null for the null id or an id of no entity name.
  CKxEntity(const AcDbObjectId& objId);
  void operator=(const ads_name name);
  void operator=(const CKxEntity& other);

  // The address of the first word, so that the handle passes as an ads_name.
  operator long*();
  operator int*();
  operator void*();
  operator long long*();
  int operator!() const;

  // The entity's id, or the null id when the name does not convert.
  AcDbObjectId GetObjectId();
  // The entity opened in mode (erased ones are not opened), which the caller closes; null, with
  // the reason on the command line, when it cannot be opened.
  AcDbEntity* OpenAcDbEntity(AcDb::OpenMode mode) const;
  // The entity's DXF type is dxfName, compared without regard to case.
  bool IsA(const wchar_t* dxfName) const;
  // The entity's DXF list stored into rb as by its assignment from a chain.
  bool GetResbuf(CKxResbuf& rb);
  bool LastEnt();
  bool GetNextEnt(CKxEntity& next);
  // Erases the entity (the outcome is not looked at) and nulls the handle; always true.
  bool Delete();
  // The entity's extents; false, the points untouched, when it has none or cannot be opened.
  bool GetGeomExtend(AcGePoint3d& ptMin, AcGePoint3d& ptMax) const;

  // --- extended data, records and hyperlinks; each opens the entity and closes it again ---
  // The entity's xdata of the application (a chain that begins with its 1001 node, which the
  // caller releases with acutRelRb), or null.
  resbuf* GetXData(const wchar_t* pszAppName);
  // Registers the application and writes a 1001 node of its name followed by rb as the entity's
  // xdata of that application. rb stays the caller's and ends where it ended.
  bool SetXData(const wchar_t* pszAppName, resbuf* rb);
  // Writes rb, whose first node is the application's 1001 node.
  bool SetXData(resbuf* rb);
  // Adds rb behind the xdata the application already has (or starts it); rb stays the caller's.
  bool AppendXData(const wchar_t* pszAppName, resbuf* rb);
  // Stores a copy of rb as a record under the key in the entity's extension dictionary (made
  // when missing), replacing a record of that key. rb stays the caller's. False, and nothing
  // stored, for a chain a record cannot hold.
  bool SetXRecord(const wchar_t* pszAppName, resbuf* rb);
  // A copy of the data of the record under the key (the caller releases it with acutRelRb);
  // null when there is none or the object under the key is not a record.
  resbuf* GetXRecord(const wchar_t* pszAppName);
  // Makes this the entity's only hyperlink; false when all three strings are empty.
  bool SetHyperlink(const wchar_t* name, const wchar_t* subLocation, const wchar_t* description);
  // Adds a hyperlink behind the entity's others; false when all three strings are empty.
  bool AppendHyperlink(const wchar_t* name, const wchar_t* subLocation, const wchar_t* description);
  // Copies the strings of hyperlink number index (from 0) into the buffers that are not null;
  // each must hold wcslen(string) + 1 wide characters. False, nothing copied, when there is no
  // such hyperlink.
  bool GetHyperlink(wchar_t* name, wchar_t* subLocation, wchar_t* description, int index);
  // The same with the size of each buffer in wide characters: false, nothing copied, when a
  // string does not fit its buffer.
  bool GetHyperlink(wchar_t* name, size_t nameSize, wchar_t* subLocation, size_t subLocationSize,
                    wchar_t* description, size_t descriptionSize, int index);
  // Removes every hyperlink of the entity.
  bool RemoveHyperlink();
};

// A host selection set. Copies share the host's set; a set is freed by Free(), or when an
// object that owns it (bAutoFree) is destroyed. Freeing a set nulls every handle on it, so a set
// held by several owners is freed once and no handle keeps a name the host may give again.
class ZYN3_EXPORT CKxSelSet : public CKxAdsName {
 public:
  CKxSelSet(bool bAutoFree = true);
  CKxSelSet(const ads_name ss, bool bAutoFree);
  CKxSelSet(const CKxSelSet& other, bool bAutoFree = false);
  // Frees an owned set; erases a marker that IncludeBegin placed and IncludeEnd did not take.
  ~CKxSelSet();
  // Replace the name only: the flag and the marker stay, a set held before is not freed.
  CKxSelSet& operator=(const ads_name ss);
  CKxSelSet& operator=(const CKxSelSet& other);

  operator long*();
  // 0 for a null set and for every failure of the host.
  long Length() const;
  CKxEntity operator[](long index) const;
  CKxEntity operator[](int index) const;
  // The box of the members that have extents; false, the points untouched, when none has.
  bool GetGeomExtend(AcGePoint3d& ptMin, AcGePoint3d& ptMax) const;
  // Adds (creating the set on a null name) or removes ent; the host's status.
  int operator+=(const CKxEntity& ent);
  int operator-=(const CKxEntity& ent);
  void Free();
  // Marks the end of the drawing; IncludeEnd then makes this set the main entities created
  // since (no vertices, attributes or sequence ends) and removes the mark.
  bool IncludeBegin();
  bool IncludeEnd();
  // Through host commands: .ERASE, and CHPROP of one property (Layer only for a layer that
  // exists).
  void Erase();
  void Color(short color);
  void Layer(const wchar_t* name);
  void Ltype(const wchar_t* name);
  void LtScale(float scale);
  void Lweight(double weight);
  // Erases the members one by one through the database.
  void ArxDelete();
  // Frees the set and selects the entities of model space anew: pszFlag "A" all, "W" inside
  // the window pt1-pt2, "L" meeting the segment pt1-pt2, anything else crossing the window;
  // strLayerFilter and strTypeFilter comma-separated layer and DXF type names (null: no
  // filter). True also when nothing matched; the set is then null.
  bool SSGet(const wchar_t* pszFlag, AcGePoint3d pt1, AcGePoint3d pt2, const wchar_t* strLayerFilter,
             const wchar_t* strTypeFilter);
  // A block or group made of the members.
  bool MakeBlock(const wchar_t* name, const AcGePoint3d& origin, bool bInsert, bool bErase) const;
  bool MakeAnonymousBlk(const AcGePoint3d& origin) const;
  bool MakeGroup(const wchar_t* name) const;
  bool MakeAnonymousGrp() const;

 protected:
  bool bAutoFree;
  CKxEntity m_marker;

 private:
  void releaseMarker();
};

// Zooms onto a window or a set's extents while it lives and zooms back when destroyed. Copies
// share the zoom: it is taken back once, when the last of them goes.
class ZYN3_EXPORT CKxTempZoom {
 public:
  // Nothing for a set without extents: no zoom and no zoom back.
  CKxTempZoom(CKxSelSet& ss);
  CKxTempZoom(AcGePoint3d pt1, AcGePoint3d pt2);
  CKxTempZoom(const CKxTempZoom& other);
  CKxTempZoom& operator=(const CKxTempZoom& other);
  ~CKxTempZoom();

 private:
  void join(const CKxTempZoom& other);
  void leave();
  AcGePoint3d m_ptLowerLeft;
  AcGePoint3d m_ptUpperRight;
  bool m_zoomed = false;
  // The ring of copies that share this zoom; a lone object points at itself.
  mutable const CKxTempZoom* m_prev;
  mutable const CKxTempZoom* m_next;
};

// The corners of the current view (x and y only; z is left as it was), in the coordinates in
// which the host reports the view centre.
ZYN3_EXPORT void KxGetScrCorner(AcGePoint3d& ptLowerLeft, AcGePoint3d& ptUpperRight);
