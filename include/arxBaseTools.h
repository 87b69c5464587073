// The toolkit's plain functions: geometry on points, lines and bulges; erasing an object;
// posting entities to model space; the symbol tables (existence tests, new layers and text
// styles, id lookups); and the host glue (command strings, string lists, the diagnostic hook).
#pragma once

#include "acdb.h"
#include "adsdef.h"
#include "afxcoll.h"
#include "dbid.h"
#include "gepnt3d.h"
#include "rxdefs.h"
#include "zyn3_export.h"

class AcDbDatabase;
class AcDbEntity;
class AcDbLine;
class CDC;

// --- geometry --------------------------------------------------------------------------------
// Angles are radians counter-clockwise from +X; the full turn here is 6.283185307.

// a brought into [0, 6.283185307).
ZYN3_EXPORT double KxStdAngle(double a);
ZYN3_EXPORT Acad::ErrorStatus AdsPttoArxPt(const double p[3], AcGePoint3d& q);
ZYN3_EXPORT Acad::ErrorStatus ArxPttoAdsPt(AcGePoint3d q, double p[3]);
ZYN3_EXPORT Acad::ErrorStatus KxMidPt(AcGePoint3d a, AcGePoint3d b, AcGePoint3d& m);
ZYN3_EXPORT AcGePoint3d KxMidPnt(const AcGePoint3d& a, const AcGePoint3d& b);
// The signed plane distance of p from the line a-b, positive right of the direction a to b; the
// distance to a when a and b (nearly) coincide.
ZYN3_EXPORT Acad::ErrorStatus KxPtDisLine(AcGePoint3d p, AcGePoint3d a, AcGePoint3d b, double& d);
// The distance between two points in three dimensions.
ZYN3_EXPORT Acad::ErrorStatus KxPtdisPt(const AcGePoint3d& a, const AcGePoint3d& b, double& d);
ZYN3_EXPORT Acad::ErrorStatus KxPtdisPt(const AcGePoint3d& a, const double*& b, double& d);
ZYN3_EXPORT Acad::ErrorStatus KxPtdisPt(const double*& a, const AcGePoint3d& b, double& d);
ZYN3_EXPORT Acad::ErrorStatus KxPtdisPt(const double*& a, const double*& b, double& d);
// Splits the line at p into two new lines, s-p and e-p, which the caller owns. p is on the line
// when it lies within 1e-6 of the segment. eNullEntityPointer (20), the outputs untouched, when
// it is not or the line is null.
ZYN3_EXPORT Acad::ErrorStatus KxPtDivLine(AcGePoint3d p, const AcDbLine* line, AcDbLine*& first, AcDbLine*& second);
// A new line (the caller's) parallel to line at distance d, to the left of its direction for a
// positive d; eNullEntityPointer, result untouched, for a null line.
ZYN3_EXPORT Acad::ErrorStatus KxOffsetLine(const AcDbLine* line, const double& d, AcDbLine*& result);
// 1 when p1 -> p2 -> p3 turns counter-clockwise, -1 clockwise, 0 collinear (within 1e-6).
ZYN3_EXPORT int KxSNFlag(double* p1, double* p2, double* p3);
ZYN3_EXPORT int KxSNFlag(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3);
// The radius of the circle through the three points and its centre (z of p1); 0.0, the centre
// untouched, for collinear points or two points that coincide.
ZYN3_EXPORT double KxCircleCen(double* p1, double* p2, double* p3, double* centre);
ZYN3_EXPORT double KxCircleCen(AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d p3, AcGePoint3d& centre);
// The centre and radius of the arc of the bulge segment p1-p2; nothing set for a bulge of 0.
ZYN3_EXPORT void KxPLineToArc(const double* p1, const double* p2, double bulge, double* centre, double* radius);
ZYN3_EXPORT void KxPLineToArc(AcGePoint3d p1, AcGePoint3d p2, double bulge, AcGePoint3d& centre, double& radius);
// The bulge of the arc from p1 through p2 to p3, positive counter-clockwise; 0.0 when there is
// no such arc (collinear points, or p1 and p3 the same).
ZYN3_EXPORT double KxGetTD(double* p1, double* p2, double* p3);
ZYN3_EXPORT double KxGetTD(AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d p3);
// The box covering both boxes.
ZYN3_EXPORT void KxGetGeomExtend(AcGePoint3d min1, AcGePoint3d max1, AcGePoint3d min2, AcGePoint3d max2,
                                 AcGePoint3d& min, AcGePoint3d& max);
// a plus the angle, counter-clockwise about the world z axis in [0, 2 pi), from the world x axis
// to the x axis of the current coordinate system.
ZYN3_EXPORT double KxGetAngUcs2Wcs(double a);

// --- colours and device contexts ------------------------------------------------------------

// The RGB of a colour index (0-255), each component 0-255; an index outside that range is a grey
// whose components are held to 0-255.
ZYN3_EXPORT void KxColorIndexToRGB(int index, int& r, int& g, int& b);
// A colour reference (red bits 0-7, green 8-15, blue 16-23) to hue, lightness and saturation,
// each 0-240; a grey has hue 160 and saturation 0.
ZYN3_EXPORT void RGBtoHLS(unsigned long rgb, unsigned short& hue, unsigned short& lum, unsigned short& sat);
ZYN3_EXPORT void HLStoRGB(unsigned short hue, unsigned short lum, unsigned short sat, unsigned short& r,
                          unsigned short& g, unsigned short& b);
