// The entity classes: line, point, circle, arc, text and block reference.
#pragma once

#include "dbmain.h"
#include "gepnt3d.h"
#include "gescl3d.h"
#include "gevec3d.h"

class AcDbLine : public AcDbEntity {
 public:
  AcDbLine();
  AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end);
  static AcRxClass* desc();
  static AcDbLine* cast(AcDbObject* object) { return dynamic_cast<AcDbLine*>(object); }

  AcGePoint3d startPoint() const;
  AcGePoint3d endPoint() const;
  Acad::ErrorStatus setStartPoint(const AcGePoint3d& p);
  Acad::ErrorStatus setEndPoint(const AcGePoint3d& p);
  AcGeVector3d normal() const;
  double thickness() const;

 private:
  friend class zyn::objects::ObjectAccess;
  explicit AcDbLine(ViewOf v) : AcDbEntity(v, L"AcDbLine") {}
};

class AcDbPoint : public AcDbEntity {
 public:
  AcDbPoint();
  explicit AcDbPoint(const AcGePoint3d& position);
  static AcRxClass* desc();
  static AcDbPoint* cast(AcDbObject* object) { return dynamic_cast<AcDbPoint*>(object); }

  AcGePoint3d position() const;
  Acad::ErrorStatus setPosition(const AcGePoint3d& p);

 private:
  friend class zyn::objects::ObjectAccess;
  explicit AcDbPoint(ViewOf v) : AcDbEntity(v, L"AcDbPoint") {}
};

class AcDbCircle : public AcDbEntity {
 public:
  AcDbCircle();
  AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
  static AcRxClass* desc();
  static AcDbCircle* cast(AcDbObject* object) { return dynamic_cast<AcDbCircle*>(object); }

  AcGePoint3d center() const;
  Acad::ErrorStatus setCenter(const AcGePoint3d& p);
  double radius() const;
  Acad::ErrorStatus setRadius(double radius);  // eInvalidInput unless above 0
  AcGeVector3d normal() const;

 private:
  friend class zyn::objects::ObjectAccess;
  explicit AcDbCircle(ViewOf v) : AcDbEntity(v, L"AcDbCircle") {}
};

// Angles in radians, counter-clockwise from the x axis of the arc's own system.
class AcDbArc : public AcDbEntity {
 public:
  AcDbArc();
  AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle);
  AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
          double endAngle);
  static AcRxClass* desc();
  static AcDbArc* cast(AcDbObject* object) { return dynamic_cast<AcDbArc*>(object); }

  AcGePoint3d center() const;
  Acad::ErrorStatus setCenter(const AcGePoint3d& p);
  double radius() const;
  Acad::ErrorStatus setRadius(double radius);
  double startAngle() const;
  Acad::ErrorStatus setStartAngle(double angle);
  double endAngle() const;
  Acad::ErrorStatus setEndAngle(double angle);
  AcGeVector3d normal() const;

 private:
  friend class zyn::objects::ObjectAccess;
  explicit AcDbArc(ViewOf v) : AcDbEntity(v, L"AcDbArc") {}
};

class AcDbText : public AcDbEntity {
 public:
  AcDbText();
  AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style = AcDbObjectId::kNull,
           double height = 0, double rotation = 0);
  static AcRxClass* desc();
  static AcDbText* cast(AcDbObject* object) { return dynamic_cast<AcDbText*>(object); }

  AcGePoint3d position() const;
  Acad::ErrorStatus setPosition(const AcGePoint3d& p);
  // The text as a new host string, released by the caller with acdbFree.
  ACHAR* textString() const;
  Acad::ErrorStatus setTextString(const ACHAR* text);
  double height() const;
  Acad::ErrorStatus setHeight(double height);
  double rotation() const;
  Acad::ErrorStatus setRotation(double angle);
  double widthFactor() const;
  Acad::ErrorStatus setWidthFactor(double factor);
  AcDbObjectId textStyle() const;
  Acad::ErrorStatus setTextStyle(AcDbObjectId style);  // eKeyNotFound for an id of no style

 private:
  friend class zyn::objects::ObjectAccess;
  explicit AcDbText(ViewOf v) : AcDbEntity(v, L"AcDbText") {}
};

class AcDbBlockReference : public AcDbEntity {
 public:
  AcDbBlockReference();
  AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord);
  static AcRxClass* desc();
  static AcDbBlockReference* cast(AcDbObject* object) { return dynamic_cast<AcDbBlockReference*>(object); }

  AcDbObjectId blockTableRecord() const;
  // eKeyNotFound when the id is of no block record.
  Acad::ErrorStatus setBlockTableRecord(AcDbObjectId id);
  AcGePoint3d position() const;
  Acad::ErrorStatus setPosition(const AcGePoint3d& p);
  double rotation() const;
  Acad::ErrorStatus setRotation(double angle);
  AcGeScale3d scaleFactors() const;
  Acad::ErrorStatus setScaleFactors(const AcGeScale3d& scale);
  AcGeVector3d normal() const;

 private:
  friend class zyn::objects::ObjectAccess;
  explicit AcDbBlockReference(ViewOf v) : AcDbEntity(v, L"AcDbBlockReference") {}
};