// Drawing on a device context; x and y truncated toward zero, z ignored. The line leaves the
// current position at pt2; angles are radians.
ZYN3_EXPORT void KxDCLine(CDC* pDC, AcGePoint3d pt1, AcGePoint3d pt2);
ZYN3_EXPORT void KxDCArc(CDC* pDC, AcGePoint3d center, double radius, double startAngle, double endAngle);
ZYN3_EXPORT void KxDCCircle(CDC* pDC, AcGePoint3d center, double radius);

// --- blocks and groups ---------------------------------------------------------------------

// A block definition named name with its base point at origin, of deep clones of the set's
// entities that share the owner of the first one (the others are left out); with bInsert a
// reference to it at origin in model space (scale 1, rotation 0), with bErase the cloned
// entities erased. "*U" makes an anonymous block. False when the name is taken (with a message)
// or the set cannot be read; a failure after the block was made takes it back out and leaves the
// entities as they were. The set stays the caller's.
ZYN3_EXPORT bool KxMakeABlock(const wchar_t* name, const AcGePoint3d& origin, const ads_name ss, bool bInsert,
                              bool bErase);
// A reference to the block name at position in model space; false, with a message, when there is
// no such block.
ZYN3_EXPORT bool KxInsertABlock(wchar_t* name, AcGePoint3d& position, double xScale, double yScale,
                                double zScale, double rotation);
// A group of the set's entities in set order, under pGroupName in the group dictionary, with the
// name as its description; "*U" makes an anonymous group. A set that cannot be read (the null
// set) gives an empty group. False, and no group, when the dictionary refuses the name or a
// member cannot be added.
ZYN3_EXPORT bool KxCreateGroup(const wchar_t* pGroupName, const ads_name ss);

// --- objects ---------------------------------------------------------------------------------

// Opens the object for write, erases it and closes it; a failing close ends the host.
ZYN3_EXPORT bool KxEraseAObject(AcDbObjectId& id);

// Appends a transient entity to the model space of the working drawing and closes it. On a
// failure the block table and model space are closed again and the entity is not closed; when
// the append itself failed the entity is still the caller's to delete.
ZYN3_EXPORT Acad::ErrorStatus KxPostToDb(AcDbEntity* pEnt);
ZYN3_EXPORT Acad::ErrorStatus KxPostToDb(AcDbEntity* pEnt, AcDbObjectId& id);
// The same, leaving the entity open for write: the caller closes it.
ZYN3_EXPORT Acad::ErrorStatus KxAddToDb(AcDbEntity* pEnt);
ZYN3_EXPORT Acad::ErrorStatus KxAddToDb(AcDbEntity* pEnt, AcDbObjectId& id);

// Whether the table of the working drawing has a record of that name.
ZYN3_EXPORT bool KxLineTypeIsExist(const wchar_t* name);
ZYN3_EXPORT bool KxDimStyleIsExist(const wchar_t* name);
ZYN3_EXPORT bool KxLayIsExist(const wchar_t* name);

// The id of layer name, made with the host's defaults when missing; eInvalidInput, id null, for
// a name with a comma.
ZYN3_EXPORT Acad::ErrorStatus KxCreateLayer(const wchar_t* name, AcDbObjectId& id);
// Makes layer name with these properties when it is missing ("CONTINUOUS" when the linetype is
// not loaded); an existing layer is left as it is and its id given. A failure gives its status
// and the null id.
ZYN3_EXPORT Acad::ErrorStatus KxCreateLayer(const wchar_t* name, AcDbObjectId& id, unsigned short color,
                                            const wchar_t* linetype, bool bFrozen, bool bLocked, bool bOff,
                                            bool bVpDflt);
// The id of text style name, made with these fonts and the width factor 1.0 when missing.
ZYN3_EXPORT Acad::ErrorStatus KxCreateTextStyle(const wchar_t* name, const wchar_t* fontFile,
                                                const wchar_t* bigFontFile, AcDbObjectId& id);
// Ids of records of db (the working drawing when null); the status of the lookup.
ZYN3_EXPORT Acad::ErrorStatus KxGetTextStyleId(const wchar_t* styleName, AcDbDatabase* db, AcDbObjectId& id);
ZYN3_EXPORT Acad::ErrorStatus KxGetLinetypeId(const wchar_t* str, AcDbDatabase* db, AcDbObjectId& id);
ZYN3_EXPORT Acad::ErrorStatus KxGetLayerId(const wchar_t* str, AcDbDatabase* db, AcDbObjectId& id);
// A point of colour index color at pt in model space.
ZYN3_EXPORT bool KxMakePoint(AcGePoint3d& pt, int color);

// --- host glue -------------------------------------------------------------------------------

// Queues cmd on the current document's command line; nothing without a document.
ZYN3_EXPORT void KxPostCommand(const wchar_t* cmd);
// Sends cmd to the host's main window as a copy-data command line and waits for it to be taken.
ZYN3_EXPORT void KxSendCmdToAcad(const wchar_t* cmd);
// Appends to dst each string of src that dst does not hold yet (exact comparison); true.
ZYN3_EXPORT bool SupplyStringList(CStringList& dst, CStringList& src);
// True for every argument.
ZYN3_EXPORT bool CheckString(const char* str);
// The toolkit's diagnostic hook: it shows nothing.
ZYN3_EXPORT void _KxDAlert(const wchar_t* format, ...);
